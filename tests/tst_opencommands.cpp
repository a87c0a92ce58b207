// Open, the file named at the start and drops, on real files in a temporary
// folder: what each does with unsaved work, what it refuses, and that it
// writes nothing of its own.
#include "modalanswerer.h"
#include "mount.h"
#include "testsupport.h"
#include "windowfixture.h"

#include "document/fileinfo.h"
#include "ui/app/appproxy.h"
#include "ui/app/documenttabs.h"
#include "ui/editor/bppmarkdown.h"

#include <QStatusBar>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

#include <sys/stat.h>

// Drives a real window with shortcuts, menu entries, drops and a path given at start, then
// compares editor, record, title and disk with what was there before. The tests share the window,
// the temporary folder and the list of mounts inherited from the fixture. Files are written first,
// then the window is shown, then the snapshots are taken, so that a difference found later comes
// from the command alone. A ModalAnswerer set up before the command holds the expected dialogs,
// and its record of dialogs seen is compared with that list. The _data functions supply the rows
// their tests fetch.
class TestOpenCommands : public WindowFixture
{
    Q_OBJECT

private slots:
    void openReadOnly_data();
    void openReadOnly();
    void openPathAtStart_data();
    void openPathAtStart();
    void openAndDropKeepTheDocument_data();
    void openAndDropKeepTheDocument();
    void drops_data();
    void drops();
    void newAndCloseSettleTheDocument_data();
    void newAndCloseSettleTheDocument();
    void bytesNotUtf8AreShownAndNoted();
    void refusedFilesOpenNothing_data();
    void refusedFilesOpenNothing();
};

// Both rows open a file without write bits; the second also puts its folder under a read-only
// mount.
void TestOpenCommands::openReadOnly_data()
{
    QTest::addColumn<bool>("mounted");

    QTest::newRow("without write permission") << false;
    QTest::newRow("on a read-only mount") << true;
}

void TestOpenCommands::openReadOnly()
{
    QFETCH(bool, mounted);

    const QString name = QStringLiteral("ro/doc.md");
    write(name, OtherText.toUtf8());
    // Taken away before the mount is made, since permissions cannot be changed on a file system
    // mounted read-only.
    QVERIFY(
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (mounted) {
        QString why;
        // Stored in the fixture's list, which outlives this block, so that the mount is still
        // there when the file is opened below.
        mounts.push_back(Mount::readOnlyBind(path(QStringLiteral("ro")), &why));
        // Without the mount this row would only repeat the first one, so it is skipped with the
        // reason rather than passed or failed.
        if (!mounts.back())
            QSKIP(qPrintable(why));
    }
    showWindow();
    const QStringList files = disk();

    runAnswering(QStringLiteral("key:Ctrl+O"), {QStringLiteral("open:") + name});
    QCOMPARE(editor()->toPlainText(), OtherText);
    QCOMPARE(record()->markdownPath(), path(name));
    QVERIFY(record()->isSaved());
    // Opened counts as saved, and the title says so.
    QCOMPARE(title(), titleOf(path(name)));
    QCOMPARE(titleTip(), path(name));
    QVERIFY2(previewText().contains(QLatin1String("From elsewhere.")), qPrintable(previewText()));
    // Compared with the list taken just before Ctrl+O, so the setup's own writes do not count.
    QCOMPARE(disk(), files);
    QVERIFY(!(QFileInfo(path(name)).permissions()
        & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));

    // Nothing to save: Exit leaves at once.
    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    // An empty list of answers: a question about unsaved work would turn up in seen() and fail the
    // comparison below.
    ModalAnswerer none({}, dir->path());
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);
    QCOMPARE(none.seen(), QStringList());
    // One exit signal carrying true. A refused first try or a second signal would give a longer or
    // different list.
    QCOMPARE(exitAnswers(exits), QList<bool> {true});
}

// The file named on the command line, opened into the fresh window.
void TestOpenCommands::openPathAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("notice");

    QTest::newRow("readable file") << "doc/doc.md" << true << QString();
    // The reason is the system's text for the path, so a missing file and a missing folder read
    // the same, while a file used as a folder gives a text of its own.
    QTest::newRow("missing file") << "doc/none.md" << false
                                  << "Cannot open none.md: No such file or directory";
    QTest::newRow("missing folder")
        << "gone/none.md" << false << "Cannot open none.md: No such file or directory";
    // A folder does exist, so its reason names the kind of thing it is instead of a system error.
    QTest::newRow("a folder") << "doc" << false << "Cannot open doc: Not a regular file";
    QTest::newRow("file used as a folder")
        << "doc/doc.md/x.md" << false << "Cannot open x.md: Not a directory";
}

