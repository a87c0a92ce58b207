#include "ui/export/pagepainter.h"

#include "ui/preview/previewnetworkaccess.h"
#include "ui/preview/previewpage.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

PagePainter::PagePainter(QObject *parent)
    : QObject(parent)
    , page(new QWebPage(this))
{
    // The page is only read: no script, no plug-in. The preview's own page
    // would do, but it refuses every navigation but its own, and a load
    // that never ends would leave the helper waiting.
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    // Colours, backgrounds and the readable style as the preview shows them.
    settings->setAttribute(QWebSettings::PrintElementBackgrounds, true);
    settings->setUserStyleSheetUrl(PreviewPage::readableStyleSheet());
    // What a document may load is what the preview lets it load: its
    // pictures, nothing else.
    page->setNetworkAccessManager(new PreviewNetworkAccess(page));
    connect(page, &QWebPage::loadFinished, this, &PagePainter::loaded);
}

void PagePainter::paint(
    const QString &html, const QString &documentPath, QPrinter *target, const QString &fallback)
{
    printer = target;
    fallbackTitle = fallback;
    page->mainFrame()->setHtml(html, PreviewPage::folderUrl(documentPath));
}

void PagePainter::loaded()
{
    if (!printer)
        return;
    QPrinter *target = printer;
    printer = nullptr;
    target->setDocName(title());
    target->setCreator(QCoreApplication::applicationName());
    page->mainFrame()->print(target);
    emit paintedSignal(target->printerState() != QPrinter::Error);
}

QString PagePainter::title() const
{
    const QString heading
        = page->mainFrame()->findFirstElement(QStringLiteral("h1")).toPlainText().simplified();
    return heading.isEmpty() ? fallbackTitle : heading;
}
