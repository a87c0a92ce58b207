#include "ui/export/pageexporter.h"

#include "document/filewriter.h"
#include "ui/dialogs/filenotice.h"
#include "ui/export/printhelper.h"
#include "ui/export/printrequest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

namespace {

constexpr int NoteMs = 15000;

} // namespace

PageExporter::PageExporter(QStatusBar *statusBar, QObject *parent)
    : QObject(parent)
    , statusBar(statusBar)
    , helper(new PrintHelper(this))
{
    connect(helper, &PrintHelper::finishedSignal, this, &PageExporter::printed);
}

PageExporter::~PageExporter() = default;

void PageExporter::exportPdf(const Source &source, const QString &path)
{
    if (busy || path.isEmpty())
        return;
    pdfPath = path;
    printer.reset();
    statusBar->showMessage(QObject::tr("Exporting to PDF..."));
    start(source);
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
    pdfPath.clear();
    printer = std::move(chosen);
    statusBar->showMessage(QObject::tr("Preparing to print..."));
    start(source);
}

// The whole text is converted anew: the preview of a large document holds
// only a part of it.
void PageExporter::start(const Source &source)
{
    busy = true;
    documentPath = source.documentPath;
    if (!converter) {
        converter = std::make_unique<BackgroundConverter>();
        connect(converter.get(), &BackgroundConverter::converted, this, &PageExporter::converted);
    }
    revision = converter->convert(source.markdown, source.pageTemplate);
}

void PageExporter::converted(const BackgroundConverter::Result &result)
{
    if (!busy || result.revision != revision)
        return;
    if (result.outcome != MarkDownEngine::Outcome::Converted) {
        finish(false, QObject::tr("The text takes too long to convert."));
        return;
    }
    PrintRequest request;
    if (printer) {
        request = PrintRequest::toPrinter(result.page, documentPath, *printer);
    } else {
        workFolder = std::make_unique<QTemporaryDir>();
        if (!workFolder->isValid()) {
            FileNotice::show(FileNotice::Action::Save, pdfPath, workFolder->errorString());
            finish(false, QString());
            return;
        }
        request = PrintRequest::toPdf(
            result.page, documentPath, workFolder->filePath(QStringLiteral("export.pdf")));
    }
    request.fallbackTitle = fallbackTitle();
    helper->start(request);
}

void PageExporter::printed(bool ok)
{
    if (!busy)
        return;
    if (!pdfPath.isEmpty()) {
        if (writePdf(ok))
            finish(true, QObject::tr("Exported to %1").arg(QDir::toNativeSeparators(pdfPath)));
        else
            finish(false, QString());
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
    QMessageBox box(QMessageBox::Critical, QObject::tr("Note"),
        QObject::tr("The document could not be printed."), QMessageBox::Ok, nullptr);
    box.exec();
}

// The helper makes the PDF in a folder of its own; it is then written like
// every save, so a failure leaves an existing file as it was and names the
// reason.
bool PageExporter::writePdf(bool made)
{
    QString reason;
    QByteArray bytes;
    if (made) {
        QFile file(workFolder->filePath(QStringLiteral("export.pdf")));
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        else
            reason = file.errorString();
    }
    if (bytes.isEmpty() && reason.isEmpty())
        reason = QObject::tr("The PDF could not be made.");
    if (!bytes.isEmpty() && FileWriter::write(pdfPath, bytes, &reason))
        return true;
    FileNotice::show(FileNotice::Action::Save, pdfPath, reason);
    return false;
}

// The title of a page without a main heading: its file's name.
QString PageExporter::fallbackTitle() const
{
    const QString file = documentPath.isEmpty() ? pdfPath : documentPath;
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
        statusBar->clearMessage();
    else
        statusBar->showMessage(note, NoteMs);
    emit finishedSignal(ok);
}
