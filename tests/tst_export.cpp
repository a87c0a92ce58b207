/*
 * Exports and prints small Markdown documents through PageExporter and checks what lands on disk
 * with independent readers: poppler's tools, unzip, odt2txt, QWebPage and Chromium. init() gives
 * each test a fresh folder, status bar and exporter, connected so that the exporter's notes can be
 * read off the bar. exportAs() and exportPdf() turn the asynchronous export into a call that
 * returns the flag of finishedSignal, so their spies must exist before the export starts. Failure
 * tests put shell scripts in place of the print helper or pandoc, arm ModalAnswerer first, and
 * then compare the old target's bytes. The program paths and the time limit outlive an exporter,
 * so cleanup() puts them back.
 */
#include "document/filenamecodec.h"
#include "markdown/markdownengine.h"
#include "ui/app/appstatusbar.h"
#include "ui/export/exportpage.h"
#include "ui/export/pageexporter.h"
#include "ui/export/pandocconverter.h"
#include "ui/export/printhelper.h"
#include "ui/export/printrequest.h"

#include "modalanswerer.h"
#include "mount.h"
#include "testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <functional>

namespace {

// A program of poppler's tools; its standard output.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // False when the program cannot be started as well as when a minute passes, so a missing tool
    // gives "failed: " with nothing after it. The text goes back as if it were output: a caller's
    // search then fails, and many callers print it.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pixels of `colour` on the first page, drawn at a low resolution.
int pixelsOnFirstPage(const QString &pdf, QRgb colour)
{
    // Deleted with everything in it on return, so the picture has to be loaded into memory before
    // that.
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    // With -singlefile pdftoppm draws one page and adds no page number, so the name is exactly
    // page.png. At 40 dots an inch an A4 page is about 331 by 468 pixels.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-singlefile"),
            QStringLiteral("-png"), pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    // A picture that did not load has height 0, so the loops do not run and the count stays 0,
    // which fails the callers' lower limits. The mask drops the alpha byte: qRgb(0xf3, 0xf4, 0xf5)
    // is 0xfff3f4f5 and is compared as 0xf3f4f5. Each match adds 1.
    int count = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            count += (page.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }
    return count;
}

// Pixels darker than mid-grey: the ink of the text.
int darkPixels(const QImage &image)
{
    // The table's colours stay out of this count: qGray weighs red, green and blue 11:16:5, so a
    // border of c6cbd1 comes to (11*198 + 16*203 + 5*209) / 32 = 202, well above 128.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128;
    }
    return count;
}

// The same exact match as in pixelsOnFirstPage(), for a picture already in memory; a null image
// gives 0.
int pixelsOf(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    }
    return count;
}

QString infoField(const QString &info, const QString &field)
{
    // Picks one value out of pdfinfo's "Name:   value" lines. The colon is part of the match, so
    // "Page" would not take the "Pages:" line. For "Pages:          1" the cut is at 5 + 1 = 6 and
    // trimming leaves "1". A field that is not there gives a null string, which toInt() turns into
    // 0.
    for (const QString &line : info.split(QLatin1Char('\n'))) {
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    }
    return QString();
}

// Shared by most export tests, whose numbers depend on it: it fits on one page, its table has 3
// rows of 2 cells (the 6 cells counted in the ODT), and its heading occurs once in the text and
// gives the title. Change it together with those checks.
const QString Document = QStringLiteral(
    "# Quarterly Report\n\n"
    "Some *numbers* and a [project page](https://example.org/project) for details.\n\n"
    "| Fruit | Count |\n|-------|------:|\n| apple | 12 |\n| pear | 7 |\n\n"
    "```cpp\nint total = apples + pears;\n```\n");

} // namespace

// What a user changes in the print dialog.
using PrinterChoice = std::function<void(QPrinter *)>;
// Lets QTest keep the type in a data column and QFETCH take it out again. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(PrinterChoice)
Q_DECLARE_METATYPE(PageExporter::Format)

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs initTestCase() once, and init() and cleanup() around each test, for a test with a
    // table around each row. A function ending in _data fills the table of its namesake.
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
    void htmlPageIsWhole();
    void htmlPageTitle_data();
    void htmlPageTitle();
    void htmlPageInBrowser();
    void pdfOpensCollapsedSections();
    void odtOfDocument();
    void odtFailureKeepsOldFile();
    void pandocDocx();
    void pandocFormats_data();
    void pandocFormats();
    void pandocFailure_data();
    void pandocFailure();
    void mathInExports_data();
    void mathInExports();

private:
    bool exportPdf(const QString &markdown, const QString &documentPath, const QString &pdf);
    bool exportAs(const QString &markdown, const QString &documentPath, PageExporter::Format format,
        const QString &file);
    QImage browserShot(const QString &markdown);

    // Replaced by init() but not emptied by cleanup(), so a row's files stay until the next row
    // begins.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<AppStatusBar> statusBar;
    // Members are destroyed in reverse order, so the exporter goes before the status bar it
    // reports to, the same order as in cleanup().
    std::unique_ptr<PageExporter> exporter;
    // The helper's path as it was when the row began; helperFailure() changes the setting and
    // cleanup() restores it from here.
    QString builtHelper;
};

