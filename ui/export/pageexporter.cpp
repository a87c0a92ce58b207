#include "ui/export/pageexporter.h"

#include "document/filewriter.h"
#include "ui/dialogs/filenotice.h"
#include "ui/preview/previewnetworkaccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace {

constexpr int NoteMs = 15000;

// A4 with margins wide enough for a desktop printer's unprintable edge.
void setUpPage(QPrinter *printer)
{
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
}

QUrl folderOf(const QString &path)
{
    if (path.isEmpty())
        return QUrl();
    return QUrl::fromLocalFile(QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

} // namespace

PageExporter::PageExporter(QStatusBar *statusBar, QObject *parent)
    : QObject(parent)
    , statusBar(statusBar)
    , page(new QWebPage(this))
{
    // The page is only read: no script, no plug-in.
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::JavaEnabled, false);
    // Colours and backgrounds as the preview shows them.
    settings->setAttribute(QWebSettings::PrintElementBackgrounds, true);
    // What a document may load is what the preview lets it load: its
    // pictures, nothing else.
    page->setNetworkAccessManager(new PreviewNetworkAccess(page));
    connect(page, &QWebPage::loadFinished, this, &PageExporter::loaded);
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
    setUpPage(chosen.get());
    QPrintDialog dialog(chosen.get(), nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    print(source, std::move(chosen));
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
    this->source = source;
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
    // The page may finish loading, and be printed, before this returns.
    loading = true;
    page->mainFrame()->setHtml(result.page, folderOf(source.documentPath));
    loading = false;
}

void PageExporter::loaded()
{
    if (!busy)
        return;
    if (!pdfPath.isEmpty()) {
        if (writePdf())
            finish(true, QObject::tr("Exported to %1").arg(QDir::toNativeSeparators(pdfPath)));
        else
            finish(false, QString());
        return;
    }
    if (printPage(printer.get())) {
        finish(true, QObject::tr("Sent to the printer"));
        return;
    }
    finish(false, QString());
    QMessageBox box(QMessageBox::Critical, QObject::tr("Note"),
        QObject::tr("The document could not be printed."), QMessageBox::Ok, nullptr);
    box.exec();
}

// The PDF is made in a folder of its own and then written like every save,
// so a failure leaves an existing file as it was and names the reason.
bool PageExporter::writePdf()
{
    QTemporaryDir folder;
    QString reason;
    QByteArray bytes;
    if (folder.isValid()) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(folder.filePath(QStringLiteral("export.pdf")));
        setUpPage(&pdf);
        if (printPage(&pdf)) {
            QFile made(pdf.outputFileName());
            if (made.open(QIODevice::ReadOnly))
                bytes = made.readAll();
            else
                reason = made.errorString();
        }
    } else {
        reason = folder.errorString();
    }
    if (bytes.isEmpty() && reason.isEmpty())
        reason = QObject::tr("The PDF could not be made.");
    if (!bytes.isEmpty() && FileWriter::write(pdfPath, bytes, &reason))
        return true;
    FileNotice::show(pdfPath, reason);
    return false;
}

bool PageExporter::printPage(QPrinter *target)
{
    target->setDocName(title());
    target->setCreator(QCoreApplication::applicationName());
    page->mainFrame()->print(target);
    return target->printerState() != QPrinter::Error;
}

// The document's first main heading; else its file's name.
QString PageExporter::title() const
{
    const QString heading
        = page->mainFrame()->findFirstElement(QStringLiteral("h1")).toPlainText().simplified();
    if (!heading.isEmpty())
        return heading;
    const QString file = source.documentPath.isEmpty() ? pdfPath : source.documentPath;
    return QFileInfo(file).completeBaseName();
}

// Neither the page nor the conversion engine is kept: after a large document
// both hold much memory, and exports are rare. Not from inside their own
// calls, though.
void PageExporter::release()
{
    if (busy)
        return;
    if (loading) {
        QTimer::singleShot(0, this, &PageExporter::release);
        return;
    }
    converter.reset();
    page->mainFrame()->setHtml(QString());
}

void PageExporter::finish(bool ok, const QString &note)
{
    busy = false;
    printer.reset();
    QTimer::singleShot(0, this, &PageExporter::release);
    if (note.isEmpty())
        statusBar->clearMessage();
    else
        statusBar->showMessage(note, NoteMs);
    emit finishedSignal(ok);
}
