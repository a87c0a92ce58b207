// Open, the file named at the start and drops, on real files in a temporary
// folder: what each does with unsaved work, what it refuses, and that it
// writes nothing of its own.
#include "modalanswerer.h"
#include "mount.h"
#include "testsupport.h"
#include "windowfixture.h"

#include "document/fileinfo.h"
#include "ui/app/appproxy.h"
#include "ui/editor/bppmarkdown.h"

#include <QStatusBar>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

#include <sys/stat.h>

class TestOpenCommands : public WindowFixture
{
    Q_OBJECT

private slots:
    void openReadOnly_data();
    void openReadOnly();
    void openPathAtStart_data();
    void openPathAtStart();
    void openAndDropSettleTheDocument_data();
    void openAndDropSettleTheDocument();
    void drops_data();
    void drops();
    void newAndCloseSettleTheDocument_data();
    void newAndCloseSettleTheDocument();
    void bytesNotUtf8AreShownAndNoted();
    void refusedFilesOpenNothing_data();
    void refusedFilesOpenNothing();
};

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
    QVERIFY(
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (mounted) {
        QString why;
        mounts.push_back(Mount::readOnlyBind(path(QStringLiteral("ro")), &why));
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
    QCOMPARE(disk(), files);
    QVERIFY(!(QFileInfo(path(name)).permissions()
        & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));

    // Nothing to save: Exit leaves at once.
    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    ModalAnswerer none({}, dir->path());
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);
    QCOMPARE(none.seen(), QStringList());
    QCOMPARE(exitAnswers(exits), QList<bool> {true});
}

// The file named on the command line, opened into the fresh window.
void TestOpenCommands::openPathAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("notice");

    QTest::newRow("readable file") << "doc/doc.md" << true << QString();
    QTest::newRow("missing file") << "doc/none.md" << false
                                  << "Cannot open none.md: No such file or directory";
    QTest::newRow("missing folder")
        << "gone/none.md" << false << "Cannot open none.md: No such file or directory";
    QTest::newRow("a folder") << "doc" << false << "Cannot open doc: Not a regular file";
    QTest::newRow("file used as a folder")
        << "doc/doc.md/x.md" << false << "Cannot open x.md: Not a directory";
}

void TestOpenCommands::openPathAtStart()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);

    write(QStringLiteral("doc/doc.md"), OtherText.toUtf8());
    showWindow();
    const QStringList files = disk();
    const QStringList steps = opens ? QStringList() : QStringList {QStringLiteral("notice:ok")};

    ModalAnswerer modals(steps, dir->path());
    QCOMPARE(window->appProxy()->openPath(path(name)), opens);
    QCOMPARE(modals.seen(), steps);
    // The program's own words, naming the file and the reason, and its
    // whole path below.
    QFETCH(QString, notice);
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

