/*
 * Checks which settings outlive a main window by building one, changing something, destroying it
 * and building the next in the same process. The second window learns of the first through the
 * settings file, which initTestCase points into a temporary folder and cleanup deletes after a
 * test, so that a test starts without a file unless it writes one itself. Some tests write that
 * file by hand, to see how a broken, newer or senseless one is received. The order matters
 * throughout: the old window has to be gone before its successor reads the file.
 */
#include "document/fileinfo.h"
#include "modalanswerer.h"
#include "settings/appidentity.h"
#include "settings/appsettings.h"
#include "testsupport.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appui.h"
#include "ui/app/appwritingtools.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/spellchecker.h"
#include "ui/writing/apprecentfiles.h"
#include "ui/writing/appzoom.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>

#include <memory>

// Settings across restarts, in a configuration folder of the test's own.
class TestSettings : public QObject
{
    Q_OBJECT

private:
    // Cleanup empties this folder between tests but keeps its path, which QSettings goes on using.
    QTemporaryDir config;
    // A QSettings made without arguments takes its names from the application object, so the path
    // is right only after registerNames() has run.
    QString settingsFile() const { return QSettings().fileName(); }

    // The caller owns the window; letting the pointer go stands for quitting the program.
    static std::unique_ptr<AppUi> startWindow()
    {
        auto window = std::make_unique<AppUi>();
        window->show();
        return window;
    }
    // The splitter belongs to the window and dies with it, so it has to be looked up again after a
    // restart.
    static AppSplitter *splitterOf(AppUi &window)
    {
        return window.findChild<AppSplitter *>(QStringLiteral("app_window_name_splitter"));
    }
    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // Relies on the dock bar bearing this object name, as the result of findChild is used straight
    // away.
    static AppSetupMenu *setupMenuOf(AppUi &window)
    {
        return window.findChild<AppDockBar *>(QStringLiteral("app_window_name_dock_bar"))
            ->setupMenu();
    }

private slots:
    void initTestCase();
    void cleanup();
    void firstStartFillsTheScreen();
    void windowAndViewComeBack();
    void maximisedStateComeBack();
    void unusableFileGivesDefaults_data();
    void unusableFileGivesDefaults();
    void newerFileIsLeftAlone_data();
    void newerFileIsLeftAlone();
    void geometryOffTheScreenIsRefused();
    void zoomComesBack();
    void mathComesBack();
    void recentFilesComeBack();
    void recentFilesKeepTheNewestTen();
};

namespace {

// A second spelling language to switch to: a tiny dictionary where the
// spelling framework looks for the user's own, there before it first looks.
void writeSecondDictionary()
{
    // The generic location does not contain the application's name, so it is the same before and
    // after registerNames().
    const QString folder
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/hunspell";
    // A failed check returns from this helper alone; initTestCase carries on, with the failure
    // already recorded.
    QVERIFY(QDir().mkpath(folder));
    QFile aff(folder + "/fr_FR.aff");
    QVERIFY(aff.open(QIODevice::WriteOnly));
    aff.write("SET UTF-8\n");
    aff.close();
    QFile dic(folder + "/fr_FR.dic");
    QVERIFY(dic.open(QIODevice::WriteOnly));
    // A .dic file opens with its number of words, here 1, and then lists them.
    dic.write("1\nzorblat\n");
}

} // namespace

void TestSettings::initTestCase()
{
    QVERIFY(config.isValid());
    writeSecondDictionary();
    // Has to come before the first QSettings is made, since setPath leaves existing objects as
    // they are.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    AppIdentity::registerNames();
    // Stops the run if the redirection did not take, before a test can write to the user's real
    // settings.
    QVERIFY(settingsFile().startsWith(config.path()));
}

// Runs after each test function and data row. The windows are locals of the tests and so already
// destroyed, which means that nothing they write on closing can land in the fresh folder. Removing
// recursively also clears the folder that one data row puts in place of the file.
void TestSettings::cleanup()
{
    QDir(config.path()).removeRecursively();
    QDir().mkpath(config.path());
}

void TestSettings::firstStartFillsTheScreen()
{
    QVERIFY(!QFile::exists(settingsFile()));
    auto window = startWindow();
    QCOMPARE(window->geometry(), screenArea());
    // The file is looked for once the window is gone, so a write at closing counts too.
    window.reset();
    QVERIFY(QFile::exists(settingsFile()));
}

