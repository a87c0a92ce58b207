/*
 * Loads the page into a rich text document and has Qt write that as ODF, reporting failures
 * through the file's error text.
 */
#include "ui/export/odtwriter.h"

#include "ui/preview/previewpage.h"

#include <QFile>
#include <QTextDocument>
#include <QTextDocumentWriter>

bool OdtWriter::write(
    const QString &page, const QString &documentPath, const QString &path, QString *reason)
{
    QTextDocument document;
    // Pictures load from the document's folder; nothing is fetched from the
    // network.
    document.setMetaInformation(
        QTextDocument::DocumentUrl, PreviewPage::folderUrl(documentPath).toString());
    document.setHtml(page);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    QTextDocumentWriter writer(&file, QByteArrayLiteral("odf"));
    // The file buffers its output, so a full disk may show only at the flush; without it such a
    // failure would pass as success.
    if (!writer.write(&document) || !file.flush()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}