// Calls openPath() directly on the shown, still empty window. A refused path must leave that empty
// document in place, and an accepted one must take it over without a dialog.
void TestOpenCommands::openPathAtStart()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);

    write(QStringLiteral("doc/doc.md"), OtherText.toUtf8());
    showWindow();
    const QStringList files = disk();
    // Serves both as the script of answers and as the expected record: no dialog for a file that
    // opens, one notice closed with OK for a file that does not.
    const QStringList steps = opens ? QStringList() : QStringList {QStringLiteral("notice:ok")};

    // Has to exist before openPath() runs, because a modal notice would otherwise wait for a click
    // that nobody makes.
    ModalAnswerer modals(steps, dir->path());
    QCOMPARE(window->appProxy()->openPath(path(name)), opens);
    QCOMPARE(modals.seen(), steps);
    // The program's own words, naming the file and the reason, and its
    // whole path below.
    QFETCH(QString, notice);
    // For doc/none.md this is the full path, a line feed, and then "Cannot open none.md: No such
    // file or directory".
    QCOMPARE(modals.noticeDetails(),
        opens ? QStringList() : QStringList {path(name) + QLatin1Char('\n') + notice});

    QCOMPARE(editor()->toPlainText(), opens ? OtherText : QString());
    QCOMPARE(record()->markdownPath(), opens ? path(name) : QString());
    // Nothing typed yet: no unsaved mark.
    QCOMPARE(title(), opens ? titleOf(path(name)) : QStringLiteral("Untitled - Nodrel"));
    QCOMPARE(window->windowTitle(), title());
    if (opens) {
        QVERIFY(record()->isSaved());
        QVERIFY2(
            previewText().contains(QLatin1String("From elsewhere.")), qPrintable(previewText()));
    }
    // Nothing is created, not even for a name that does not exist.
    QCOMPARE(disk(), files);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("gone"))));
}

// Crosses six starting states with two ways of opening, which gives twelve rows such as "Open, new
// text" and "drop, new text".
void TestOpenCommands::openAndDropKeepTheDocument_data()
{
    QTest::addColumn<Start>("start");
    // A shortcut or menu entry as run() takes it, or "drop".
    QTest::addColumn<QString>("command");

    const QList<QPair<const char *, Start>> starts = {{"new empty document", Start::NewEmpty},
        {"new text", Start::NewText}, {"unchanged file", Start::FileSaved},
        {"dropped file", Start::FileDropped}, {"changed file", Start::FileChanged},
        {"changed file whose folder is gone", Start::FileChangedFolderGone}};
    for (const auto &start : starts) {
        QTest::addRow("Open, %s", start.first) << start.second << "key:Ctrl+O";
        QTest::addRow("drop, %s", start.first) << start.second << "drop";
    }
}

// Another file opens beside the document, which stays as it was, unasked
// and unwritten; only an untouched new document gives its place up.
void TestOpenCommands::openAndDropKeepTheDocument()
{
    QFETCH(Start, start);
    QFETCH(QString, command);

    write(QStringLiteral("other.md"), OtherText.toUtf8());
    prepare(start);
    showWindow();
    // A failed check inside a helper returns from that helper only, so the test has to ask for
    // itself before going on.
    if (QTest::currentTestFailed())
        return;
    const QString doc = path(QStringLiteral("doc/doc.md"));
    const QStringList files = disk();
    // Record and title as they are before the other file comes in; the end of the test returns to
    // the first tab and expects the same again.
    const QStringList state = recordState();
    const QString shownTitle = title();

    const bool byDrop = command == QLatin1String("drop");
    // A drop names its file itself, so a file dialog appears for Open only.
    const QStringList steps = byDrop ? QStringList() : QStringList {"open:other.md"};
    ModalAnswerer modals(steps, dir->path());
    if (byDrop)
        dropOn(Pane::Editor, {QUrl::fromLocalFile(path(QStringLiteral("other.md")))});
    else
        run(command);
    QCOMPARE(modals.seen(), steps);

    const QString other = path(QStringLiteral("other.md"));
    QCOMPARE(editor()->toPlainText(), OtherText);
    QCOMPARE(record()->markdownPath(), other);
    QVERIFY(record()->isSaved());
    QCOMPARE(title(), titleOf(other));
    QVERIFY2(previewText().contains(QLatin1String("From elsewhere.")), qPrintable(previewText()));
    DocumentTabs *tabs = window->appProxy()->documentTabs();
    // The untouched new document is replaced and leaves one tab; the other starting states keep
    // theirs and gain a second.
    QCOMPARE(tabs->count(), start == Start::NewEmpty ? 1 : 2);
    QCOMPARE(disk(), files);
    if (start == Start::NewEmpty)
        return;

    // The document from the start keeps the first place, and the opened file went in behind it.
    tabs->switchTo(0);
    QCOMPARE(recordState(), state);
    QCOMPARE(title(), shownTitle);
}