// As the program starts: its file names keep their bytes.
void TestExport::initTestCase()
{
    // Has to come before the tests that decode names with the single byte E9, which is not valid
    // UTF-8 and must come out as the same byte when the name is encoded again.
    FileNameCodec::install();
}

void TestExport::init()
{
    // A new folder for each row: names such as kept.pdf and out.html are used again from row to
    // row, and the row with a missing helper needs a folder where no script was left.
    dir = std::make_unique<QTemporaryDir>();
    statusBar = std::make_unique<AppStatusBar>();
    exporter = std::make_unique<PageExporter>();
    // As the window shows them.
    connect(exporter.get(), &PageExporter::progressSignal, statusBar.get(),
        &AppStatusBar::showProgress);
    connect(exporter.get(), &PageExporter::noteSignal, statusBar.get(), &AppStatusBar::showNote);
    // Read before the test body can change it.
    builtHelper = PrintHelper::program();
}

void TestExport::cleanup()
{
    // Goes first, while the status bar that its signals reach still exists.
    exporter.reset();
    statusBar.reset();
    // These settings belong to the classes, so a new exporter does not reset them. Left alone, the
    // failing script of helperFailure() would also serve the PDF tests that follow.
    PrintHelper::setProgram(builtHelper);
    PandocConverter::setProgram(QString());
    // pandocFailure() cuts the limit to one second; the later tests that run the real pandoc get
    // two minutes again.
    PandocConverter::setTimeLimit(std::chrono::milliseconds(120000));
}

bool TestExport::exportAs(const QString &markdown, const QString &documentPath,
    PageExporter::Format format, const QString &file)
{
    // Made before the export starts, because an export may finish inside the call. Its signal is
    // then already recorded, and wait() would sit out the whole minute for a second one; hence the
    // isEmpty() test in front of it.
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    exporter->exportTo({markdown, documentPath}, format, file);
    if (finished.isEmpty() && !finished.wait(60000))
        return false;
    // The first argument of the first emission is the success flag. The caller therefore gets
    // false both for a reported failure and for an export that did not end within a minute.
    return finished.first().first().toBool();
}

// Chromium's picture of the exported page of `markdown`, 800 pixels wide.
QImage TestExport::browserShot(const QString &markdown)
{
    const QString page = dir->filePath(QStringLiteral("shot.html"));
    const QString shot = dir->filePath(QStringLiteral("shot.png"));
    // htmlPageInBrowser() calls this twice with the same file names. If the old picture stayed, a
    // second run that failed would hand back the first run's picture.
    QFile::remove(shot);
    if (!exportAs(markdown, QString(), PageExporter::Format::Html, page))
        return QImage();
    QProcess chromium;
    // The window is 800 by 600 without scrollbars, so the pixels counted come from the page. The
    // profile lies in the test's folder, which keeps the user's own profile out of it.
    chromium.start(QStandardPaths::findExecutable(QStringLiteral("chromium")),
        {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"), QStringLiteral("--hide-scrollbars"),
            QStringLiteral("--user-data-dir=") + dir->filePath(QStringLiteral("profile")),
            QStringLiteral("--window-size=800,600"), QStringLiteral("--screenshot=") + shot,
            QUrl::fromLocalFile(page).toString()});
    // The result needs no check here: without a finished screenshot there is no file to load and
    // the image is null, which the caller tests for.
    chromium.waitForFinished(60000);
    return QImage(shot);
}