void TestSettings::windowAndViewComeBack()
{
    const QRect place(120, 140, 900, 700);
    {
        auto window = startWindow();
        // A first start fills the screen, so this call restores; the geometry set next is then
        // that of a normal window.
        window->showMaxRestore();
        window->setGeometry(place);
        splitterOf(*window)->showEditView();
    }
    auto window = startWindow();
    QCOMPARE(window->geometry(), place);
    AppSplitter *splitter = splitterOf(*window);
    // Pane 0 is the editor and pane 1 the preview. isHidden() tells of an explicit hide, not of
    // whether the pane is on the screen yet.
    QVERIFY(!splitter->widget(0)->isHidden());
    QVERIFY(splitter->widget(1)->isHidden());

    // Maximising again gives the screen; restoring gives the kept place.
    window->showMaxRestore();
    QCOMPARE(window->geometry(), screenArea());
    window->showMaxRestore();
    QCOMPARE(window->geometry(), place);

    splitter->showPreview();
    // Destroyed first, because a bare assignment would build the new window, and read the
    // settings, before the old one had closed. The splitter pointer dangles from here on, so the
    // next check looks it up anew.
    window.reset();
    window = startWindow();
    QVERIFY(splitterOf(*window)->widget(0)->isHidden());
}

// Two things have to be kept at once, the maximised state and the place underneath it: the restart
// shows the screen area first, and (60, 70) at 1000 by 800 after one restore.
void TestSettings::maximisedStateComeBack()
{
    const QRect place(60, 70, 1000, 800);
    {
        auto window = startWindow();
        window->showMaxRestore();
        window->setGeometry(place);
        window->showMaxRestore();
    }
    auto window = startWindow();
    QCOMPARE(window->geometry(), screenArea());
    window->showMaxRestore();
    QCOMPARE(window->geometry(), place);
}

void TestSettings::unusableFileGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("folder");
    // Part of the warning expected at the start, used as a regular expression.
    QTest::addColumn<QString>("why");
    QTest::newRow("not a settings file") << QByteArray("[window\n\x01\x02garbage=\"\n\0\xff\xfe",
        20) << false << QStringLiteral("not a settings file");
    // Opening a folder as a file fails for root as well, which taking away the read permission
    // would not achieve.
    QTest::newRow("a folder in its place")
        << QByteArray() << true << QStringLiteral("cannot be read");
}

void TestSettings::unusableFileGivesDefaults()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, folder);
    QFETCH(QString, why);
    // QSettings would create the folders on its way, but here the file is put in place by hand.
    QDir().mkpath(QFileInfo(settingsFile()).path());
    if (folder) {
        QVERIFY(QDir().mkpath(settingsFile()));
    } else {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
    }
    // Announced before the window starts, as the warning comes during the start. An announced
    // message that does not arrive fails the test, so this is a check as well.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not used: .*") + why));
    auto window = startWindow();
    QCOMPARE(window->geometry(), screenArea());
    AppSplitter *splitter = splitterOf(*window);
    QVERIFY(!splitter->widget(0)->isHidden());
    QVERIFY(!splitter->widget(1)->isHidden());
}

// Whatever the user does, a file a newer version wrote stays as it was:
// the window's own values, and those written at once as they change.
void TestSettings::newerFileIsLeftAlone_data()
{
    QTest::addColumn<QString>("act");
    QTest::newRow("the window restored and closed") << QStringLiteral("window");
    QTest::newRow("spelling switched off") << QStringLiteral("spelling");
    QTest::newRow("another spelling language") << QStringLiteral("language");
    QTest::newRow("a file dialog answered") << QStringLiteral("dialog");
}

