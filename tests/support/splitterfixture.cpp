/*
 * Builds a real splitter and finds its editor and preview by object name, then drives the
 * preview's web page for tests. Pages are loaded with load() or loadAndSettle() first; clicks and
 * colours then work on what the view shows at its present scroll position.
 */
#include "splitterfixture.h"

#include "markdown/htmlblocks.h"
#include "ui/app/appsplitter.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/preview/apppreview.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>

SplitterFixture::SplitterFixture(const QSize &size)
    : splitter(new AppSplitter)
    , editor(splitter->findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown")))
    , browser(splitter->findChild<AppPreview *>(QStringLiteral("app_splitter_browser")))
{
    // The default QSize is invalid, which leaves the splitter hidden.
    if (size.isValid()) {
        splitter->resize(size);
        splitter->show();
    }
}

// Defined here because the unique_ptr needs the complete AppSplitter to delete it.
SplitterFixture::~SplitterFixture() = default;

QWebFrame *SplitterFixture::frame() const
{
    return browser->page()->mainFrame();
}

bool SplitterFixture::load(const QString &html) const
{
    // Listens before the load starts, so a load that finishes inside showBody() is counted and not
    // waited for again.
    QSignalSpy finished(browser, &QWebView::loadFinished);
    browser->showBody(QStringLiteral("%1"), html, html, HtmlBlocks());
    if (finished.isEmpty() && !finished.wait())
        return false;
    QCoreApplication::processEvents();
    return true;
}

bool SplitterFixture::loadAndSettle(const QString &html) const
{
    if (!load(html))
        return false;
    QTest::qWait(300);
    return true;
}

void SplitterFixture::click(const QWebElement &element) const
{
    // Element positions count from the top of the page: a middle at 900 with the page scrolled by
    // 700 is clicked at 200 in the view.
    const QPoint at = element.geometry().center() - frame()->scrollPosition();
    QTest::mouseClick(browser, Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(300);
}

QColor SplitterFixture::colorAt(const QWebElement &element) const
{
    // The same conversion as in click(), so the element has to be scrolled into view.
    const QPoint at = element.geometry().center() - frame()->scrollPosition();
    return browser->grab().toImage().pixelColor(at);
}

QString SplitterFixture::style(const QString &selector, const QString &property) const
{
    return frame()->findFirstElement(selector).styleProperty(property, QWebElement::ComputedStyle);
}