bool TestExport::exportPdf(const QString &markdown, const QString &documentPath, const QString &pdf)
{
    // Waits like exportAs(), but looks at the status bar before the event loop runs again: a PDF
    // export still under way must already have shown its note. An export that finished inside the
    // call skips that check, since its note has been replaced by then.
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    exporter->exportTo({markdown, documentPath}, PageExporter::Format::Pdf, pdf);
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
    // report.md is not written to disk: the exporter gets the text itself, and the path only tells
    // it where the document would be.
    QVERIFY(exportPdf(Document, dir->filePath(QStringLiteral("report.md")), pdf));
    QVERIFY(statusBar->currentMessage().startsWith(QLatin1String("Exported to ")));

    // -layout keeps the table's columns side by side as on the page, and "-" sends the text to
    // standard output, where run() reads it.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, "-"});
    for (const char *shown : {"Quarterly Report", "numbers", "project page", "Fruit", "apple", "12",
             "pear", "int total = apples + pears;"})
        QVERIFY2(text.contains(QLatin1String(shown)), qPrintable(shown + (": " + text)));
    // The Markdown itself is not printed: it is the page that is.
    QVERIFY2(!text.contains(QLatin1String("```")) && !text.contains(QLatin1String("|---")),
        qPrintable(text));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // The heading wins over the file names, which would both have given "report".
    QCOMPARE(infoField(info, QStringLiteral("Title")), QStringLiteral("Quarterly Report"));
    QCOMPARE(infoField(info, QStringLiteral("Pages")), QStringLiteral("1"));
    // pdftotext shows only the label "project page", so a link whose target was lost would pass
    // the check above. -url lists the targets themselves.
    const QString links = run(QStringLiteral("pdfinfo"), {QStringLiteral("-url"), pdf});
    QVERIFY2(links.contains(QLatin1String("https://example.org/project")), qPrintable(links));
    // The preview's readable style is on paper too: the code block and the
    // table's head have their grey backgrounds.
    QVERIFY(pixelsOnFirstPage(pdf, qRgb(0xf3, 0xf4, 0xf5)) > 100);
    // The two greys, f3f4f5 and f2f4f6, differ by one step in red and in blue, so only an exact
    // match tells the code block from the table head. The head is a single row of a small table,
    // hence the lower limit.
    QVERIFY(pixelsOnFirstPage(pdf, qRgb(0xf2, 0xf4, 0xf6)) > 20);
}

// A document larger than the preview ever holds at once is exported whole,
// over as many pages as it takes.
void TestExport::pdfOfLargeDocumentIsWhole()
{
    QString markdown = QStringLiteral("# Long\n\n");
    // Padded to four digits, 7 becomes "0007", so each number has the same length and no
    // paragraph's label is the beginning of another's.
    for (int i = 1; i <= 3000; ++i)
        markdown += QStringLiteral("Paragraph %1 says something about the matter at hand.\n\n")
                        .arg(i, 4, 10, QLatin1Char('0'));
    const QString pdf = dir->filePath(QStringLiteral("long.pdf"));
    QVERIFY(exportPdf(markdown, QString(), pdf));

    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.contains(QLatin1String("Paragraph 0001 says")));
    // One paragraph from the middle, as an export cut down to its two ends would still hold the
    // first and the last.
    QVERIFY(text.contains(QLatin1String("Paragraph 1500 says")));
    QVERIFY(text.contains(QLatin1String("Paragraph 3000 says")));
    // No line is cut in half at a page break: every paragraph is whole.
    QCOMPARE(text.count(QLatin1String("about the matter at hand.")), 3000);
    // If pdfinfo fails this is 0, which the lower limit turns down. The limits mean fewer than 60
    // and more than 6 paragraphs on an average page.
    const int pages = infoField(run(QStringLiteral("pdfinfo"), {pdf}), "Pages").toInt();
    QVERIFY2(pages > 50 && pages < 500, qPrintable(QString::number(pages)));
}

void TestExport::titleWithoutHeading()
{
    // The PDF is called out and the document plan, so the title "plan" can only come from the
    // document's path. Nothing has to exist at that path.
    const QString pdf = dir->filePath(QStringLiteral("out.pdf"));
    QVERIFY(exportPdf(QStringLiteral("Just a line.\n"), QStringLiteral("/notes/plan.md"), pdf));
    QCOMPARE(infoField(run(QStringLiteral("pdfinfo"), {pdf}), QStringLiteral("Title")),
        QStringLiteral("plan"));
}