void TestSettings::newerFileIsLeftAlone()
{
    QFETCH(QString, act);
    {
        // The scope ends before the file is read below, as destroying QSettings writes its values
        // to disk. If the window values were applied, the window would open at (100, 100) and not
        // fill the screen.
        QSettings settings;
        settings.setValue(QStringLiteral("version"), AppSettings::FormatVersion + 1);
        settings.setValue(QStringLiteral("window/maximized"), false);
        settings.setValue(QStringLiteral("window/geometry"), QRect(100, 100, 900, 700));
        settings.setValue(QStringLiteral("spelling/language"), QStringLiteral("en_US"));
    }
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Kept as raw bytes, so that even a rewrite with equal values in another order is noticed.
    const QByteArray before = file.readAll();
    file.close();
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("chosen.md"));
    QVERIFY(TestSupport::writeBytes(document, "# Chosen\n"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("newer version")));
    auto window = startWindow();
    QCOMPARE(window->geometry(), screenArea());
    AppSetupMenu *menu = setupMenuOf(*window);
    // The menu fills its spelling entries as it opens.
    emit menu->aboutToShow();
    if (act == QLatin1String("window")) {
        window->showMaxRestore();
    } else if (act == QLatin1String("spelling")) {
        // Entries are found by their visible text, so a renamed entry leaves this null and fails
        // the check below.
        QAction *check = nullptr;
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("Check Spelling"))
                check = action;
        }
        QVERIFY(check && check->isChecked());
        check->trigger();
        // The switch has to work in the running window even though it must not reach the file.
        QVERIFY(!splitterOf(*window)->markdownEditor()->spellChecker()->isEnabled());
    } else if (act == QLatin1String("language")) {
        const auto *languages
            = menu->findChild<QMenu *>(QStringLiteral("app_setup_menu_name_language_menu"));
        QAction *other = nullptr;
        for (QAction *action : languages->actions()) {
            if (action->data().toString() == QLatin1String("fr_FR"))
                other = action;
        }
        // The entry is there thanks to the dictionary written in initTestCase. It must be
        // unchecked, or choosing it would be no change.
        QVERIFY(other && !other->isChecked());
        other->trigger();
        QCOMPARE(splitterOf(*window)->markdownEditor()->spellChecker()->language(),
            QStringLiteral("fr_FR"));
    } else {
        const QStringList steps {QStringLiteral("open:") + document};
        // The answerer is in place before the dialog is asked for, since a modal dialog holds up
        // the call that opens it.
        ModalAnswerer answers(steps, folder.path());
        window->appProxy()->openFileSlots();
        QCOMPARE(answers.seen(), steps);
        QCOMPARE(window->appProxy()->fileInfo()->markdownPath(), document);
    }
    // Closing is one more occasion to save, so the comparison waits until it is over.
    window.reset();
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestSettings::geometryOffTheScreenIsRefused()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("window/maximized"), false);
        // The size is sensible; it is the corner at (5000, 5000) that lies off the screen. The
        // window is saved as not maximised, so the place it falls back to shows at once.
        settings.setValue(QStringLiteral("window/geometry"), QRect(5000, 5000, 900, 700));
        settings.setValue(QStringLiteral("view/mode"), 42);
    }
    auto window = startWindow();
    // Neither the saved size nor the screen area is used, but a fixed fallback place. The unknown
    // view mode 42 leaves the preview showing.
    QCOMPARE(window->geometry(), QRect(50, 50, 800, 600));
    QVERIFY(!splitterOf(*window)->widget(1)->isHidden());
}

void TestSettings::zoomComesBack()
{
    // The window is a temporary, destroyed at the semicolon, so it has closed before the next line
    // starts another.
    startWindow()->writingTools()->zoom()->setStep(3);
    auto window = startWindow();
    // Step 3 means a factor of 1.1 * 1.1 * 1.1 = 1.331, checked below on the web view itself.
    QCOMPARE(window->writingTools()->zoom()->step(), 3);
    auto *preview = window->findChild<QWebView *>(QStringLiteral("app_splitter_browser"));
    // The web view keeps its zoom in single precision.
    QVERIFY(qAbs(preview->zoomFactor() - 1.331) < 1e-6);
}

