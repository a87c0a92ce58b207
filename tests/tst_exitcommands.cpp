// The ways out of the program and their save question: each answer, each
// way of closing, and the whole way from typing to the end.
#include "modalanswerer.h"
#include "testsupport.h"
#include "windowfixture.h"

#include "document/fileinfo.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsetupmenu.h"
#include "ui/editor/bppmarkdown.h"

#include <QElapsedTimer>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

namespace {

enum class Way
{
    CloseButton,
    MenuExit,
    Shortcut,
    QuitShortcut,
    WindowSystem
};

} // namespace

// Needed for Way to be used as a data column and fetched again; like all uses of this macro it
// stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Way)

class TestExitCommands : public WindowFixture
{
    Q_OBJECT

private slots:
    void exitTable_data();
    void exitTable();
    void everyWayOfClosingAsks_data();
    void everyWayOfClosingAsks();
    void typeSaveChangeExit();
};

// Each row gives a starting state, the modal windows expected in order with the answer to each,
// and the values exitSignals must then carry. One true means the program ends and one false that
// it stays; an empty list means no signal at all, which is how a question closed without a choice
// differs from Cancel.
void TestExitCommands::exitTable_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("answers");
    // What the document's file holds afterwards: the typed text or the text
    // it had; a new document's file, when one is saved.
    QTest::addColumn<bool>("typedOnDisk");
    QTest::addColumn<QString>("savedNew");

    const QList<bool> quit {true};
    const QList<bool> stay {false};

    QTest::newRow("changed file, Yes: saved, ends")
        << Start::FileChanged << QStringList {"question:yes"} << quit << true << "";
    QTest::newRow("changed file, No: ends unsaved")
        << Start::FileChanged << QStringList {"question:no"} << quit << false << "";
    QTest::newRow("changed file, Cancel: stays")
        << Start::FileChanged << QStringList {"question:cancel"} << stay << false << "";
    QTest::newRow("changed file, question closed: no answer")
        << Start::FileChanged << QStringList {"question:close"} << QList<bool>() << false << "";
    QTest::newRow("changed file, Escape: no answer")
        << Start::FileChanged << QStringList {"question:escape"} << QList<bool>() << false << "";
    // Yes alone does not end the program: the save fails, a notice follows, and the exit is called
    // off so the text is not lost.
    QTest::newRow("changed file, Yes, save fails: stays")
        << Start::FileChangedFolderGone << QStringList {"question:yes", "notice:ok"} << stay
        << false << "";
    QTest::newRow("saved file: ends unasked")
        << Start::FileSaved << QStringList() << quit << false << "";
    QTest::newRow("new empty document: ends unasked")
        << Start::NewEmpty << QStringList() << quit << false << "";
    // The name is given without a suffix and the saved file is draft.md, so the row also covers
    // the added extension.
    QTest::newRow("new text, Yes: saved through the dialog, ends")
        << Start::NewText << QStringList {"question:yes", "save:draft"} << quit << false
        << "draft.md";
    // Nothing follows "save:", which leaves the dialog without a file, so the exit is dropped as
    // with Cancel.
    QTest::newRow("new text, Yes, dialog cancelled: stays")
        << Start::NewText << QStringList {"question:yes", "save:"} << stay << false << "";
    // The chosen path lies in a folder that does not exist, so the write fails after the dialog
    // was accepted.
    QTest::newRow("new text, Yes, save fails: stays")
        << Start::NewText << QStringList {"question:yes", "save:missing/draft.md", "notice:ok"}
        << stay << false << "";
    QTest::newRow("new text, No: ends unsaved")
        << Start::NewText << QStringList {"question:no"} << quit << false << "";
    QTest::newRow("new text, Cancel: stays")
        << Start::NewText << QStringList {"question:cancel"} << stay << false << "";
    QTest::newRow("new text, question closed: no answer")
        << Start::NewText << QStringList {"question:close"} << QList<bool>() << false << "";
}