// What the print dialog hands on: here a printer that prints to a file,
// under a name that is not UTF-8.
void TestExport::printOnChosenPrinter()
{
    // pdftotext gets this name as an argument further down, so the print has to be under the very
    // same bytes for the tool to open it.
    const QString file = dir->filePath(QFile::decodeName("printed-caf\xe9.pdf"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    // A printer handed over like this is used as it is; without one, as in printDialogCancelled(),
    // print() shows the dialog. Ownership moves to the exporter, so the checks below use the file
    // name kept here.
    exporter->print({Document, QString()}, std::move(printer));
    QCOMPARE(statusBar->currentMessage(), QStringLiteral("Preparing to print..."));
    // No isEmpty() test here: the print must still be running when print() returns, as the note
    // checked above also requires.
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
    // Armed before print(), which does not return while the modal dialog is open. The answer
    // writes into this function's locals, so they have to live until the dialog is closed.
    ModalAnswerer::onNext([&dialogClass, &proposed](QWidget *modal) {
        dialogClass = QLatin1String(modal->metaObject()->className());
        // "filename" is the object name of the line edit in Qt's own print dialog for Unix.
        // Without such a field the proposal stays empty and the comparison below fails.
        if (auto *name = modal->findChild<QLineEdit *>(QStringLiteral("filename")))
            proposed = name->text();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    exporter->print({Document, dir->filePath(QStringLiteral("notes.md"))});
    QCOMPARE(dialogClass, QStringLiteral("QPrintDialog"));
    // A print to a file is proposed beside the document, under its name.
    QCOMPARE(proposed, dir->filePath(QStringLiteral("notes.pdf")));
    // Checked without any waiting: a cancelled dialog must leave the exporter free as soon as
    // print() returns.
    QVERIFY(!exporter->isBusy());
    // Gives the event loop time to deliver signals that come late; without it the two checks that
    // follow could pass too early.
    QTest::qWait(200);
    QVERIFY(finished.isEmpty());
    QVERIFY(statusBar->currentMessage().isEmpty());
}

// What the print dialog set up reaches the helper's printer unchanged.
void TestExport::printerSettingsReachTheHelper_data()
{
    // Each row holds a function that changes a printer already set up for the page. The values
    // differ from a new printer's, such as 3 copies against 1, so a setting lost on the way shows.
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
    // The range mode and the two page numbers are separate settings of QPrinter, and the test
    // compares all three.
    QTest::newRow("pages 2 to 4") << PrinterChoice([](QPrinter *p) {
        p->setPrintRange(QPrinter::PageRange);
        p->setFromTo(2, 4);
    });
    // The margins are left, top, right and bottom. All four differ, so two sides that changed
    // places would be noticed.
    QTest::newRow("letter, landscape, narrow margins") << PrinterChoice([](QPrinter *p) {
        p->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
            QMarginsF(5, 6, 7, 8), QPageLayout::Millimeter));
    });
    // Appended to the name the test has set, which gives a name ending in "chosen.pdf-caf", the
    // byte E9 and ".pdf".
    QTest::newRow("a file name that is not UTF-8") << PrinterChoice([](QPrinter *p) {
        p->setOutputFileName(p->outputFileName() + QFile::decodeName("-caf\xe9.pdf"));
    });
    // 300 by 500 points is no standard size, so the request has to carry the measurements: the
    // name of a paper size would not be enough.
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
    // Comes before the row's choice, as the settings picked in a dialog come on top of the
    // prepared page. The other way round it could overwrite the row's layout.
    PrintRequest::setUpPage(&chosen);
    choose(&chosen);

    PrintRequest request;
    // The whole way there and back in one process: the settings of `chosen` are packed, turned
    // into bytes, read back and applied to a new printer. No helper is started and nothing is
    // printed.
    QVERIFY(PrintRequest::decode(
        PrintRequest::toPrinter(QStringLiteral("<p>x</p>"), QString(), chosen).encode(), &request));
    QCOMPARE(request.page, QStringLiteral("<p>x</p>"));
    // Shares nothing with `chosen` except the resolution mode, so whatever agrees below has
    // travelled through the request.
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
    // Equivalence is judged by the page described and not by the unit, so a layout given in
    // millimetres may come back in points. The message shows only the two widths in points.
    QVERIFY2(helpers.pageLayout().isEquivalentTo(chosen.pageLayout()),
        qPrintable(QStringLiteral("%1 against %2")
                       .arg(helpers.pageLayout().fullRect(QPageLayout::Point).width())
                       .arg(chosen.pageLayout().fullRect(QPageLayout::Point).width())));
}

// A helper that is missing, fails or crashes: the file stays as it was and
// the user is told; the print gets its own note.
void TestExport::helperFailure_data()
{
    // The body of a shell script that takes the helper's place; for an empty one no file is made.
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("printing");
    QTest::newRow("missing") << QString() << false;
    QTest::newRow("fails") << QStringLiteral("exit 1") << false;
    // $$ is the shell's own process number, so the helper dies from a signal and gives no exit
    // code of its own.
    QTest::newRow("crashes") << QStringLiteral("kill -SEGV $$") << false;
    QTest::newRow("fails to print") << QStringLiteral("exit 1") << true;
}

void TestExport::helperFailure()
{
    QFETCH(QString, script);
    QFETCH(bool, printing);
    const QString helper = dir->filePath(QStringLiteral("helper"));
    if (!script.isEmpty()) {
        // cat reads standard input to its end before the script's own line runs. A script that
        // quit at once could break the pipe while it was being written to, which is another
        // failure than the one the row is about.
        QVERIFY(TestSupport::writeBytes(helper, "#!/bin/sh\ncat >/dev/null\n" + script.toUtf8()));
        // The owner needs read permission as well as execute permission, since the shell has to
        // open the script to run it.
        QVERIFY(QFile::setPermissions(helper, QFile::ReadOwner | QFile::ExeOwner));
    }
    // Set in the "missing" row too, where it points to a path with no file.
    PrintHelper::setProgram(helper);
    const QString pdf = dir->filePath(QStringLiteral("kept.pdf"));
    // Known bytes in the target: a failed export that emptied or replaced the file would be found
    // by the comparison below.
    QVERIFY(TestSupport::writeBytes(pdf, "the PDF from before"));

    QString told;
    // Joins both parts of the message box with a bar so that one comparison covers them: a text
    // that ends in "|" says that the informative part is empty.
    ModalAnswerer::onNext([&told](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            told = box->text() + QLatin1Char('|') + box->informativeText();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    if (printing) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        // The print goes to the same file as the export would, so the check that the old bytes are
        // kept holds for both ways.
        printer->setOutputFileName(pdf);
        exporter->print({Document, QString()}, std::move(printer));
    } else {
        exporter->exportTo({Document, QString()}, PageExporter::Format::Pdf, pdf);
    }
    // Waits without an isEmpty() test, so even a helper that cannot be started must be reported
    // from the event loop and not inside the call.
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

// Save To Html: a page that stands on its own, read by a browser's parser,
// with the engine's HTML as its body, byte for byte.
void TestExport::htmlPageIsWhole()
{
    // The picture is not created: the page only has to name it.
    const QString markdown
        = Document + QStringLiteral("\n**Bold** and 中文 with ![pic](pictures/red.png)\n");
    const QString file = dir->filePath(QStringLiteral("report.html"));
    QVERIFY(exportAs(
        markdown, dir->filePath(QStringLiteral("report.md")), PageExporter::Format::Html, file));
    QVERIFY(statusBar->currentMessage().startsWith(QLatin1String("Exported to ")));

    const QString page = QString::fromUtf8(TestSupport::readBytes(file));
    QVERIFY(page.startsWith(QLatin1String("<!DOCTYPE html>\n<html lang=\"")));
    // 7 is the length of "<body>" and its line break, so the slice starts at the first byte of the
    // engine's HTML. The end is searched from the back, so text in the document that looks like
    // the closing tag does not cut it short.
    const int bodyStart = page.indexOf(QLatin1String("<body>\n")) + 7;
    const int bodyEnd = page.lastIndexOf(QLatin1String("</body>"));
    QCOMPARE(page.mid(bodyStart, bodyEnd - bodyStart), MarkDownEngine().toHtml(markdown));

    QWebPage parsed;
    // With scripts off the tree examined below is what the parser built from the page.
    parsed.settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    parsed.mainFrame()->setHtml(page);
    const QWebElement root = parsed.mainFrame()->documentElement();
    QCOMPARE(root.findAll(QStringLiteral("head")).count(), 1);
    QCOMPARE(root.findAll(QStringLiteral("header")).count(), 0);
    // An HTML parser closes the head at the first element that does not belong there. Asking for
    // direct children of the head therefore also shows that it was not closed before the charset
    // and the style.
    QCOMPARE(root.findAll(QStringLiteral("head > meta[charset=\"utf-8\"]")).count(), 1);
    QCOMPARE(root.findAll(QStringLiteral("head > style")).count(), 1);
    QCOMPARE(parsed.mainFrame()->title(), QStringLiteral("Quarterly Report"));
    QCOMPARE(root.findFirst(QStringLiteral("body > h1")).toPlainText(),
        QStringLiteral("Quarterly Report"));
    QVERIFY(root.findFirst(QStringLiteral("body")).toPlainText().contains(QStringLiteral("中文")));
    // Pictures keep the path the text gives them.
    QCOMPARE(root.findFirst(QStringLiteral("img")).attribute(QStringLiteral("src")),
        QStringLiteral("pictures/red.png"));
}

void TestExport::htmlPageTitle_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("documentPath");
    QTest::addColumn<QString>("title");
    // The rows go down the order in which a title is found: the first heading, then the document's
    // name, then the name of the exported file.
    QTest::newRow("first heading") << "# Plan\n\n## Later\n"
                                   << "/notes/x.md"
                                   << "Plan";
    // The first heading counts, even with a higher one after it. Its markup goes, while "&" and
    // "%1" must come through as plain text: %1 is also the mark that QString::arg() replaces.
    QTest::newRow("a lower heading first, with markup")
        << "Intro\n\n## Plan *A* & <b>B</b> %1\n\n# Main\n"
        << ""
        << "Plan A & B %1";
    QTest::newRow("no heading: the document's name") << "Just a line.\n"
                                                     << "/notes/plan.md"
                                                     << "plan";
    QTest::newRow("no heading, no document: the file's name") << "Just a line.\n"
                                                              << ""
                                                              << "out";
}

void TestExport::htmlPageTitle()
{
    QFETCH(QString, markdown);
    QFETCH(QString, documentPath);
    QFETCH(QString, title);
    // The base name "out" is what the last row expects as its title.
    const QString file = dir->filePath(QStringLiteral("out.html"));
    QVERIFY(exportAs(markdown, documentPath, PageExporter::Format::Html, file));
    QWebPage parsed;
    parsed.mainFrame()->setHtml(QString::fromUtf8(TestSupport::readBytes(file)));
    // Read through the parser, so a character escaped in the file is compared as the reader sees
    // it.
    QCOMPARE(parsed.mainFrame()->title(), title);
}

// What someone who gets the page sees in a browser other than the
// preview's: a bordered table with a shaded head, and bold text bolder than
// the rest.
void TestExport::htmlPageInBrowser()
{
    if (QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty())
        QSKIP("chromium is not installed (scripts/install-deps.sh installs it)");
    // The blank line in front ends the paragraph with the word, which would otherwise run on into
    // the table.
    const QString table = QStringLiteral("\n\n| Fruit | Count |\n|---|---|\n| apple | 12 |\n");
    const QString word = QStringLiteral("MWMWMWMWMWMWMWMWMWMW");
    // Both pictures have the same word and the same table, so a difference in dark pixels comes
    // from the weight of the word.
    const QImage bold = browserShot(QStringLiteral("**%1**").arg(word) + table);
    const QImage plain = browserShot(word + table);
    QVERIFY(!bold.isNull() && !plain.isNull());
    QVERIFY2(pixelsOf(bold, qRgb(0xc6, 0xcb, 0xd1)) > 100, "no table borders");
    QVERIFY2(pixelsOf(bold, qRgb(0xf2, 0xf4, 0xf6)) > 100, "no shaded table head");
    const int boldInk = darkPixels(bold);
    const int plainInk = darkPixels(plain);
    // The table's text is in both counts and makes the ratio smaller, so ten per cent is asked for
    // and not more: with 1000 dark pixels in the plain picture the bold one needs at least 1101.
    QVERIFY2(boldInk > plainInk * 1.1,
        qPrintable(QStringLiteral("bold %1, plain %2").arg(boldInk).arg(plainInk)));
}

// Paper cannot be clicked: a collapsed section prints open.
void TestExport::pdfOpensCollapsedSections()
{
    const QString pdf = dir->filePath(QStringLiteral("details.pdf"));
    // The details element has no open attribute, so a browser would show the summary alone. The
    // list item inside it is what proves that the section was opened.
    QVERIFY(exportPdf(QStringLiteral("# Notes\n\n<details><summary>More steps</summary>"
                                     "<ul><li>Zanzibarian step</li></ul></details>\n\nAfter.\n"),
        QString(), pdf));
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY2(text.contains(QLatin1String("More steps")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("Zanzibarian step")), qPrintable(text));
}

void TestExport::odtOfDocument()
{
    // Saved in the folder of the document's path, against which the relative name red.png in the
    // text is resolved.
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir->filePath(QStringLiteral("red.png"))));
    const QString markdown = Document
        + QStringLiteral(
            "\n## 季度报告\n\n> A quoted line\n\n- first item\n- second item\n\n"
            "![pic](red.png)\n\n<details><summary>More</summary>Kept inside</details>\n");
    const QString odt = dir->filePath(QStringLiteral("report.odt"));
    QVERIFY(exportAs(
        markdown, dir->filePath(QStringLiteral("report.md")), PageExporter::Format::Odt, odt));
    QVERIFY(statusBar->currentMessage().startsWith(QLatin1String("Exported to ")));

    const QString text = run(QStringLiteral("odt2txt"), {odt});
    // Decoded as UTF-8, unlike the list in pdfOfDocument(), because this one holds Chinese text.
    for (const char *shown : {"Quarterly Report", "numbers", "Fruit", "apple", "12", "pear",
             "int total = apples + pears;", "季度报告", "A quoted line", "second item", "More",
             "Kept inside"})
        QVERIFY2(text.contains(QString::fromUtf8(shown)), qPrintable(shown + (": " + text)));
    // An ODT is a zip archive with its text in content.xml; -p writes that entry to standard
    // output.
    const QString content
        = run(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, "content.xml"});
    // Three rows of two cells, with the head's cells counted like the others.
    QCOMPARE(content.count(QLatin1String("<table:table-cell")), 6);
    QVERIFY(content.contains(QLatin1String("https://example.org/project")));
    // The picture is inside the file, not a link to it.
    const QString listing = run(QStringLiteral("unzip"), {QStringLiteral("-l"), odt});
    QVERIFY2(listing.contains(QLatin1String("Pictures/")), qPrintable(listing));
}

