// Save, Save As and Save To Html on real files in a temporary folder, with
// the real dialogs answered as a user would answer them: the files they
// write, the format they keep, and failures that change nothing.
#include "modalanswerer.h"
#include "mount.h"
#include "testsupport.h"
#include "windowfixture.h"

#include "document/fileinfo.h"
#include "ui/app/appproxy.h"
#include "ui/editor/bppmarkdown.h"

#include <QStatusBar>
#include <QTextBlock>
#include <QtTest>

namespace {

// Where a failing save is aimed.
enum class Place
{
    // No setup step creates the folder "missing" that the rows name, so the path fails at the
    // folder and not at the file.
    MissingFolder,
    FileAsFolder,
    RemovedFolder,
    ReadOnlyMount,
    FullDevice
};

} // namespace

// QTest::addColumn and QFETCH find a type through Qt's meta-type system. The macro has to stand at
// global scope, hence after the namespace is closed.
Q_DECLARE_METATYPE(Place)

class TestSaveCommands : public WindowFixture
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each
    // row, so the two names have to change together.
    void saveCommands_data();
    void saveCommands();
    void saveToHtml_data();
    void saveToHtml();
    void failedSavesChangeNothing_data();
    void failedSavesChangeNothing();
    void savesKeepTheFileFormat_data();
    void savesKeepTheFileFormat();
    void encodingChangesOnlyWhenAsked_data();
    void encodingChangesOnlyWhenAsked();
};

void TestSaveCommands::saveCommands_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QStringList>("commands");
    // Each step is a dialog kind and its answer, in the order the dialogs must come. Nothing after
    // the colon cancels the dialog, and an empty list means that no dialog may appear.
    QTest::addColumn<QStringList>("steps");
    // The files that end up holding the document's text.
    QTest::addColumn<QStringList>("written");
    // Relative to the test folder. Empty means that the record must still have no path after the
    // commands.
    QTest::addColumn<QString>("markdownPath");
    QTest::addColumn<bool>("saved");
    // "%1" stands for the test folder.
    QTest::addColumn<QString>("shownTitle");

    const QStringList save {QStringLiteral("key:Ctrl+S")};
    const QStringList saveAs {QStringLiteral("menu:Save As")};

    QTest::newRow("new document: a bare name gets .md")
        << Start::NewText << save << QStringList {"save:notes"} << QStringList {"notes.md"}
        << "notes.md" << true << "notes.md - Nodrel";
    QTest::newRow("new document: .md is kept")
        << Start::NewText << QStringList {"menu:Save"} << QStringList {"save:notes.md"}
        << QStringList {"notes.md"} << "notes.md" << true << "notes.md - Nodrel";
    QTest::newRow("new document: .markdown is kept")
        << Start::NewText << save << QStringList {"save:notes.markdown"}
        << QStringList {"notes.markdown"} << "notes.markdown" << true << "notes.markdown - Nodrel";
    // Save compares the extension with its case, so "notes.MD" counts as a name without one and
    // becomes "notes.MD.md". Save As differs: the "copy.MD" row below keeps its name.
    QTest::newRow("new document: upper-case .MD is not the extension")
        << Start::NewText << save << QStringList {"save:notes.MD"} << QStringList {"notes.MD.md"}
        << "notes.MD.md" << true << "notes.MD.md - Nodrel";
    QTest::newRow("new document: dialog cancelled")
        << Start::NewText << save << QStringList {"save:"} << QStringList() << "" << false
        << Untitled;
    // The document already has a path, so Save must write there without asking for a name.
    QTest::newRow("document with a file: saved in place")
        << Start::FileChanged << save << QStringList() << QStringList {"doc/doc.md"} << "doc/doc.md"
        << true << "doc.md - Nodrel";
    QTest::newRow("Save As .txt: the title shows the saved file")
        << Start::NewText << saveAs << QStringList {"saveas:x.txt"} << QStringList {"x.txt"}
        << "x.txt" << true << "x.txt - Nodrel";
    // Two commands but one dialog: Save As writes x.txt as named, then Save asks nothing and
    // writes to x.txt.md, which becomes the document's path. Both files end up with the text.
    QTest::newRow("Save As .txt, then Save completes .md")
        << Start::NewText << (saveAs + save) << QStringList {"saveas:x.txt"}
        << QStringList {"x.txt", "x.txt.md"} << "x.txt.md" << true << "x.txt.md - Nodrel";
    QTest::newRow("Save As .markdown shows the path")
        << Start::FileChanged << saveAs << QStringList {"saveas:copy.markdown"}
        << QStringList {"copy.markdown"} << "copy.markdown" << true << "copy.markdown - Nodrel";
    QTest::newRow("Save As .MD: the title shows the saved file")
        << Start::FileChanged << saveAs << QStringList {"saveas:copy.MD"} << QStringList {"copy.MD"}
        << "copy.MD" << true << "copy.MD - Nodrel";
    // The target is the document's own file. The question about replacing it is a step of its own,
    // after the name is given.
    QTest::newRow("Save As over an existing file, replaced")
        << Start::FileChanged << saveAs << QStringList {"saveas:doc/doc.md", "overwrite:yes"}
        << QStringList {"doc/doc.md"} << "doc/doc.md" << true << "doc.md - Nodrel";
    // Refusing to replace leads back to the name dialog, so a third step is needed to cancel it.
    // Nothing is listed as written, so doc.md is compared along with the other files, and the
    // title keeps its asterisk.
    QTest::newRow("Save As over an existing file, not replaced")
        << Start::FileChanged << saveAs
        << QStringList {"saveas:doc/doc.md", "overwrite:no", "saveas:"} << QStringList()
        << "doc/doc.md" << false << "*doc.md - Nodrel";
}

