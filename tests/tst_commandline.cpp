// The program as a shell or a desktop entry starts it: options, exit
// statuses and the file named on the command line, run as a real process
// on the test display and looked at through the X server.
#include "realprogram.h"

#include "settings/appidentity.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void options_data();
    void options();
    void fileNamesTheWindow_data();
    void fileNamesTheWindow();
    void missingFileGivesTheNotice();
    void startIsTold();
};

void TestCommandLine::options_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    // Help, version and wrong use must work without any display.
    QTest::addColumn<bool>("displayless");

    const QString version = QStringLiteral("nodrel ") + AppIdentity::version() + QLatin1Char('\n');
    const QString usage = QStringLiteral("Usage: nodrel [options] [FILE...]\n");
    QTest::newRow("--version") << QStringList {"--version"} << 0 << version << "" << true;
    QTest::newRow("-v") << QStringList {"-v"} << 0 << version << "" << true;
    QTest::newRow("--help") << QStringList {"--help"} << 0 << usage << "" << true;
    QTest::newRow("-h") << QStringList {"-h"} << 0 << usage << "" << true;
    QTest::newRow("help wins over a file")
        << QStringList {"a.md", "-h"} << 0 << usage << "" << true;
    // Wrong use is told with and without a display.
    for (const bool withoutDisplay : {false, true}) {
        const char *where = withoutDisplay ? ", no display" : ", display";
        QTest::addRow("unknown long option%s", where)
            << QStringList {"--bogus"} << 2 << ""
            << "nodrel: Unknown option: --bogus\n\n" + usage << withoutDisplay;
        QTest::addRow("unknown short option%s", where)
            << QStringList {"-x", "a.md"} << 2 << ""
            << "nodrel: Unknown option: -x\n\n" + usage << withoutDisplay;
    }
    // Qt's own options belong to the GUI, which takes them where it can start.
    QTest::newRow("Qt's option taken by Qt, display")
        << QStringList {"-style", "fusion", "--bogus"} << 2 << ""
        << "nodrel: Unknown option: --bogus\n\n" + usage << false;
}

void TestCommandLine::options()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(bool, displayless);

    const QString why = RealProgram::cannotRun();
    if (!displayless && !why.isEmpty())
        QSKIP(qPrintable(why));
    RealProgram nodrel;
    if (displayless)
        nodrel.withoutDisplay();
    QVERIFY(nodrel.run(arguments));
    const QString printed = nodrel.standardOutput();
    const QString complaint = nodrel.standardError();

    QCOMPARE(nodrel.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(nodrel.process().exitCode(), status);
    // The version is the whole output. Help and usage errors start as
    // given, list the options, and leave the other stream empty.
    auto startsAs = [](const QString &text, const QString &start) {
        return start.isEmpty() ? text.isEmpty() : text.startsWith(start);
    };
    if (out.startsWith(QLatin1String("nodrel ")))
        QCOMPARE(printed, out);
    else
        QVERIFY2(startsAs(printed, out), qPrintable(printed));
    QVERIFY2(startsAs(complaint, err), qPrintable(complaint));
    if (!out.startsWith(QLatin1String("nodrel "))) {
        const QString listing = status == 0 ? printed : complaint;
        QVERIFY2(listing.contains(QLatin1String("-h, --help")), qPrintable(listing));
    }
}

void TestCommandLine::fileNamesTheWindow_data()
{
    QTest::addColumn<bool>("relative");

    QTest::newRow("absolute path") << false;
    QTest::newRow("relative path") << true;
}

void TestCommandLine::fileNamesTheWindow()
{
    QFETCH(bool, relative);
    const QString why = RealProgram::cannotRun();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray text = "# Notes\n\nStarted with a file.\n";
    // A name of its own for each row: the title shows only the name, and the
    // window of the row before may not have gone yet.
    const QString name = relative ? QStringLiteral("relative.md") : QStringLiteral("notes.md");
    QFile file(dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(text), qint64(text.size()));
    file.close();
    const QString given = relative ? name : file.fileName();

    RealProgram nodrel;
    nodrel.forwardErrors();
    nodrel.setWorkingDirectory(dir.path());
    QVERIFY(nodrel.start({given}));

    // Opened as Open opens: the file's name, no modified mark.
    const QString title = name + QStringLiteral(" - Nodrel");
    QTRY_VERIFY_WITH_TIMEOUT(RealProgram::windows().contains(title), 30000);
    QString properties;
    // Settled: while the file is read the title may show the unsaved mark
    // for a moment.
    QTRY_VERIFY2_WITH_TIMEOUT((properties = RealProgram::xprop(RealProgram::windows().value(title),
                                   {QStringLiteral("WM_NAME"), QStringLiteral("WM_CLASS"),
                                       QStringLiteral("_NET_WM_ICON")}))
                                  .contains(QStringLiteral("WM_NAME(STRING) = \"%1\"").arg(title)),
        qPrintable(properties.left(200)), 10000);
    QVERIFY2(properties.contains(QLatin1String("WM_CLASS(STRING) = \"nodrel\", \"Nodrel\"")),
        qPrintable(properties));
    // The logo's own sizes, not only Qt's defaults for a scalable icon.
    for (const char *size : {"16 x 16", "22 x 22", "48 x 48"})
        QVERIFY2(properties.contains(QStringLiteral("Icon (%1)").arg(QLatin1String(size))),
            qPrintable(properties.left(400)));
    QVERIFY(nodrel.isRunning());
    QVERIFY(nodrel.stop());

    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), text);
}

void TestCommandLine::missingFileGivesTheNotice()
{
    const QString why = RealProgram::cannotRun();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.md"));
    RealProgram nodrel;
    nodrel.forwardErrors();
    QVERIFY(nodrel.start({missing}));

    // The notice over the empty, untitled editor.
    QTRY_VERIFY_WITH_TIMEOUT(RealProgram::windows().contains(QStringLiteral("Note")), 30000);
    QVERIFY2(RealProgram::windows().contains(QStringLiteral("Untitled - Nodrel")),
        qPrintable(RealProgram::windows().keys().join(QLatin1Char('|'))));
    QVERIFY(nodrel.isRunning());
    QVERIFY(nodrel.stop());
    QVERIFY(!QFileInfo::exists(missing));
}

// With its start-up log on, the program tells when its window first showed
// the document's text and when the preview did: the benchmark times starts
// with these lines.
void TestCommandLine::startIsTold()
{
    const QString why = RealProgram::cannotRun();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("notes.md")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("# Notes\n\nSome text.\n");
    file.close();

    RealProgram nodrel;
    nodrel.setEnvironment(QStringLiteral("QT_LOGGING_RULES"),
        QStringLiteral("qt.qpa.xcb.warning=false;nodrel.startup.debug=true"));
    QVERIFY(nodrel.start({file.fileName()}));
    QString said;
    QTRY_VERIFY_WITH_TIMEOUT(
        (said += nodrel.standardError()).contains(QLatin1String("first preview"))
            && said.contains(QLatin1String("first window")),
        30000);
    QCOMPARE(said.count(QLatin1String("first window")), 1);
    QVERIFY(nodrel.stop());
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