// A file that cannot be written stays as it was, and the notice says why.
void TestExport::odtFailureKeepsOldFile()
{
    const QString folder = dir->filePath(QStringLiteral("ro"));
    const QString odt = folder + QStringLiteral("/kept.odt");
    // Written before the folder becomes read-only, as it could not be afterwards.
    QVERIFY(TestSupport::writeBytes(odt, "the ODT from before"));
    QString why;
    // Held in a variable so that it lasts through the checks below. When the mount cannot be made
    // the pointer is null, and the test is skipped with the reason given in `why`.
    const std::unique_ptr<Mount> readOnly = Mount::readOnlyBind(folder, &why);
    if (!readOnly)
        QSKIP(qPrintable(why));
    QString told;
    ModalAnswerer::onNext(
        [&told](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                told = box->text();
            QTest::keyClick(modal, Qt::Key_Escape);
        },
        60000);
    QVERIFY(!exportAs(Document, QString(), PageExporter::Format::Odt, odt));
    QCOMPARE(TestSupport::readBytes(odt), QByteArray("the ODT from before"));
    // The end of the text is the system's own message for a write to a read-only file system, so
    // the notice passes on the real cause.
    QCOMPARE(told, QStringLiteral("Cannot save kept.odt: Read-only file system"));
}

// pandoc reads the exported page: the DOCX holds the text and the picture.
void TestExport::pandocDocx()
{
    if (!PandocConverter::isInstalled())
        QSKIP("pandoc is not installed (scripts/install-deps.sh installs it)");
    QImage red(24, 24, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(dir->filePath(QStringLiteral("red.png"))));
    const QString docx = dir->filePath(QStringLiteral("report.docx"));
    // The document's path matters here too: the picture can only be embedded if red.png is found
    // beside it.
    QVERIFY(exportAs(Document + QStringLiteral("\n中文 ![pic](red.png)\n"),
        dir->filePath(QStringLiteral("report.md")), PageExporter::Format::Docx, docx));
    // A DOCX is a zip archive as well, with the body's text in word/document.xml.
    const QString body
        = run(QStringLiteral("unzip"), {QStringLiteral("-p"), docx, "word/document.xml"});
    for (const char *shown : {"Quarterly Report", "apple", "pear", "中文", "int total"})
        QVERIFY2(body.contains(QString::fromUtf8(shown)), shown);
    // The heading once, not again as a title above it.
    QCOMPARE(body.count(QLatin1String("Quarterly Report")), 1);
    const QString listing = run(QStringLiteral("unzip"), {QStringLiteral("-l"), docx});
    QVERIFY2(listing.contains(QLatin1String("word/media/")), qPrintable(listing));
}

