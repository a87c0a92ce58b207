#include "ui/export/pageexporter.h"

#include "document/filewriter.h"
#include "ui/dialogs/errorbox.h"
#include "ui/dialogs/filenotice.h"
#include "ui/export/exportpage.h"
#include "ui/export/mathmarkup.h"
#include "ui/export/pandocconverter.h"
#include "ui/export/printhelper.h"
#include "ui/export/printrequest.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtConcurrent>

PageExporter::PageExporter(QObject *parent)
    : QObject(parent)
    , helper(new PrintHelper(this))
    , pandoc(new PandocConverter(this))
{
    connect(helper, &PrintHelper::finishedSignal, this, &PageExporter::printed);
    connect(pandoc, &PandocConverter::finishedSignal, this, &PageExporter::madeFile);
    connect(&writing, &QFutureWatcherBase::finished, this, &PageExporter::written);
}

// A save under way is finished: the file is whole, or as it was.
PageExporter::~PageExporter()
{
    writing.waitForFinished();
}

QString PageExporter::formatName(Format format)
{
    switch (format) {
    case Format::Html:
        return QStringLiteral("HTML");
    case Format::Pdf:
        return QStringLiteral("PDF");
    case Format::Odt:
        return QStringLiteral("ODT");
    case Format::Docx:
        return QStringLiteral("DOCX");
    case Format::Epub:
        return QStringLiteral("EPUB");
    case Format::Latex:
        return QStringLiteral("LaTeX");
    case Format::Rst:
        return QStringLiteral("reStructuredText");
    }
    return QString();
}

QString PageExporter::extension(Format format)
{
    switch (format) {
    case Format::Latex:
        return QStringLiteral("tex");
    case Format::Rst:
        return QStringLiteral("rst");
    default:
        return formatName(format).toLower();
    }
}

void PageExporter::exportTo(const Source &source, Format chosen, const QString &path)
{
    if (busy || path.isEmpty())
        return;
    format = chosen;
    filePath = path;
    emit progressSignal(QObject::tr("Exporting to %1...").arg(formatName(format)));
    start(source, Target::File);
}

void PageExporter::print(const Source &source)
{
    if (busy)
        return;
    auto chosen = std::make_unique<QPrinter>(QPrinter::HighResolution);
    PrintRequest::setUpPage(chosen.get());
    chosen->setDocName(QFileInfo(source.documentPath).fileName());
    QPrintDialog dialog(chosen.get(), nullptr);
    // Qt's dialog proposes print.pdf in the home folder; a print to a file
    // belongs beside the document, under its name.
    if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("filename")))
        name->setText(QDir::toNativeSeparators(proposedPdf(source.documentPath)));
    if (dialog.exec() != QDialog::Accepted)
        return;
    print(source, std::move(chosen));
}

QString PageExporter::proposedPdf(const QString &documentPath)
{
    if (documentPath.isEmpty())
        return QDir::home().filePath(QObject::tr("Untitled") + QStringLiteral(".pdf"));
    const QFileInfo document(documentPath);
    return document.absoluteDir().filePath(document.completeBaseName() + QStringLiteral(".pdf"));
}

void PageExporter::print(const Source &source, std::unique_ptr<QPrinter> chosen)
{
    if (busy)
        return;
    printer = std::move(chosen);
    emit progressSignal(QObject::tr("Preparing to print..."));
    start(source, Target::Printer);
}

void PageExporter::copy(const Source &source, Copy kind)
{
    if (busy)
        return;
    copyKind = kind;
    start(source, Target::Clipboard);
}

// The whole text is converted anew: the preview of a large document holds
// only a part of it.
void PageExporter::start(const Source &source, Target chosen)
{
    busy = true;
    target = chosen;
    documentPath = source.documentPath;
    if (!converter) {
        converter = std::make_unique<BackgroundConverter>();
        connect(converter.get(), &BackgroundConverter::converted, this, &PageExporter::converted);
    }
    converter->setMath(source.math);
    revision = converter->convert(source.markdown, QStringLiteral("%1"));
}

void PageExporter::converted(const BackgroundConverter::Result &result)
{
    if (!busy || result.revision != revision)
        return;
    if (result.outcome != MarkDownEngine::Outcome::Converted) {
        finish(false, QObject::tr("The text takes too long to convert."));
        return;
    }
    if (target == Target::Clipboard) {
        putOnClipboard(result.body);
        return;
    }
    if (target == Target::Printer) {
        helper->start(PrintRequest::toPrinter(
            ExportPage::build(result.body, fallbackTitle(), ExportPage::MathFonts::System),
            documentPath, *printer));
    } else {
        exportBody(result.body);
    }
}