void TestSaveCommands::saveCommands()
{
    QFETCH(Start, start);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, written);
    QFETCH(QString, markdownPath);
    QFETCH(bool, saved);
    QFETCH(QString, shownTitle);

    prepare(start);
    showWindow();
    // A failed check inside a helper returns from that helper only, so the test has to stop here
    // itself.
    if (QTest::currentTestFailed())
        return;
    // Taken after the preparation, so that a later difference can only come from the commands.
    const QStringList files = disk();

    // One answerer serves all commands of a row, and it has to exist before the first, since
    // dialogs open while run() is at work.
    ModalAnswerer modals(steps, dir->path());
    for (const QString &command : commands)
        run(command);
    // Comparing the whole lists catches a dialog that is missing, unexpected or out of order,
    // which the file checks alone could miss.
    QCOMPARE(modals.seen(), steps);

    for (const QString &name : written)
        QCOMPARE(TestSupport::readBytes(path(name)), TypedText.toUtf8());
    // Nothing else is written: no stray file (a temporary one left behind,
    // a wrong name), the other files as they were.
    QCOMPARE(without(disk(), written), without(files, written));

    // An empty column is turned into an empty path here, because path() would otherwise be asked
    // for a file without a name.
    QCOMPARE(record()->markdownPath(), markdownPath.isEmpty() ? QString() : path(markdownPath));
    QCOMPARE(record()->isSaved(), saved);
    QCOMPARE(editor()->toPlainText(), TypedText);
    QCOMPARE(title(), shownTitle);
    QCOMPARE(titleTip(), markdownPath.isEmpty() ? QString() : path(markdownPath));
}

void TestSaveCommands::saveToHtml_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    // The name expected on disk, which may differ from the name given in the dialog. Empty means
    // that no page may appear.
    QTest::addColumn<QString>("written");

    QTest::newRow("Ctrl+H writes the page of the text")
        << Start::NewText << "key:Ctrl+H" << QStringList {"savehtml:page.html"} << "page.html";
    // An extension is completed only where there is none: "page" becomes "page.html", while
    // "page.htm" in the next row stays as it is.
    QTest::newRow("menu entry, .html added to a name without an extension")
        << Start::FileChanged << "menu:Save To Html" << QStringList {"savehtml:page"}
        << "page.html";
    QTest::newRow("another extension kept")
        << Start::NewText << "key:Ctrl+H" << QStringList {"savehtml:page.htm"} << "page.htm";
    QTest::newRow("before any change: a page with an empty body")
        << Start::NewEmpty << "key:Ctrl+H" << QStringList {"savehtml:empty.html"} << "empty.html";
    QTest::newRow("cancelled") << Start::NewText << "key:Ctrl+H" << QStringList {"savehtml:"} << "";
}