void TestExitCommands::exitTable()
{
    QFETCH(Start, start);
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, typedOnDisk);
    QFETCH(QString, savedNew);

    prepare(start);
    // A failed check inside a helper returns only from that helper, so the test has to ask before
    // going on with a half-prepared window.
    if (QTest::currentTestFailed())
        return;
    // Text, title and files are recorded before the exit, as the state that must survive wherever
    // the row expects no save.
    const QString text = editor()->toPlainText();
    const QString shownTitle = title();
    const QStringList files = disk();

    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    // Set up before the loop starts, because the exit command does not return while its question
    // is open and something must already be there to answer it.
    ModalAnswerer modals(steps, dir->path());
    const int code = runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); });
    // Equality checks both ways: a question that never came and one too many both fail, and so
    // does a wrong order.
    QCOMPARE(modals.seen(), steps);
    QCOMPARE(exitAnswers(exits), answers);
    // The loop ends with code 0 only for a single true; a false or no answer must leave the
    // program running.
    QCOMPARE(code, answers == QList<bool> {true} ? 0 : StillRunning);

    QCOMPARE(editor()->toPlainText(), text);
    // A save on the way out shows in the title like any other.
    if (typedOnDisk)
        QCOMPARE(title(), titleOf(path(QStringLiteral("doc/doc.md"))));
    else if (!savedNew.isEmpty())
        QCOMPARE(title(), titleOf(path(savedNew)));
    else
        QCOMPARE(title(), shownTitle);
    // Only these two starts have a document file to read back. A changed file that was not saved
    // must still hold its old text.
    if (start == Start::FileSaved || start == Start::FileChanged) {
        QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/doc.md"))),
            (typedOnDisk ? TypedText : DocText).toUtf8());
    }
    if (!savedNew.isEmpty()) {
        QCOMPARE(TestSupport::readBytes(path(savedNew)), TypedText.toUtf8());
        // After saving a new document, the file record must point at the new file as well.
        QCOMPARE(record()->markdownPath(), path(savedNew));
    }
    // The files a row may change are checked above and left out here; the rest must match the list
    // from before, so a failed or refused save leaves no stray file.
    const QStringList changed {QStringLiteral("doc/doc.md"), savedNew};
    QCOMPARE(without(disk(), changed), without(files, changed));
}

void TestExitCommands::everyWayOfClosingAsks_data()
{
    QTest::addColumn<Way>("way");

    QTest::newRow("title bar close button") << Way::CloseButton;
    QTest::newRow("menu Exit") << Way::MenuExit;
    QTest::newRow("Ctrl+Alt+X") << Way::Shortcut;
    QTest::newRow("Ctrl+Q") << Way::QuitShortcut;
    QTest::newRow("close request of the window system") << Way::WindowSystem;
}

void TestExitCommands::everyWayOfClosingAsks()
{
    QFETCH(Way, way);

    prepare(Start::FileChanged);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    // Called once per round, so the same way of closing is tried with Cancel and then with No.
    auto close = [this, way]() {
        switch (way) {
        case Way::CloseButton:
            QTest::mouseClick(part<QToolButton>("app_dock_bar_name_close_button"), Qt::LeftButton);
            break;
        case Way::MenuExit:
            run(QStringLiteral("menu:Exit"));
            break;
        case Way::Shortcut:
            run(QStringLiteral("key:Ctrl+Alt+X"));
            break;
        case Way::QuitShortcut:
            run(QStringLiteral("key:Ctrl+Q"));
            break;
        case Way::WindowSystem:
            // The window refuses the close itself; the controller decides.
            QVERIFY(!window->windowHandle()->close());
            break;
        }
    };

    // One spy covers both rounds, so its answers add up: first {false}, then {false, true}.
    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    {
        // The inner block ends this answerer before the next one is created, so two scripts are
        // never waiting for the same question.
        ModalAnswerer modals({QStringLiteral("question:cancel")}, dir->path());
        QCOMPARE(runInMainLoop(close), StillRunning);
        QCOMPARE(modals.seen(), QStringList {"question:cancel"});
    }
    QCOMPARE(exitAnswers(exits), QList<bool> {false});
    QVERIFY(window->isVisible());
    QCOMPARE(editor()->toPlainText(), TypedText);

    ModalAnswerer modals({QStringLiteral("question:no")}, dir->path());
    // The second attempt also shows that a cancelled exit leaves the window able to ask again.
    QCOMPARE(runInMainLoop(close), 0);
    QCOMPARE(modals.seen(), QStringList {"question:no"});
    QCOMPARE(exitAnswers(exits), (QList<bool> {false, true}));
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/doc.md"))), DocText.toUtf8());
}

