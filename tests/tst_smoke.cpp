// Starts the real program on the test display and looks for its window.
#include "realprogram.h"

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
    return RealProgram::windowGeometries().value(QStringLiteral("Untitled - Nodrel"));
}

} // namespace

void TestSmoke::windowCoversTheScreen()
{
    const QString why = RealProgram::cannotRun();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    RealProgram nodrel;
    nodrel.forwardErrors();
    QVERIFY(nodrel.start());

    // Without a window manager the available area is the whole 1920x1080 screen.
    QTRY_COMPARE_WITH_TIMEOUT(nodrelWindowGeometry(), QStringLiteral("1920x1080+0+0"), 30000);
    QVERIFY(nodrel.isRunning());

    QVERIFY(nodrel.stop());
}

void TestSmoke::quietStartAndExit()
{
    const QString why = RealProgram::cannotRun();
    if (!why.isEmpty())
        QSKIP(qPrintable(why));

    // Data and settings of its own: nothing left by other tests to offer.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    RealProgram nodrel;
    nodrel.setEnvironment(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    nodrel.setEnvironment(
        QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    QVERIFY(nodrel.start());
    QTRY_VERIFY_WITH_TIMEOUT(!nodrelWindowGeometry().isEmpty(), 30000);

    // Exit as a user would, with its shortcut on the focused window.
    const QString id = RealProgram::xdotool(
        {QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral("Untitled - Nodrel")})
                           .section(QLatin1Char('\n'), 0, 0);
    QVERIFY(!id.isEmpty());
    RealProgram::xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), id});
    RealProgram::xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+x")});
    QVERIFY(nodrel.waitForFinished(15000));

    QCOMPARE(nodrel.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(nodrel.process().exitCode(), 0);
    QCOMPARE(nodrel.standardError(), QString());
    QCOMPARE(nodrel.standardOutput(), QString());
}

QTEST_GUILESS_MAIN(TestSmoke)
#include "tst_smoke.moc"
