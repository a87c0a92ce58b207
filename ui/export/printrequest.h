#ifndef PRINTREQUEST_H
#define PRINTREQUEST_H

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QPrinter;

// What the print helper is asked to do: lay out a page and put it into a
// PDF file or on a printer, or write it as an ODF text document. The editor
// writes it to the helper's standard input, the helper reads it back: one
// line of JSON, then the page in UTF-8.
class PrintRequest
{
public:
    // The page goes into the PDF file `pdfPath`, on A4.
    static PrintRequest toPdf(
        const QString &page, const QString &documentPath, const QString &pdfPath);
    // The page becomes the ODF text document `odtPath`.
    static PrintRequest toOdt(
        const QString &page, const QString &documentPath, const QString &odtPath);
    // The page goes where `printer` says, as the print dialog set it up.
    static PrintRequest toPrinter(
        const QString &page, const QString &documentPath, const QPrinter &printer);

    // A4 with margins wide enough for a desktop printer's unprintable edge.
    static void setUpPage(QPrinter *printer);

    QByteArray encode() const;
    // False when `bytes` is not a request.
    static bool decode(const QByteArray &bytes, PrintRequest *request);

    // Makes `printer` print where and how the request says.
    void setUpPrinter(QPrinter *printer) const;

    // The ODF file to write; empty when the page goes on paper or into a PDF.
    QString odtFile() const { return odtPath; }

    QString page;
    // The document's file, whose folder relative pictures resolve from; may
    // be empty.
    QString documentPath;

private:
    QString pdfPath;
    QString odtPath;
    // The chosen printer's settings; empty for a PDF.
    QJsonObject printer;
};

#endif // PRINTREQUEST_H