void TestOpenCommands::openAndDropSettleTheDocument_data()
{
    QTest::addColumn<Start>("start");
    // A shortcut or menu entry as run() takes it, or "drop".
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("opens");
    // A new document saved on the way, holding the typed text.
    QTest::addColumn<QString>("savedFirst");

    const QString open = QStringLiteral("open:other.md");

    QTest::newRow("Open, new empty document: no question")
        << Start::NewEmpty << "key:Ctrl+O" << QStringList {open} << true << "";
    QTest::newRow("Open, new text, No")
        << Start::NewText << "menu:Open" << QStringList {"question:no", open} << true << "";
    QTest::newRow("Open, new text, Yes: saved first")
        << Start::NewText << "key:Ctrl+O" << QStringList {"question:yes", "save:draft", open}
        << true << "draft.md";
    QTest::newRow("Open, new text, Yes, save cancelled")
        << Start::NewText << "menu:Open" << QStringList {"question:yes", "save:"} << false << "";
    QTest::newRow("Open, new text, Yes, save fails")
        << Start::NewText << "key:Ctrl+O"
        << QStringList {"question:yes", "save:missing/draft.md", "notice:ok"} << false << "";
    QTest::newRow("Open, new text, Cancel")
        << Start::NewText << "menu:Open" << QStringList {"question:cancel"} << false << "";
    QTest::newRow("Open, new text, question closed")
        << Start::NewText << "key:Ctrl+O" << QStringList {"question:close"} << false << "";
    QTest::newRow("Open, unchanged file: not rewritten")
        << Start::FileSaved << "key:Ctrl+O" << QStringList {open} << true << "";
    QTest::newRow("Open, dropped file left as it was: not rewritten")
        << Start::FileDropped << "menu:Open" << QStringList {open} << true << "";
    QTest::newRow("Open, changed file: written back over the other version when allowed")
        << Start::FileChanged << "menu:Open" << QStringList {"changed:yes", open} << true << "";
    QTest::newRow("Open, changed file, dialog cancelled: written back all the same")
        << Start::FileChanged << "key:Ctrl+O" << QStringList {"changed:yes", "open:"} << false
        << "";
    QTest::newRow("Open, changed file, the other version kept: stops")
        << Start::FileChanged << "menu:Open" << QStringList {"changed:no"} << false << "";
    QTest::newRow("Open, changed file that cannot be written back: stops")
        << Start::FileChangedFolderGone << "menu:Open" << QStringList {"notice:ok"} << false << "";

    QTest::newRow("drop, new text, No")
        << Start::NewText << "drop" << QStringList {"question:no"} << true << "";
    QTest::newRow("drop, new text, Yes: saved first")
        << Start::NewText << "drop" << QStringList {"question:yes", "save:draft"} << true
        << "draft.md";
    QTest::newRow("drop, new text, Yes, save cancelled")
        << Start::NewText << "drop" << QStringList {"question:yes", "save:"} << false << "";
    QTest::newRow("drop, new text, Escape")
        << Start::NewText << "drop" << QStringList {"question:escape"} << false << "";
    QTest::newRow("drop, unchanged file: not rewritten")
        << Start::FileSaved << "drop" << QStringList() << true << "";
    QTest::newRow("drop, dropped file left as it was: not rewritten")
        << Start::FileDropped << "drop" << QStringList() << true << "";
    QTest::newRow("drop, changed file: written back over the other version when allowed")
        << Start::FileChanged << "drop" << QStringList {"changed:yes"} << true << "";
    QTest::newRow("drop, changed file, the other version kept: stops")
        << Start::FileChanged << "drop" << QStringList {"changed:no"} << false << "";
    QTest::newRow("drop, changed file that cannot be written back: stops")
        << Start::FileChangedFolderGone << "drop" << QStringList {"notice:ok"} << false << "";
}

void TestOpenCommands::openAndDropSettleTheDocument()
{
    QFETCH(Start, start);
    QFETCH(QString, command);
    QFETCH(QStringList, steps);
    QFETCH(bool, opens);
    QFETCH(QString, savedFirst);

    write(QStringLiteral("other.md"), OtherText.toUtf8());
    prepare(start);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QString doc = path(QStringLiteral("doc/doc.md"));
    // Another program changes the document's file behind the editor's back.
    if (start == Start::FileSaved || start == Start::FileDropped || start == Start::FileChanged)
        write(QStringLiteral("doc/doc.md"), BehindTheBack);
    const QString text = editor()->toPlainText();
    QStringList state = recordState();
    const QString shownTitle = title();

    ModalAnswerer modals(steps, dir->path());
    const bool byDrop = command == QLatin1String("drop");
    const bool keptOther = steps.contains(QStringLiteral("changed:no"));
    if (byDrop)
        dropOn(Pane::Editor, {QUrl::fromLocalFile(path(QStringLiteral("other.md")))});
    else
        run(command);
    QCOMPARE(modals.seen(), steps);

    if (opens) {
        const QString other = path(QStringLiteral("other.md"));
        QCOMPARE(editor()->toPlainText(), OtherText);
        QCOMPARE(editor()->toPlainText(), OtherText);
        QCOMPARE(record()->markdownPath(), other);
        // Opened or dropped, the file's text counts as saved.
        QVERIFY(record()->isSaved());
        QCOMPARE(title(), titleOf(other));
        QVERIFY2(
            previewText().contains(QLatin1String("From elsewhere.")), qPrintable(previewText()));
    } else {
        QCOMPARE(editor()->toPlainText(), text);
        // A changed document that was written back counts as saved from then
        // on, and its title drops the mark.
        if (start == Start::FileChanged && !keptOther) {
            state.last() = QStringLiteral("saved");
            QCOMPARE(title(), titleOf(doc));
        } else {
            QCOMPARE(title(), shownTitle);
        }
        QCOMPARE(recordState(), state);
    }

    switch (start) {
    case Start::FileSaved:
    case Start::FileDropped:
        QCOMPARE(TestSupport::readBytes(doc), BehindTheBack);
        break;
    case Start::FileChanged:
        QCOMPARE(TestSupport::readBytes(doc), keptOther ? BehindTheBack : TypedText.toUtf8());
        break;
    case Start::FileChangedFolderGone:
        QVERIFY(!QFileInfo::exists(QFileInfo(doc).absolutePath()));
        break;
    default:
        break;
    }
    if (!savedFirst.isEmpty())
        QCOMPARE(TestSupport::readBytes(path(savedFirst)), TypedText.toUtf8());
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("other.md"))), OtherText.toUtf8());
}

