#ifndef PAGEEXPORTER_H
#define PAGEEXPORTER_H

#include "markdown/backgroundconverter.h"

#include <QObject>
#include <QString>
#include <memory>

class PrintHelper;
class QPrinter;
class QStatusBar;
class QTemporaryDir;

// Puts the whole document on paper or into a PDF file, as the preview shows
// it: the page template filled with the conversion of all of the text. The
// conversion runs in the background and the print helper lays the page out
// and prints it, so the window goes on answering; the status band says
// what is going on meanwhile.
class PageExporter : public QObject
{
    Q_OBJECT

public:
    struct Source
    {
        QString markdown;
        QString pageTemplate;
        // The document's file: relative pictures resolve from its folder and
        // its name titles the PDF when the text has no heading. May be empty.
        QString documentPath;
    };

    explicit PageExporter(QStatusBar *statusBar, QObject *parent = nullptr);
    ~PageExporter() override;

    // Writes a PDF of the document to `path`. A file that cannot be written
    // gets the file notice with the system's reason.
    void exportPdf(const Source &source, const QString &path);
    // Asks for a printer in the system's print dialog and prints the
    // document there.
    void print(const Source &source);
    // Prints on a printer already set up.
    void print(const Source &source, std::unique_ptr<QPrinter> printer);
    bool isBusy() const { return busy; }

signals:
    // The end of an export or a print, with its outcome.
    void finishedSignal(bool ok);

private:
    // Where a print to a file goes unless the user says otherwise.
    static QString proposedPdf(const QString &documentPath);
    void start(const Source &source);
    void converted(const BackgroundConverter::Result &result);
    void printed(bool ok);
    // `made`: whether the helper says it made the PDF.
    bool writePdf(bool made);
    QString fallbackTitle() const;
    void finish(bool ok, const QString &note);
    void release();

    QStatusBar *statusBar;
    std::unique_ptr<BackgroundConverter> converter;
    PrintHelper *helper;
    // The document exported: it titles a PDF without a heading, and its
    // folder holds the pictures.
    QString documentPath;
    // Where the PDF goes; empty when printing.
    QString pdfPath;
    // Where the helper makes the PDF before it is written to pdfPath.
    std::unique_ptr<QTemporaryDir> workFolder;
    std::unique_ptr<QPrinter> printer;
    quint64 revision = 0;
    bool busy = false;
};

#endif // PAGEEXPORTER_H