void TestSaveCommands::saveToHtml()
{
    QFETCH(Start, start);
    QFETCH(QString, command);
    QFETCH(QStringList, steps);
    QFETCH(QString, written);

    prepare(start);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    // Writing a page is not a save of the document, so the record and the title are noted here and
    // must be the same at the end, unsaved changes included.
    const QStringList state = recordState();
    const QString shownTitle = title();
    const QStringList files = disk();

    runAnswering(command, steps);

    // The cancelled row skips this block; for it, the comparison of the folder below shows that no
    // page was written.
    if (!written.isEmpty()) {
        // Written once the whole text is converted.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path(written)), 20000);
        const QByteArray page = TestSupport::readBytes(path(written));
        QVERIFY(page.startsWith("<!DOCTYPE html>"));
        // Comparing two truth values checks both directions: the empty body must be there for the
        // empty document and must be absent for the others. The next line does the same for the
        // heading made from the typed text.
        QCOMPARE(page.contains("<body>\n</body>"), start == Start::NewEmpty);
        QCOMPARE(page.contains("<h1"), start != Start::NewEmpty);
    }
    // The page is taken out of the new listing only, because no row names a file that was there
    // before the command.
    QCOMPARE(without(disk(), {written}), files);
    QCOMPARE(recordState(), state);
    QCOMPARE(title(), shownTitle);
}

void TestSaveCommands::failedSavesChangeNothing_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    // The system's reason, which the notice names.
    QTest::addColumn<QString>("reason");

    // The name is accepted by the dialog and the failure comes with the write, so the notice is
    // the last step and no second name dialog follows.
    QTest::newRow("Save of a new document into a missing folder")
        << Place::MissingFolder << "key:Ctrl+S"
        << QStringList {"save:missing/notes.md", "notice:ok"} << "No such file or directory";
    QTest::newRow("Save As under a file used as a folder")
        << Place::FileAsFolder << "menu:Save As"
        << QStringList {"saveas:plain.txt/notes.md", "notice:ok"} << "Not a directory";
    QTest::newRow("Save To Html into a missing folder")
        << Place::MissingFolder << "key:Ctrl+H"
        << QStringList {"savehtml:missing/page.html", "notice:ok"} << "No such file or directory";
    QTest::newRow("Export To Pdf into a missing folder")
        << Place::MissingFolder << "key:Ctrl+Shift+E"
        << QStringList {"exportpdf:missing/doc.pdf", "notice:ok"} << "No such file or directory";
    QTest::newRow("Export To Pdf under a file used as a folder")
        << Place::FileAsFolder << "menu:Export To Pdf"
        << QStringList {"exportpdf:plain.txt/doc.pdf", "notice:ok"} << "Not a directory";
    // The document still has its path, so Save opens no name dialog and the notice is the only
    // step.
    QTest::newRow("Save after the document's folder was removed")
        << Place::RemovedFolder << "key:Ctrl+S" << QStringList {"notice:ok"}
        << "No such file or directory";
    QTest::newRow("Save onto a read-only mount")
        << Place::ReadOnlyMount << "menu:Save" << QStringList {"notice:ok"}
        << "Read-only file system";
    // The question about replacing comes before the write is tried, so it is answered with yes and
    // the save fails all the same.
    QTest::newRow("Save As replacing a file on a read-only mount")
        << Place::ReadOnlyMount << "menu:Save As"
        << QStringList {"saveas:ro/doc.md", "overwrite:yes", "notice:ok"}
        << "Read-only file system";
    QTest::newRow("Save To Html onto a read-only mount")
        << Place::ReadOnlyMount << "key:Ctrl+H"
        << QStringList {"savehtml:ro/page.html", "notice:ok"} << "Read-only file system";
    QTest::newRow("Export To Pdf onto a read-only mount")
        << Place::ReadOnlyMount << "menu:Export To Pdf"
        << QStringList {"exportpdf:ro/doc.pdf", "notice:ok"} << "Read-only file system";
    QTest::newRow("Export To Odt onto a read-only mount")
        << Place::ReadOnlyMount << "key:Ctrl+Alt+O"
        << QStringList {"exportodt:ro/doc.odt", "notice:ok"} << "Read-only file system";
    // The document's old file lies on the full device too. Emptying it before writing the new text
    // would lose it, which the comparison of the files would show.
    QTest::newRow("Save onto a full device")
        << Place::FullDevice << "key:Ctrl+S" << QStringList {"notice:ok"}
        << "No space left on device";
    // Here the target does not exist yet, so the check is that no empty or partly written copy.md
    // stays behind.
    QTest::newRow("Save As a new file onto a full device")
        << Place::FullDevice << "menu:Save As" << QStringList {"saveas:full/copy.md", "notice:ok"}
        << "No space left on device";
}

