#include "ui/preview/formattingprobe.h"

#include "ui/preview/previewpage.h"

#include <QWebElement>
#include <QWebFrame>
#include <QWebSettings>

FormattingProbe::FormattingProbe() = default;

FormattingProbe::~FormattingProbe() = default;

// Formatting the browser still holds open is opened again around the next
// text it meets: the marker's paragraph then holds an element.
QString FormattingProbe::marker()
{
    return QStringLiteral("<p id=\"nodrel-formatting-probe\">.</p>");
}

bool FormattingProbe::takeFrom(const QWebElement &body)
{
    // Behind the last block, or inside an element the last block leaves
    // open.
    const QString id = QStringLiteral("nodrel-formatting-probe");
    QWebElement marker = body.lastChild();
    if (marker.attribute(QStringLiteral("id")) != id)
        marker = body.findFirst(QLatin1Char('#') + id);
    if (marker.isNull())
        return false;
    const bool plain = marker.firstChild().isNull();
    marker.removeFromDocument();
    return plain;
}

bool FormattingProbe::closesEverything(const QString &blocks)
{
    if (!scratch) {
        // The preview's own sandbox, since the blocks are the document's:
        // nothing they name is fetched, not even a picture.
        scratch = std::make_unique<PreviewPage>();
        scratch->settings()->setAttribute(QWebSettings::AutoLoadImages, false);
        scratch->settings()->setUserStyleSheetUrl(QUrl());
        scratch->showHtml(QStringLiteral("<body></body>"));
    }
    // One parse of the blocks and the marker as the body's content carries
    // open formatting on as a page's load does, without a load's cost.
    QWebElement body = scratch->mainFrame()->findFirstElement(QStringLiteral("body"));
    body.setInnerXml(blocks + marker());
    const bool plain = takeFrom(body);
    body.setInnerXml(QString());
    return plain;
}