// An empty "opens" means that the shown document must stay as it was; "steps" lists the notices
// expected on the way.
void TestOpenCommands::drops_data()
{
    QTest::addColumn<Pane>("pane");
    // Names inside the test folder, or whole URLs.
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("opens");

    const QStringList three {"first.md", "second.md", "third.markdown"};
    const QStringList link {"http://example.com/readme.md"};

    QTest::newRow("three files on the editor: each in a tab, the last shown")
        << Pane::Editor << three << QStringList() << "third.markdown";
    QTest::newRow("three files on the preview: each in a tab, the last shown")
        << Pane::Preview << three << QStringList() << "third.markdown";
    QTest::newRow("any extension opens")
        << Pane::Preview << QStringList {"notes.txt"} << QStringList() << "notes.txt";
    // The file that Start::FileSaved already has in the window, so its text and path stay the same
    // after the drop.
    QTest::newRow("the open document itself")
        << Pane::Editor << QStringList {"doc/doc.md"} << QStringList() << "doc/doc.md";
    QTest::newRow("web link on the editor: ignored") << Pane::Editor << link << QStringList() << "";
    QTest::newRow("web link on the preview: ignored")
        << Pane::Preview << link << QStringList() << "";
    QTest::newRow("a folder: the notice")
        << Pane::Editor << QStringList {"folder"} << QStringList {"notice:ok"} << "";
    QTest::newRow("a missing file: the notice, nothing created")
        << Pane::Preview << QStringList {"missing.md"} << QStringList {"notice:ok"} << "";
}

// Starts from a saved file in the window and drops the row's files on one pane. Afterwards either
// the old document is unchanged, or the last dropped file is shown, counts as saved and lets Exit
// pass without a question.
void TestOpenCommands::drops()
{
    QFETCH(Pane, pane);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, steps);
    QFETCH(QString, opens);

    write(QStringLiteral("first.md"), "# First\n");
    write(QStringLiteral("second.md"), "# Second\n");
    write(QStringLiteral("third.markdown"), "# Third\n");
    write(QStringLiteral("notes.txt"), "Plain notes\n");
    QVERIFY(QDir().mkpath(path(QStringLiteral("folder"))));
    prepare(Start::FileSaved);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QStringList files = disk();
    const QStringList state = recordState();
    const QString shownTitle = title();

    QList<QUrl> urls;
    // "first.md" becomes a file URL inside the test folder, while a name containing "://" is
    // passed on as it stands.
    for (const QString &name : dropped)
        urls << (name.contains(QLatin1String("://")) ? QUrl(name)
                                                     : QUrl::fromLocalFile(path(name)));
    {
        // Lives in its own block so that it is gone before the empty answerer for Exit takes over.
        ModalAnswerer modals(steps, dir->path());
        dropOn(pane, urls);
        QCOMPARE(modals.seen(), steps);
    }
    QCOMPARE(disk(), files);

    if (opens.isEmpty()) {
        QCOMPARE(recordState(), state);
        QCOMPARE(editor()->toPlainText(), DocText);
        QCOMPARE(title(), shownTitle);
        return;
    }
    // Read from disk rather than written out here, so one comparison serves every row that opens a
    // file.
    const QString content = QString::fromUtf8(TestSupport::readBytes(path(opens)));
    QCOMPARE(editor()->toPlainText(), content);
    QCOMPARE(record()->markdownPath(), path(opens));
    // An untouched dropped document is saved as it is: no mark, and Exit
    // neither asks nor writes.
    QVERIFY(record()->isSaved());
    QCOMPARE(title(), titleOf(path(opens)));
    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    ModalAnswerer none({}, dir->path());
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);
    QCOMPARE(none.seen(), QStringList());
    QCOMPARE(exitAnswers(exits), QList<bool> {true});
    QCOMPARE(disk(), files);
}

void TestOpenCommands::bytesNotUtf8AreShownAndNoted()
{
    // C3 A9 is a whole UTF-8 sequence, but E9 needs two more bytes and a line feed follows, so
    // exactly one byte is counted as not UTF-8.
    write(QStringLiteral("doc.md"), "caf\xC3\xA9 caf\xC3\xA9 caf\xE9\n");
    showWindow();
    openDocument(QStringLiteral("doc.md"));
    QCOMPARE(part<QStatusBar>("app_window_name_status_bar")->currentMessage(),
        QStringLiteral("1 bytes are not UTF-8: they show as \uFFFD and are saved unchanged"));
    // The stray byte is kept in the text as 0xDC00 + 0xE9 = 0xDCE9, a lone surrogate that no valid
    // UTF-8 produces, so it stays distinct from a real é.
    QCOMPARE(editor()->toPlainText(),
        QStringLiteral("caf\u00e9 caf\u00e9 caf") + QChar(0xDCE9) + QLatin1Char('\n'));
    window->appProxy()->waitForPreview();
    QTRY_VERIFY(browser()->page()->mainFrame()->toPlainText().contains(
        QStringLiteral("caf\u00e9 caf\u00e9 caf\uFFFD")));
}