void TestSaveCommands::failedSavesChangeNothing()
{
    QFETCH(Place, place);
    QFETCH(QString, command);
    QFETCH(QStringList, steps);
    QFETCH(QString, reason);

    QString why;
    switch (place) {
    case Place::MissingFolder:
        prepare(Start::NewText);
        break;
    case Place::FileAsFolder:
        // With a plain file in the place of a folder, the system gives a different reason than for
        // a missing one.
        write(QStringLiteral("plain.txt"), "plain\n");
        prepare(Start::NewText);
        break;
    case Place::RemovedFolder:
        prepare(Start::FileChangedFolderGone);
        break;
    case Place::ReadOnlyMount:
        // Written before the mount, since nothing can be created in the folder once it is
        // read-only.
        write(QStringLiteral("ro/doc.md"), DocText.toUtf8());
        // The mount is kept in the list, so it outlives this switch and is still there when the
        // command runs. Where the system refuses the mount, the test is skipped with the reason
        // and does not fail.
        mounts.push_back(Mount::readOnlyBind(path(QStringLiteral("ro")), &why));
        if (!mounts.back())
            QSKIP(qPrintable(why));
        prepare(Start::FileChanged, QStringLiteral("ro/doc.md"));
        break;
    case Place::FullDevice:
        // The mount point has to exist before anything can be mounted on it.
        QVERIFY(QDir().mkpath(path(QStringLiteral("full"))));
        // A size of 64k makes the device quick to fill.
        mounts.push_back(Mount::tmpfs(path(QStringLiteral("full")), "size=64k", &why));
        if (!mounts.back())
            QSKIP(qPrintable(why));
        // The order matters: a file written before the mount would be hidden beneath it, and one
        // written after the device is filled would find no room.
        write(QStringLiteral("full/doc.md"), DocText.toUtf8());
        QVERIFY(Mount::fillDevice(path(QStringLiteral("full"))));
        prepare(Start::FileChanged, QStringLiteral("full/doc.md"));
        break;
    }
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QStringList files = disk();
    const QStringList state = recordState();
    const QString shownTitle = title();

    {
        // The answerer lives only in this block, so it is gone before the state is compared below.
        ModalAnswerer modals(steps, dir->path());
        run(command);
        // An export's notice comes once the page is made.
        QTRY_VERIFY_WITH_TIMEOUT(modals.seen().size() >= steps.size(), 20000);
        QCOMPARE(modals.seen(), steps);
        // One failure must give one notice, not one from each layer it passes through.
        QCOMPARE(modals.noticeDetails().size(), 1);
        // Only the end is compared, for example ": Not a directory", so the words before the
        // reason may change without breaking the test.
        QVERIFY2(modals.noticeDetails().first().endsWith(QStringLiteral(": ") + reason),
            qPrintable(modals.noticeDetails().first()));
    }
    // The old file whole, no new or temporary file, the record and the title
    // as they were.
    QCOMPARE(disk(), files);
    // The document must still count as changed, or the user could close it and lose text that was
    // never written.
    QCOMPARE(recordState(), state);
    QCOMPARE(title(), shownTitle);
    QCOMPARE(editor()->toPlainText(), TypedText);
}

void TestSaveCommands::savesKeepTheFileFormat_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The line where "x" is typed at the start; -1 types "x" and erases it
    // again (the document counts as changed), -2 saves untouched.
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("saved");
    // The status band names an encoding that is not UTF-8.
    QTest::addColumn<bool>("note");

    // The byte E9 followed by a line end is not valid UTF-8, so the file is read as Windows-1252.
    // The last line has no line end, and a save must not add one.
    const QByteArray latin("caf\xE9\r\nsecond\r\nthird");
    // The length is given because the text holds zero bytes, at the first of which a plain string
    // would end. The literal is split after FE since the letter "a" would otherwise be read as
    // another hex digit.
    const QByteArray utf16("\xFF\xFE"
                           "a\0\r\0b\0\r\0",
        10);
    // QTextDocument::toPlainText() turns a no-break space into a space and U+2028 into a line
    // feed, so a save built on it alone would change this file.
    const QByteArray special = QStringLiteral("\uFEFFa\u00a0b\u2028c\n\n").toUtf8();
    const QByteArray mixed("a\r\nb\r\nc\nd");

    QTest::newRow("Latin-1 with CRLF: one line changes")
        << latin << 1 << QByteArray("caf\xE9\r\nxsecond\r\nthird") << true;
    QTest::newRow("UTF-16 LE with lone CRs: one line changes") << utf16 << 1
                                                               << QByteArray("\xFF\xFE"
                                                                             "a\0\r\0x\0b\0\r\0",
                                                                      12)
                                                               << false;
    QTest::newRow("UTF-8 BOM, no-break space, line separator: changed and back")
        << special << -1 << special << false;
    QTest::newRow("Latin-1 changed and back") << latin << -1 << latin << true;
    // The file has two CRLF and one LF, so CRLF wins and the line "c" gets it too. The last line
    // still ends without one.
    QTest::newRow("mixed line ends, changed: the most frequent one everywhere")
        << mixed << 3 << QByteArray("a\r\nb\r\nc\r\nxd") << false;
    // The same bytes as above, but without a change Save must leave the mixed line ends alone.
    QTest::newRow("mixed line ends, untouched: not written") << mixed << -2 << mixed << false;
    const QByteArray manyE = QString(2000, QChar(0xE9)).toUtf8();
    // A lone FF is never valid UTF-8, but with 2000 valid two-byte characters on each side the
    // file still counts as UTF-8. The odd byte has to come back as FF, neither replaced nor
    // encoded anew.
    QTest::newRow("one byte not UTF-8 among many \u00e9: kept as it was")
        << QByteArray("first\n") + manyE + "\xFF" + manyE + "\n"
        << 0 << QByteArray("xfirst\n") + manyE + "\xFF" + manyE + "\n"
        << false;
    QTest::newRow("U+FDD0, U+FDD1 and U+2029 stay in their line")
        << QStringLiteral("a\uFDD0b\uFDD1c\u2029d\nsecond\n").toUtf8() << 1
        << QStringLiteral("a\uFDD0b\uFDD1c\u2029d\nxsecond\n").toUtf8() << false;
}

