#include "document/filenamecodec.h"
#include "markdown/pagetemplate.h"
#include "ui/export/pageexporter.h"
#include "ui/export/printhelper.h"
#include "ui/export/printrequest.h"

#include "modalanswerer.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

namespace {

// A program of poppler's tools; its standard output.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pixels of `colour` on the first page, drawn at a low resolution.
int pixelsOnFirstPage(const QString &pdf, QRgb colour)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-singlefile"),
            QStringLiteral("-png"), pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            count += (page.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }
    return count;
}

QString infoField(const QString &info, const QString &field)
{
    for (const QString &line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return QString();
}

const QString Document = QStringLiteral(
    "# Quarterly Report\n\n"
    "Some *numbers* and a [project page](https://example.org/project) for details.\n\n"
    "| Fruit | Count |\n|-------|------:|\n| apple | 12 |\n| pear | 7 |\n\n"
    "```cpp\nint total = apples + pears;\n```\n");

} // namespace

// What a user changes in the print dialog.
using PrinterChoice = std::function<void(QPrinter *)>;
Q_DECLARE_METATYPE(PrinterChoice)

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void pdfOfDocument();
    void pdfOfLargeDocumentIsWhole();
    void titleWithoutHeading();
    void printOnChosenPrinter();
    void printDialogCancelled();
    void printerSettingsReachTheHelper_data();
    void printerSettingsReachTheHelper();
    void helperFailure_data();
    void helperFailure();

private:
    bool exportPdf(const QString &markdown, const QString &documentPath, const QString &pdf);

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<QStatusBar> statusBar;
    std::unique_ptr<PageExporter> exporter;
    QString builtHelper;
};

// As the program starts: its file names keep their bytes.
void TestExport::initTestCase()
{
    FileNameCodec::install();
}

void TestExport::init()
{
    dir = std::make_unique<QTemporaryDir>();
    statusBar = std::make_unique<QStatusBar>();
    exporter = std::make_unique<PageExporter>(statusBar.get());
    builtHelper = PrintHelper::program();
}

void TestExport::cleanup()
{
    exporter.reset();
    statusBar.reset();
    PrintHelper::setProgram(builtHelper);
}

bool TestExport::exportPdf(const QString &markdown, const QString &documentPath, const QString &pdf)
{
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    exporter->exportPdf({markdown, PageTemplate::text(), documentPath}, pdf);
    // A note says the work is going on, and the call returned at once.
    if (finished.isEmpty() && statusBar->currentMessage() != QLatin1String("Exporting to PDF..."))
        return false;
    if (finished.isEmpty() && !finished.wait(60000))
        return false;
    return finished.first().first().toBool();
}

void TestExport::pdfOfDocument()
{
    const QString pdf = dir->filePath(QStringLiteral("report.pdf"));
    QVERIFY(exportPdf(Document, dir->filePath(QStringLiteral("report.md")), pdf));
    QVERIFY(statusBar->currentMessage().startsWith(QLatin1String("Exported to ")));

    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
    for (const char *shown : {"Quarterly Report", "numbers", "project page", "Fruit", "apple", "12",
             "pear", "int total = apples + pears;"})
        QVERIFY2(text.contains(QLatin1String(shown)), qPrintable(shown + (": " + text)));
    // The Markdown itself is not printed: it is the page that is.
    QVERIFY2(!text.contains(QLatin1String("```")) && !text.contains(QLatin1String("|---")),
        qPrintable(text));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QCOMPARE(infoField(info, QStringLiteral("Title")), QStringLiteral("Quarterly Report"));
    QCOMPARE(infoField(info, QStringLiteral("Pages")), QStringLiteral("1"));
    const QString links = run(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), pdf});
    QVERIFY2(links.contains(QLatin1String("https://example.org/project")), qPrintable(links));
    // The preview's readable style is on paper too: the code block and the
    // table's head have their grey backgrounds.
    QVERIFY(pixelsOnFirstPage(pdf, qRgb(0xf3, 0xf4, 0xf5)) > 100);
    QVERIFY(pixelsOnFirstPage(pdf, qRgb(0xf2, 0xf4, 0xf6)) > 20);
}