void TestOpenCommands::refusedFilesOpenNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("named pipe") << "fifo"
                                << "Not a regular file";
    QTest::newRow("binary file named .md") << "binary"
                                           << "Not a text file";
}

// Dropped with nobody writing to the pipe: a read would wait forever.
void TestOpenCommands::refusedFilesOpenNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    // The literal is split after \x7F because the E that follows is a hex digit and would be read
    // into the escape. The length of 21 is given because the text contains zero bytes, at which a
    // plain C string would end.
    const QByteArray binary("\x7F"
                            "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\xFF",
        21);
    // Both kinds get the same .md name, so the refusal has to come from what the file is and not
    // from its extension.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("x.md"))).constData(), 0644), 0);
    else
        write(QStringLiteral("x.md"), binary);
    prepare(Start::FileSaved);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QStringList state = recordState();

    ModalAnswerer modals({QStringLiteral("notice:ok")}, dir->path());
    dropOn(Pane::Editor, {QUrl::fromLocalFile(path(QStringLiteral("x.md")))});
    QCOMPARE(modals.seen(), QStringList {"notice:ok"});
    QCOMPARE(modals.noticeDetails(),
        QStringList {
            path(QStringLiteral("x.md")) + QStringLiteral("\nCannot open x.md: ") + reason});
    QCOMPARE(recordState(), state);
    QCOMPARE(editor()->toPlainText(), DocText);

    // Nothing is written to it, not even on the way out.
    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);
    struct stat info;
    // Asks for the file's type without opening it, since opening a pipe for reading would wait for
    // a writer. A regular file written over the pipe would fail the check below.
    QCOMPARE(::lstat(QFile::encodeName(path(QStringLiteral("x.md"))).constData(), &info), 0);
    if (kind == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(info.st_mode));
    else
        QCOMPARE(TestSupport::readBytes(path(QStringLiteral("x.md"))), binary);
}

// New opens an empty document beside the others; Close of the only one
// leaves an empty document in its place, after the same questions as Exit.
void TestOpenCommands::newAndCloseSettleTheDocument_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    // True where an empty document is shown afterwards, be it in a new tab after New or in the old
    // one's place after Close.
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<int>("tabs");

    QTest::newRow("New, saved file: a tab beside it")
        << Start::FileSaved << "key:Ctrl+N" << QStringList() << true << 2;
    QTest::newRow("New, new text: a tab beside it, nothing asked")
        << Start::NewText << "menu:New" << QStringList() << true << 2;
    QTest::newRow("Close, new text, No")
        << Start::NewText << "key:Ctrl+W" << QStringList {"question:no"} << true << 1;
    QTest::newRow("Close, new text, Cancel")
        << Start::NewText << "key:Ctrl+W" << QStringList {"question:cancel"} << false << 1;
    QTest::newRow("Close, changed file, Yes: written back")
        << Start::FileChanged << "key:Ctrl+W" << QStringList {"question:yes"} << true << 1;
    QTest::newRow("Close, saved file")
        << Start::FileSaved << "menu:Close" << QStringList() << true << 1;
}

void TestOpenCommands::newAndCloseSettleTheDocument()
{
    QFETCH(Start, start);
    QFETCH(QString, command);
    QFETCH(QStringList, steps);
    QFETCH(bool, replaced);
    QFETCH(int, tabs);

    prepare(start);
    showWindow();
    const QString before = editor()->toPlainText();
    runAnswering(command, steps);
    QCOMPARE(window->appProxy()->documentTabs()->count(), tabs);
    // Cancel keeps the text, so the checks for an empty document below do not apply.
    if (!replaced) {
        QCOMPARE(editor()->toPlainText(), before);
        return;
    }
    QCOMPARE(editor()->toPlainText(), QString());
    QCOMPARE(record()->markdownPath(), QString());
    QCOMPARE(title(), Untitled);
    // The row that starts from a changed file answers Yes, so the typed text must have reached the
    // disk before the document went.
    if (start == Start::FileChanged)
        QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/doc.md"))), TypedText.toUtf8());
    // The new document is as a fresh start's: nothing to ask about.
    QVERIFY(!editor()->document()->isModified());
}

QTEST_MAIN(TestOpenCommands)
#include "tst_opencommands.moc"