void TestSaveCommands::savesKeepTheFileFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QByteArray, saved);
    QFETCH(bool, note);

    write(QStringLiteral("doc.md"), bytes);
    showWindow();
    openDocument(QStringLiteral("doc.md"));
    auto *statusBar = part<QStatusBar>("app_window_name_status_bar");
    // Only the name Windows-1252 is looked for, which is why the UTF-16 row expects false.
    QCOMPARE(statusBar->currentMessage().contains(QLatin1String("Windows-1252")), note);
    if (line >= 0) {
        QTextCursor cursor(editor()->document()->findBlockByNumber(line));
        editor()->setTextCursor(cursor);
        type(QStringLiteral("x"));
    } else if (line == -1) {
        editor()->moveCursor(QTextCursor::End);
        type(QStringLiteral("x"));
        QTest::keyClick(editor(), Qt::Key_Backspace);
    }
    // Checked before the save, so that the "changed and back" rows really save a changed document
    // and the untouched row really does not.
    QCOMPARE(title().startsWith(QLatin1Char('*')), line != -2);
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))), saved);
    QCOMPARE(title(), titleOf(path(QStringLiteral("doc.md"))));
}

void TestSaveCommands::encodingChangesOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("saved");

    // The arrow becomes E2 86 92, and the old bytes are encoded anew: E9 as C3 A9 and 80, the euro
    // sign in Windows-1252, as E2 82 AC. The CRLF stays. The literal is split because "caf"
    // consists of hex digits.
    QTest::newRow("Yes: the whole file as UTF-8") << "yes"
                                                  << QByteArray("\xE2\x86\x92"
                                                                "caf\xC3\xA9 \xE2\x82\xAC\r\n");
    QTest::newRow("No: nothing written") << "no" << QByteArray("caf\xE9 \x80\r\n");
}

// A typed character Windows-1252 has no byte for.
void TestSaveCommands::encodingChangesOnlyWhenAsked()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, saved);

    write(QStringLiteral("doc.md"), "caf\xE9 \x80\r\n");
    showWindow();
    openDocument(QStringLiteral("doc.md"));
    editor()->moveCursor(QTextCursor::Start);
    editor()->insertPlainText(QStringLiteral("\u2192"));
    runAnswering(QStringLiteral("key:Ctrl+S"), {QStringLiteral("encoding:") + answer});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))), saved);
    // After "no" the arrow is still only in the editor, so the document has to stay marked as
    // changed.
    QCOMPARE(title().startsWith(QLatin1Char('*')), answer == QLatin1String("no"));
    if (answer == QLatin1String("no")) {
        QCOMPARE(part<QStatusBar>("app_window_name_status_bar")->currentMessage(),
            QStringLiteral("Not saved: Windows-1252 cannot hold this text"));
        return;
    }
    // UTF-8 from now on: the next save asks nothing.
    editor()->moveCursor(QTextCursor::End);
    // The text ends with a line end, so the "x" stands alone on a last line and the file grows by
    // exactly that byte.
    type(QStringLiteral("x"));
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))), saved + "x");
}

QTEST_MAIN(TestSaveCommands)
#include "tst_savecommands.moc"
