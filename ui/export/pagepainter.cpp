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
    // Colours and backgrounds as the page's own style gives them.
    settings->setAttribute(QWebSettings::PrintElementBackgrounds, true);
    // What a document may load is what the preview lets it load: its
    // pictures, nothing else.
    page->setNetworkAccessManager(new PreviewNetworkAccess(page));
    connect(page, &QWebPage::loadFinished, this, &PagePainter::loaded);
}

void PagePainter::paint(const QString &html, const QString &documentPath, QPrinter *target)
{
    printer = target;
    page->mainFrame()->setHtml(html, PreviewPage::folderUrl(documentPath));
}

void PagePainter::loaded()
{
    if (!printer)
        return;
    QPrinter *target = printer;
    printer = nullptr;
    openCollapsedSections();
    target->setDocName(page->mainFrame()->title());
    target->setCreator(QCoreApplication::applicationName());
    page->mainFrame()->print(target);
    emit paintedSignal(target->printerState() != QPrinter::Error);
}

// Paper cannot be clicked open: what a <details> section hides would not be
// printed at all.
void PagePainter::openCollapsedSections()
{
    const QWebElementCollection sections
        = page->mainFrame()->findAllElements(QStringLiteral("details"));
    for (QWebElement section : sections)
        section.setAttribute(QStringLiteral("open"), QStringLiteral("open"));
}