// The text formats hold the document's text, its heading once; an EPUB is a
// book with the page as a chapter.
void TestExport::pandocFormats_data()
{
    QTest::addColumn<PageExporter::Format>("format");
    QTest::addColumn<QString>("shown");
    QTest::newRow("LaTeX") << PageExporter::Format::Latex << "\\section{Quarterly Report}";
    // The heading is underlined with at least as many signs as it has letters, here 16; the first
    // four are enough to recognise it.
    QTest::newRow("reStructuredText") << PageExporter::Format::Rst << "Quarterly Report\n====";
    // Looked for in the list of the archive's entries, where the chapter appears as a file name.
    QTest::newRow("EPUB") << PageExporter::Format::Epub << ".xhtml";
}

void TestExport::pandocFormats()
{
    QFETCH(PageExporter::Format, format);
    QFETCH(QString, shown);
    if (!PandocConverter::isInstalled())
        QSKIP("pandoc is not installed (scripts/install-deps.sh installs it)");
    const QString file = dir->filePath(QStringLiteral("report.") + PageExporter::extension(format));
    QVERIFY(exportAs(Document, dir->filePath(QStringLiteral("report.md")), format, file));
    const QString text = format == PageExporter::Format::Epub
        ? run(QStringLiteral("unzip"), {QStringLiteral("-l"), file})
        : QString::fromUtf8(TestSupport::readBytes(file));
    QVERIFY2(text.contains(shown), qPrintable(text));
    // For an EPUB `text` is only a list of entries, so the document's words cannot be looked for
    // in it.
    if (format != PageExporter::Format::Epub) {
        QCOMPARE(text.count(QLatin1String("Quarterly Report")), 1);
        QVERIFY2(text.contains(QLatin1String("apples + pears")), qPrintable(text));
    }
}

