// Starts the real program on the test display and looks for its window.
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class TestSmoke : public QObject
{
    Q_OBJECT

private slots:
    void windowCoversTheScreen();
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

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