// Math is off at first; switched on it stays on, and the preview typesets.
void TestSettings::mathComesBack()
{
    const auto mathAction = [](AppUi &window) -> QAction * {
        const auto *bar
            = window.findChild<AppDockBar *>(QStringLiteral("app_window_name_dock_bar"));
        for (QAction *action : bar->setupMenu()->actions()) {
            if (action->text() == QLatin1String("Math"))
                return action;
        }
        return nullptr;
    };
    {
        auto window = startWindow();
        QAction *math = mathAction(*window);
        QVERIFY(math && math->isCheckable() && !math->isChecked());
        // Triggering a checkable action toggles it, hence the check before that it was off.
        math->trigger();
        QVERIFY(math->isChecked());
    }
    auto window = startWindow();
    QVERIFY(mathAction(*window)->isChecked());
    splitterOf(*window)->markdownEditor()->setPlainText(QStringLiteral("$x^2$"));
    window->appProxy()->waitForPreview();
    auto *preview = window->findChild<QWebView *>(QStringLiteral("app_splitter_browser"));
    // Polled, as typesetting may end after the preview has its text. The class is the one KaTeX
    // puts on its output.
    QTRY_VERIFY(!preview->page()->mainFrame()->findFirstElement(QStringLiteral(".katex")).isNull());
}

void TestSettings::recentFilesComeBack()
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.md"));
    const QString second = folder.filePath(QStringLiteral("second.md"));
    // The files have to exist, as they are opened below. Each QFile closes, and so writes out, at
    // the end of its turn.
    for (const QString &path : {first, second}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("# " + path.toUtf8());
    }
    {
        auto window = startWindow();
        QVERIFY(window->appProxy()->openPath(first));
        // A dropped file is opened as the recent entries are.
        window->appProxy()->dropMarkdownSlots(second);
        QCOMPARE(window->writingTools()->recentFiles()->files(), QStringList({second, first}));
    }
    auto window = startWindow();
    AppRecentFiles *recent = window->writingTools()->recentFiles();
    QCOMPARE(recent->files(), QStringList({second, first}));
    // The command menu belongs to the title bar, not to the window's children.
    auto *menu = window->findChild<AppDockBar *>(QStringLiteral("app_window_name_dock_bar"))
                     ->setupMenu()
                     ->findChild<QMenu *>(QStringLiteral("app_setup_menu_recent_menu"));
    QVERIFY(menu);
    QCOMPARE(menu->actions().at(0)->text(), second);
    QCOMPARE(menu->actions().at(1)->text(), first);
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("Clear Recent Files"));

    // Chosen, it opens and moves to the top.
    menu->actions().at(1)->trigger();
    QCOMPARE(window->appProxy()->fileInfo()->markdownPath(), first);
    // The menu follows the list: second is now at index 1, so the next trigger at that index picks
    // it and not first.
    QCOMPARE(recent->files(), QStringList({first, second}));

    // Gone, it leaves the list with a note; the document stays.
    QVERIFY(QFile::remove(second));
    menu->actions().at(1)->trigger();
    QCOMPARE(recent->files(), QStringList({first}));
    auto *statusBar = window->findChild<QStatusBar *>(QStringLiteral("app_window_name_status_bar"));
    QVERIFY(statusBar->currentMessage().contains(QStringLiteral("no longer exists")));
    QCOMPARE(window->appProxy()->fileInfo()->markdownPath(), first);
    // The note was about that moment; a document opened next ends it.
    QVERIFY(window->appProxy()->openPath(first));
    QVERIFY(!statusBar->currentMessage().contains(QStringLiteral("no longer exists")));

    menu->actions().last()->trigger();
    QVERIFY(recent->files().isEmpty());
    QVERIFY(!menu->actions().first()->isEnabled());
    window.reset();
    window = startWindow();
    QVERIFY(window->writingTools()->recentFiles()->files().isEmpty());
}

void TestSettings::recentFilesKeepTheNewestTen()
{
    auto window = startWindow();
    AppRecentFiles *recent = window->writingTools()->recentFiles();
    // Adds 0 to 11, of which 11 down to 2 remain, then 5 once more. That moves it up without a
    // second copy: 5, 11, 10, 9, 8, 7, 6, 4, 3, 2. Were it counted twice, 2 would have dropped off
    // the end.
    for (int i = 0; i < 12; ++i)
        recent->add(QStringLiteral("/notes/%1.md").arg(i));
    recent->add(QStringLiteral("/notes/5.md"));
    const QStringList files = recent->files();
    QCOMPARE(files.size(), 10);
    QCOMPARE(files.first(), QStringLiteral("/notes/5.md"));
    QCOMPARE(files.at(1), QStringLiteral("/notes/11.md"));
    QCOMPARE(files.last(), QStringLiteral("/notes/2.md"));
    QCOMPARE(files.count(QStringLiteral("/notes/5.md")), 1);
}

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
