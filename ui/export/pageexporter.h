#ifndef PAGEEXPORTER_H
#define PAGEEXPORTER_H

#include "markdown/backgroundconverter.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <memory>

class PandocConverter;
class PrintHelper;
class QPrinter;
class QTemporaryDir;

// Gets the whole document out: into an HTML page, a PDF, an ODF text
// document or, through pandoc, another format; on paper; or onto the
// clipboard. Every road starts the same: the whole text is converted in
// the background and set into the exported page (ExportPage). The print
// helper lays out PDFs, prints and writes ODF files, pandoc the other
// formats, both in processes of their own, so the window goes on answering;
// its signals tell what is going on meanwhile. Files are written like
// every save: a failure leaves an existing file as it was and names the
// reason.
class PageExporter : public QObject
{
    Q_OBJECT

public:
    struct Source
    {
        QString markdown;
        // The document's file: relative pictures resolve from its folder and
        // its name titles a page without a heading. May be empty.
        QString documentPath;
        // Math typeset.
        bool math = false;
    };

    enum class Format
    {
        Html,
        Pdf,
        Odt,
        // Through pandoc.
        Docx,
        Epub,
        Latex,
        Rst
    };

    enum class Copy
    {
        // The HTML as text and as HTML.
        Html,
        // The HTML, and its plain text for where HTML does not go.
        RichText
    };

    explicit PageExporter(QObject *parent = nullptr);
    ~PageExporter() override;

    // Writes the document in `format` to `path`. A file that cannot be
    // written gets the file notice with the reason.
    void exportTo(const Source &source, Format format, const QString &path);
    // Asks for a printer in the system's print dialog and prints the
    // document there.
    void print(const Source &source);
    // Prints on a printer already set up.
    void print(const Source &source, std::unique_ptr<QPrinter> printer);
    // Puts the converted text on the clipboard.
    void copy(const Source &source, Copy kind);
    bool isBusy() const { return busy; }

    // What the user calls the format: "PDF", "DOCX".
    static QString formatName(Format format);
    // The file name extension of the format, without the dot.
    static QString extension(Format format);

signals:
    // The end of an export, a print or a copy, with its outcome.
    void finishedSignal(bool ok);
    // What is under way, for as long as it is; empty once it is over and
    // there is nothing to tell.
    void progressSignal(const QString &text);
    // How it ended, for a while.
    void noteSignal(const QString &note);

private:
    enum class Target
    {
        File,
        Printer,
        Clipboard
    };

    void start(const Source &source, Target target);
    // Where a print to a file goes unless the user says otherwise.
    static QString proposedPdf(const QString &documentPath);
    void converted(const BackgroundConverter::Result &result);
    void exportBody(const QString &body);
    void putOnClipboard(const QString &body);
    void printed(bool ok);
    // `made`: whether the helper or pandoc made the file in the work folder.
    void madeFile(bool made, const QString &reason);
    void writeFile(const QByteArray &bytes, const QString &reason);
    void written();
    QString madePath() const;
    QString fallbackTitle() const;
    void finish(bool ok, const QString &note);
    void release();

    std::unique_ptr<BackgroundConverter> converter;
    PrintHelper *helper;
    PandocConverter *pandoc;
    // The save of the file made: empty when it was written, else why not.
    QFutureWatcher<QString> writing;
    Target target = Target::File;
    Format format = Format::Html;
    Copy copyKind = Copy::Html;
    // The document exported: it titles a page without a heading, and its
    // folder holds the pictures.
    QString documentPath;
    // Where the file goes.
    QString filePath;
    // Where the helper or pandoc makes the file before it is written to
    // filePath.
    std::unique_ptr<QTemporaryDir> workFolder;
    std::unique_ptr<QPrinter> printer;
    quint64 revision = 0;
    bool busy = false;
};

#endif // PAGEEXPORTER_H