// A document larger than the preview ever holds at once is exported whole,
// over as many pages as it takes.
void TestExport::pdfOfLargeDocumentIsWhole()
{
    QString markdown = QStringLiteral("# Long\n\n");
    for (int i = 1; i <= 3000; ++i)
        markdown += QStringLiteral("Paragraph %1 says something about the matter at hand.\n\n")
                        .arg(i, 4, 10, QLatin1Char('0'));
    const QString pdf = dir->filePath(QStringLiteral("long.pdf"));
    QVERIFY(exportPdf(markdown, QString(), pdf));

    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.contains(QLatin1String("Paragraph 0001 says")));
    QVERIFY(text.contains(QLatin1String("Paragraph 1500 says")));
    QVERIFY(text.contains(QLatin1String("Paragraph 3000 says")));
    // No line is cut in half at a page break: every paragraph is whole.
    QCOMPARE(text.count(QLatin1String("about the matter at hand.")), 3000);
    const int pages = infoField(run(QStringLiteral("pdfinfo"), {pdf}), "Pages").toInt();
    QVERIFY2(pages > 50 && pages < 500, qPrintable(QString::number(pages)));
}

void TestExport::titleWithoutHeading()
{
    const QString pdf = dir->filePath(QStringLiteral("out.pdf"));
    QVERIFY(exportPdf(QStringLiteral("Just a line.\n"), QStringLiteral("/notes/plan.md"), pdf));
    QCOMPARE(infoField(run(QStringLiteral("pdfinfo"), {pdf}), QStringLiteral("Title")),
        QStringLiteral("plan"));
}

// What the print dialog hands on: here a printer that prints to a file,
// under a name that is not UTF-8.
void TestExport::printOnChosenPrinter()
{
    const QString file = dir->filePath(QFile::decodeName("printed-caf\xe9.pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    exporter->print({Document, PageTemplate::text(), QString()}, std::move(printer));
    QCOMPARE(statusBar->currentMessage(), QStringLiteral("Preparing to print..."));
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), true);
    // A print to a file says where the file went.
    QCOMPARE(statusBar->currentMessage(),
        QStringLiteral("Printed to %1").arg(QDir::toNativeSeparators(file)));
    const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    QVERIFY2(text.contains(QLatin1String("Quarterly Report")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("int total = apples + pears;")), qPrintable(text));
}

void TestExport::printDialogCancelled()
{
    QString dialogClass;
    QString proposed;
    ModalAnswerer::onNext([&dialogClass, &proposed](QWidget *modal) {
        dialogClass = QLatin1String(modal->metaObject()->className());
        if (auto *name = modal->findChild<QLineEdit *>(QStringLiteral("filename")))
            proposed = name->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    exporter->print({Document, PageTemplate::text(), dir->filePath(QStringLiteral("notes.md"))});
    QCOMPARE(dialogClass, QStringLiteral("QPrintDialog"));
    // A print to a file is proposed beside the document, under its name.
    QCOMPARE(proposed, dir->filePath(QStringLiteral("notes.pdf")));
    QVERIFY(!exporter->isBusy());
    QTest::qWait(200);
    QVERIFY(finished.isEmpty());
    QVERIFY(statusBar->currentMessage().isEmpty());
}

// What the print dialog set up reaches the helper's printer unchanged.
void TestExport::printerSettingsReachTheHelper_data()
{
    QTest::addColumn<PrinterChoice>("choose");
    QTest::newRow("copies, collated") << PrinterChoice([](QPrinter *p) {
        p->setCopyCount(3);
        p->setCollateCopies(true);
    });
    QTest::newRow("both sides, greys, last page first") << PrinterChoice([](QPrinter *p) {
        p->setDuplex(QPrinter::DuplexLongSide);
        p->setColorMode(QPrinter::GrayScale);
        p->setPageOrder(QPrinter::LastPageFirst);
    });
    QTest::newRow("pages 2 to 4") << PrinterChoice([](QPrinter *p) {
        p->setPrintRange(QPrinter::PageRange);
        p->setFromTo(2, 4);
    });
    QTest::newRow("letter, landscape, narrow margins") << PrinterChoice([](QPrinter *p) {
        p->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
            QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter));
    });
    QTest::newRow("a file name that is not UTF-8") << PrinterChoice([](QPrinter *p) {
        p->setOutputFileName(p->outputFileName() + QFile::decodeName("-caf\xe9.pdf"));
    });
    QTest::newRow("a paper size of its own") << PrinterChoice([](QPrinter *p) {
        p->setPageLayout(QPageLayout(QPageSize(QSizeF(300, 500), QPageSize::Point),
            QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point));
    });
}