void TestOpenCommands::drops_data()
{
    QTest::addColumn<Pane>("pane");
    // Names inside the test folder, or whole URLs.
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("opens");

    const QStringList three {"first.md", "second.md", "third.markdown"};
    const QStringList link {"http://example.com/readme.md"};

    QTest::newRow("three files on the editor: the first opens")
        << Pane::Editor << three << QStringList() << "first.md";
    QTest::newRow("three files on the preview: the first opens")
        << Pane::Preview << three << QStringList() << "first.md";
    QTest::newRow("any extension opens")
        << Pane::Preview << QStringList {"notes.txt"} << QStringList() << "notes.txt";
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
    for (const QString &name : dropped)
        urls << (name.contains(QLatin1String("://")) ? QUrl(name)
                                                     : QUrl::fromLocalFile(path(name)));
    {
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
    write(QStringLiteral("doc.md"), "caf\xC3\xA9 caf\xC3\xA9 caf\xE9\n");
    showWindow();
    openDocument(QStringLiteral("doc.md"));
    QCOMPARE(part<QStatusBar>("app_window_name_status_bar")->currentMessage(),
        QStringLiteral("1 bytes are not UTF-8: they show as \uFFFD and are saved unchanged"));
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

    const QByteArray binary("\x7F"
                            "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\xFF",
        21);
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
    QCOMPARE(::lstat(QFile::encodeName(path(QStringLiteral("x.md"))).constData(), &info), 0);
    if (kind == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(info.st_mode));
    else
        QCOMPARE(TestSupport::readBytes(path(QStringLiteral("x.md"))), binary);
}

// New and Close leave an empty document without a file, after the same
// questions as Open.
void TestOpenCommands::newAndCloseSettleTheDocument_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("replaced");

    QTest::newRow("New, saved file") << Start::FileSaved << "key:Ctrl+N" << QStringList() << true;
    QTest::newRow("New, new text, No")
        << Start::NewText << "menu:New" << QStringList {"question:no"} << true;
    QTest::newRow("New, new text, Cancel")
        << Start::NewText << "key:Ctrl+N" << QStringList {"question:cancel"} << false;
    QTest::newRow("Close, changed file: written back")
        << Start::FileChanged << "key:Ctrl+W" << QStringList() << true;
    QTest::newRow("Close, saved file") << Start::FileSaved << "menu:Close" << QStringList() << true;
}

void TestOpenCommands::newAndCloseSettleTheDocument()
{
    QFETCH(Start, start);
    QFETCH(QString, command);
    QFETCH(QStringList, steps);
    QFETCH(bool, replaced);

    prepare(start);
    showWindow();
    const QString before = editor()->toPlainText();
    runAnswering(command, steps);
    if (!replaced) {
        QCOMPARE(editor()->toPlainText(), before);
        return;
    }
    QCOMPARE(editor()->toPlainText(), QString());
    QCOMPARE(record()->markdownPath(), QString());
    QCOMPARE(title(), Untitled);
    if (start == Start::FileChanged)
        QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/doc.md"))), TypedText.toUtf8());
    // The new document is as a fresh start's: nothing to ask about.
    QVERIFY(!editor()->document()->isModified());
}

QTEST_MAIN(TestOpenCommands)
#include "tst_opencommands.moc"