// pandoc missing, hanging or failing: the notice says so, the file stays.
void TestExport::pandocFailure_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not installed")
        << QString() << "pandoc is not installed. Install it with: sudo apt install pandoc";
    // exec puts sleep in the shell's place, so stopping the process stops the sleep itself and
    // leaves no child behind.
    QTest::newRow("hangs") << "exec sleep 60"
                           << "pandoc took longer than 1 seconds and was stopped.";
    QTest::newRow("fails") << "echo 'pandoc: unknown writer' >&2; exit 64"
                           << "pandoc failed: pandoc: unknown writer";
    // A good exit code alone must not count as success: there is no new file, and the old one has
    // to stay.
    QTest::newRow("says it made a file it did not make") << "exit 0"
                                                         << "The DOCX could not be made.";
}

void TestExport::pandocFailure()
{
    QFETCH(QString, script);
    QFETCH(QString, reason);
    // Kept because the environment belongs to the whole test program and not to this row.
    const QByteArray path = qgetenv("PATH");
    if (script.isEmpty()) {
        // The only folder searched is now the test's own, which holds no pandoc, so the row works
        // on machines that have it installed too.
        qputenv("PATH", dir->path().toLocal8Bit());
    } else {
        const QString standIn = dir->filePath(QStringLiteral("pandoc"));
        QVERIFY(TestSupport::writeBytes(standIn, "#!/bin/sh\ncat >/dev/null\n" + script.toUtf8()));
        QVERIFY(QFile::setPermissions(standIn, QFile::ReadOwner | QFile::ExeOwner));
        PandocConverter::setProgram(standIn);
        // One second, which the "hangs" row expects to read in the notice.
        PandocConverter::setTimeLimit(std::chrono::milliseconds(1000));
    }
    const QString docx = dir->filePath(QStringLiteral("kept.docx"));
    QVERIFY(TestSupport::writeBytes(docx, "the DOCX from before"));
    QString told;
    ModalAnswerer::onNext(
        [&told](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                told = box->text();
            QTest::keyClick(modal, Qt::Key_Escape);
        },
        60000);
    // The result is kept for later because QVERIFY leaves the function when it fails, and PATH has
    // to be put back before that.
    const bool ok = exportAs(Document, QString(), PageExporter::Format::Docx, docx);
    qputenv("PATH", path);
    QVERIFY(!ok);
    QVERIFY(!exporter->isBusy());
    QCOMPARE(TestSupport::readBytes(docx), QByteArray("the DOCX from before"));
    QCOMPARE(told, QStringLiteral("Cannot save kept.docx: ") + reason);
}