// The whole way through the shown window: typing, Save through the menu
// opened with the mouse and the Save dialog, more typing, Ctrl+Alt+X
// answered Yes, and the program ends.
void TestExitCommands::typeSaveChangeExit()
{
    showWindow();
    // The click gives the editor the keyboard focus before typing.
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton);
    const QString first = QStringLiteral("# Journal\n\nA naïve entry, 中文 too.");
    type(first);
    // A new document shows no asterisk even with text in it; the asterisk appears further down,
    // once the document has a file.
    QCOMPARE(title(), Untitled);

    // The menu runs its own loop while it is open.
    auto *button = part<QToolButton>("app_dock_bar_name_setup_button");
    // The click on the button returns only after the menu closes, so the choice has to come from a
    // timer running inside the menu's loop.
    QTimer picker;
    QElapsedTimer waited;
    waited.start();
    connect(&picker, &QTimer::timeout, this, [&]() {
        AppSetupMenu *setup = menu();
        // Until the menu shows, the timer simply tries again every 20 ms, and it gives up after 5
        // seconds.
        if (!setup->isVisible()) {
            if (waited.hasExpired(5000))
                picker.stop();
            return;
        }
        // Stopped before the click on Save, which opens a dialog; a timer still running could fire
        // again while that is up.
        picker.stop();
        for (QAction *action : setup->actions()) {
            if (action->text() == QLatin1String("Save"))
                QTest::mouseClick(
                    setup, Qt::LeftButton, Qt::NoModifier, setup->actionGeometry(action).center());
        }
        // If no action was chosen the menu would stay open and hold up the test; closing it lets
        // the checks below report the failure.
        if (setup->isVisible())
            setup->close();
    });
    picker.start(20);
    const QStringList saveSteps {QStringLiteral("save:journal")};
    {
        ModalAnswerer modals(saveSteps, dir->path());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!menu()->isVisible());
        // Without this check, a Save entry that was never found would show only later as a missing
        // file.
        QCOMPARE(modals.seen(), saveSteps);
    }
    const QString file = path(QStringLiteral("journal.md"));
    QCOMPARE(TestSupport::readBytes(file), first.toUtf8());
    QCOMPARE(title(), titleOf(file));

    // Moves to the end so that the second entry follows the first, as the final comparison
    // expects.
    editor()->moveCursor(QTextCursor::End);
    type(QStringLiteral("\n\nSecond entry."));
    QCOMPARE(title(), QStringLiteral("*") + titleOf(file));

    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    ModalAnswerer modals({QStringLiteral("question:yes")}, dir->path());
    QCOMPARE(runInMainLoop([this]() { press(QStringLiteral("Ctrl+Alt+X")); }), 0);
    QCOMPARE(modals.seen(), QStringList {"question:yes"});
    QCOMPARE(exitAnswers(exits), QList<bool> {true});
    QCOMPARE(TestSupport::readBytes(file), (first + QStringLiteral("\n\nSecond entry.")).toUtf8());
    // Hidden files are listed too, so a temporary or backup file left by either save would be
    // found.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"journal.md"});
}

// Starts the full widget application; the window, its menu and its dialogs cannot exist without
// one.
QTEST_MAIN(TestExitCommands)
#include "tst_exitcommands.moc"