void TestExport::printerSettingsReachTheHelper()
{
    QFETCH(PrinterChoice, choose);
    QPrinter chosen(QPrinter::HighResolution);
    chosen.setOutputFormat(QPrinter::PdfFormat);
    chosen.setOutputFileName(dir->filePath(QStringLiteral("chosen.pdf")));
    PrintRequest::setUpPage(&chosen);
    choose(&chosen);

    PrintRequest request;
    QVERIFY(PrintRequest::decode(
        PrintRequest::toPrinter(QStringLiteral("<p>x</p>"), QString(), chosen).encode(), &request));
    QCOMPARE(request.page, QStringLiteral("<p>x</p>"));
    QPrinter helpers(QPrinter::HighResolution);
    request.setUpPrinter(&helpers);
    QCOMPARE(helpers.outputFormat(), chosen.outputFormat());
    QCOMPARE(helpers.outputFileName(), chosen.outputFileName());
    QCOMPARE(helpers.copyCount(), chosen.copyCount());
    QCOMPARE(helpers.collateCopies(), chosen.collateCopies());
    QCOMPARE(helpers.duplex(), chosen.duplex());
    QCOMPARE(helpers.colorMode(), chosen.colorMode());
    QCOMPARE(helpers.pageOrder(), chosen.pageOrder());
    QCOMPARE(helpers.printRange(), chosen.printRange());
    QCOMPARE(helpers.fromPage(), chosen.fromPage());
    QCOMPARE(helpers.toPage(), chosen.toPage());
    QVERIFY2(helpers.pageLayout().isEquivalentTo(chosen.pageLayout()),
        qPrintable(QStringLiteral("%1 against %2")
                       .arg(helpers.pageLayout().fullRect(QPageLayout::Point).width())
                       .arg(chosen.pageLayout().fullRect(QPageLayout::Point).width())));
}

// A helper that is missing, fails or crashes: the file stays as it was and
// the user is told; the print gets its own note.
void TestExport::helperFailure_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("printing");
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("fails") << QStringLiteral("exit 1") << false;
    QTest::newRow("crashes") << QStringLiteral("kill -SEGV $$") << false;
    QTest::newRow("fails to print") << QStringLiteral("exit 1") << true;
}

void TestExport::helperFailure()
{
    QFETCH(QString, script);
    QFETCH(bool, printing);
    const QString helper = dir->filePath(QStringLiteral("helper"));
    if (!script.isEmpty()) {
        QVERIFY(TestSupport::writeBytes(helper, "#!/bin/sh\ncat >/dev/null\n" + script.toUtf8()));
        QVERIFY(QFile::setPermissions(helper, QFile::ReadOwner | QFile::ExeOwner));
    }
    PrintHelper::setProgram(helper);
    const QString pdf = dir->filePath(QStringLiteral("kept.pdf"));
    QVERIFY(TestSupport::writeBytes(pdf, "the PDF from before"));

    QString told;
    ModalAnswerer::onNext([&told](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            told = box->text() + QLatin1Char('|') + box->informativeText();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    if (printing) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        exporter->print({Document, PageTemplate::text(), QString()}, std::move(printer));
    } else {
        exporter->exportPdf({Document, PageTemplate::text(), QString()}, pdf);
    }
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.first().first().toBool(), false);
    QVERIFY(!exporter->isBusy());
    QCOMPARE(TestSupport::readBytes(pdf), QByteArray("the PDF from before"));
    if (printing)
        QCOMPARE(told, QStringLiteral("The document could not be printed.|"));
    else
        QCOMPARE(told,
            QStringLiteral("Cannot save kept.pdf: The PDF could not be made.|%1")
                .arg(QDir::toNativeSeparators(pdf)));
}

QTEST_MAIN(TestExport)
#include "tst_export.moc"