// With math on, each export holds the formulas typeset, or in its own
// form: the HTML page carries KaTeX's style and fonts inside, paper shows
// the glyphs, ODT the TeX, LaTeX its own math.
void TestExport::mathInExports_data()
{
    QTest::addColumn<PageExporter::Format>("format");
    QTest::addColumn<QStringList>("shown");
    // Looked for in the raw file: the typeset formula, a font held inside the style sheet, and the
    // TeX source that KaTeX keeps as an annotation.
    QTest::newRow("HTML") << PageExporter::Format::Html
                          << QStringList {QStringLiteral("<span class=\"katex\">"),
                                 QStringLiteral("src: url(data:font/ttf;base64,"),
                                 QStringLiteral("<annotation encoding=\"application/x-tex\">"
                                                "e^{i\\pi}+1=0</annotation>")};
    QTest::newRow("PDF") << PageExporter::Format::Pdf
                         << QStringList {QStringLiteral("Euler"), QStringLiteral("π"),
                                QStringLiteral("∫"), QStringLiteral("dx")};
    // One dollar sign marks the formula inside a line, two mark the one that stands on its own.
    QTest::newRow("ODT") << PageExporter::Format::Odt
                         << QStringList {QStringLiteral("$e^{i\\pi}+1=0$"),
                                QStringLiteral("$$\\int_0^1 x^2\\,dx$$")};
    // The source has "+1=0" without spaces, and pandoc's own writer sets them, so the formula has
    // been read as math and written anew.
    QTest::newRow("LaTeX") << PageExporter::Format::Latex
                           << QStringList {QStringLiteral("\\(e^{i\\pi} + 1 = 0\\)"),
                                  QStringLiteral("\\int")};
}

void TestExport::mathInExports()
{
    QFETCH(PageExporter::Format, format);
    QFETCH(QStringList, shown);
    if (format == PageExporter::Format::Latex && !PandocConverter::isInstalled())
        QSKIP("pandoc is not installed (scripts/install-deps.sh installs it)");
    const QString file = dir->filePath(QStringLiteral("math.") + PageExporter::extension(format));
    QSignalSpy finished(exporter.get(), &PageExporter::finishedSignal);
    // The third value turns math on. exportAs() does not pass it, which is why this test keeps its
    // own spy.
    exporter->exportTo(
        {QStringLiteral("# Euler\n\n$e^{i\\pi}+1=0$\n\n$$\\int_0^1 x^2\\,dx$$\n"), QString(), true},
        format, file);
    QVERIFY(!finished.isEmpty() || finished.wait(60000));
    QVERIFY(finished.first().first().toBool());
    // PDF and ODT need a tool to get at their text, while the HTML page and the LaTeX source are
    // read as they are.
    const QString text = format == PageExporter::Format::Pdf
        ? run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")})
        : format == PageExporter::Format::Odt ? run(QStringLiteral("odt2txt"), {file})
                                              : QString::fromUtf8(TestSupport::readBytes(file));
    // The message is cut to 3000 characters, as a page with its fonts inside is very long.
    for (const QString &part : shown)
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" in ") + text.left(3000)));
    // The page leans on nothing outside it.
    if (format == PageExporter::Format::Html)
        QVERIFY(!text.contains(QLatin1String("url(file:"))
            && !text.contains(QLatin1String("url(fonts/")));
}

// Supplies main() with an application object, which the widgets used here need. The moc file is
// included because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