void PageExporter::exportBody(const QString &body)
{
    const bool titled = format != Format::Docx && format != Format::Latex && format != Format::Rst;
    const QString page
        = titled ? ExportPage::build(body, fallbackTitle()) : ExportPage::untitled(body);
    // The page declares its character set: UTF-8.
    if (format == Format::Html) {
        writeFile(page.toUtf8(), QString());
        return;
    }
    workFolder = std::make_unique<QTemporaryDir>();
    if (!workFolder->isValid()) {
        writeFile(QByteArray(), workFolder->errorString());
        return;
    }
    switch (format) {
    case Format::Pdf:
        helper->start(PrintRequest::toPdf(
            ExportPage::build(body, fallbackTitle(), ExportPage::MathFonts::System), documentPath,
            madePath()));
        break;
    case Format::Odt:
        // Qt's rich text holds no typeset math: formulas go as their TeX.
        helper->start(PrintRequest::toOdt(
            ExportPage::build(MathMarkup::asTeX(body), fallbackTitle()), documentPath, madePath()));
        break;
    default:
        // pandoc's writers: docx, epub, latex, rst. pandoc reads formulas
        // from their MathML into each format's own math.
        pandoc->start(titled ? ExportPage::build(MathMarkup::asMathMl(body), fallbackTitle())
                             : ExportPage::untitled(MathMarkup::asMathMl(body)),
            format == Format::Latex ? QStringLiteral("latex") : extension(format),
            documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absolutePath(),
            madePath());
        break;
    }
}

// A mail or a web form takes the HTML; what takes only text gets the HTML
// itself, or the text a reader sees.
void PageExporter::putOnClipboard(const QString &body)
{
    auto *data = new QMimeData;
    data->setHtml(body);
    data->setText(copyKind == Copy::Html
            ? body
            : QTextDocumentFragment::fromHtml(body).toPlainText().trimmed());
    QApplication::clipboard()->setMimeData(data);
    finish(true,
        copyKind == Copy::Html ? QObject::tr("Copied as HTML")
                               : QObject::tr("Copied as rich text"));
}

void PageExporter::printed(bool ok)
{
    if (!busy)
        return;
    if (target == Target::File) {
        madeFile(ok, QString());
        return;
    }
    if (ok && printer->outputFormat() == QPrinter::PdfFormat) {
        finish(true,
            QObject::tr("Printed to %1").arg(QDir::toNativeSeparators(printer->outputFileName())));
        return;
    }
    if (ok) {
        finish(true, QObject::tr("Sent to the printer"));
        return;
    }
    finish(false, QString());
    ErrorBox::show(QObject::tr("The document could not be printed."));
}

void PageExporter::madeFile(bool made, const QString &reason)
{
    if (!busy)
        return;
    QString why = reason;
    QByteArray bytes;
    // A file in the work folder that is not there or empty was not made.
    QFile file(madePath());
    if (made && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (bytes.isEmpty() && why.isEmpty())
        why = QObject::tr("The %1 could not be made.").arg(formatName(format));
    writeFile(bytes, why);
}

// Written like every save, so a failure leaves an existing file as it was
// and names the reason. On a worker thread: a save waits for the disk, and
// a large file on a busy disk takes longer than a window may stand still.
void PageExporter::writeFile(const QByteArray &bytes, const QString &reason)
{
    if (!reason.isEmpty()) {
        FileNotice::show(FileNotice::Action::Save, filePath, reason);
        finish(false, QString());
        return;
    }
    writing.setFuture(QtConcurrent::run([path = filePath, bytes] {
        QString why;
        return FileWriter::write(path, bytes, &why) ? QString() : why;
    }));
}

void PageExporter::written()
{
    const QString reason = writing.result();
    if (reason.isEmpty()) {
        finish(true, QObject::tr("Exported to %1").arg(QDir::toNativeSeparators(filePath)));
        return;
    }
    FileNotice::show(FileNotice::Action::Save, filePath, reason);
    finish(false, QString());
}

QString PageExporter::madePath() const
{
    return workFolder->filePath(QStringLiteral("export.") + extension(format));
}

// The title of a page without a heading: its file's name.
QString PageExporter::fallbackTitle() const
{
    const QString file = documentPath.isEmpty() && target == Target::File ? filePath : documentPath;
    return file.isEmpty() ? QString() : QFileInfo(file).completeBaseName();
}

// The conversion engine is not kept: after a large document it holds much
// memory, and exports are rare. Not from inside its own call, though.
void PageExporter::release()
{
    if (!busy)
        converter.reset();
}

void PageExporter::finish(bool ok, const QString &note)
{
    busy = false;
    printer.reset();
    workFolder.reset();
    QTimer::singleShot(0, this, &PageExporter::release);
    if (note.isEmpty())
        emit progressSignal(QString());
    else
        emit noteSignal(note);
    emit finishedSignal(ok);
}
