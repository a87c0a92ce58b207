// Starts the real program on the test display and looks for its window.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

class TestSmoke : public QObject
{
    Q_OBJECT

private slots:
    void windowCoversTheScreen();
    void quietStartAndExit();
};

namespace {

// The geometry of the program's top-level window as the X server sees it.
QString nodrelWindowGeometry()
{
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!xwininfo.waitForFinished())
        return QString();
    const QRegularExpression window(QStringLiteral(
        "\"\\*undefine - Nodrel\": \\(\"nodrel\" \"Nodrel\"\\)\\s+(\\d+x\\d+\\+-?\\d+\\+-?\\d+)"));
    return window.match(QString::fromLocal8Bit(xwininfo.readAllStandardOutput())).captured(1);
}

} // namespace

void TestSmoke::windowCoversTheScreen()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
        QSKIP("needs an X display (scripts/run-tests.sh starts one)");

    QProcess nodrel;
    nodrel.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    nodrel.start(QStringLiteral(NODREL_BUILD_DIR "/nodrel"), QStringList());
    QVERIFY(nodrel.waitForStarted());

    // Without a window manager the available area is the whole 1920x1080 screen.
    QTRY_COMPARE_WITH_TIMEOUT(nodrelWindowGeometry(), QStringLiteral("1920x1080+0+0"), 30000);
    QCOMPARE(nodrel.state(), QProcess::Running);

    nodrel.terminate();
    QVERIFY(nodrel.waitForFinished(10000));
}

void TestSmoke::quietStartAndExit()
{
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
        QSKIP("needs an X display (scripts/run-tests.sh starts one)");

    // Data and settings of its own: nothing left by other tests to offer.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    QProcess nodrel;
    nodrel.setProcessEnvironment(environment);
    nodrel.start(QStringLiteral(NODREL_BUILD_DIR "/nodrel"), QStringList());
    QVERIFY(nodrel.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!nodrelWindowGeometry().isEmpty(), 30000);

    // Exit as a user would, with its shortcut on the focused window.
    auto xdotool = [](const QStringList &arguments) {
        QProcess process;
        process.start(QStringLiteral("xdotool"), arguments);
        return process.waitForFinished(10000) && process.exitCode() == 0
            ? QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed()
            : QString();
    };
    const QString id = xdotool(
        {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("undefine - Nodrel")})
                           .section(QLatin1Char('\n'), 0, 0);
    QVERIFY(!id.isEmpty());
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+x")});
    const bool ended = nodrel.waitForFinished(15000);
    if (!ended)
        nodrel.kill();
    QVERIFY(ended);

    QCOMPARE(nodrel.exitStatus(), QProcess::NormalExit);
    QCOMPARE(nodrel.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(nodrel.readAllStandardError()), QString());
    QCOMPARE(QString::fromLocal8Bit(nodrel.readAllStandardOutput()), QString());
}

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
