// The Format menu's commands in the real window: their keys reach them with
// the editor focused, the link takes the clipboard's address, the picture
// and the table ask first, typing in pairs is kept between runs.
#include "modalanswerer.h"
#include "testsupport.h"
#include "windowfixture.h"

#include "document/fileinfo.h"
#include "document/picturefiles.h"
#include "ui/app/appformatmenu.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appui.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/characterpairing.h"

#include <QClipboard>
#include <QDateTime>
#include <QDirIterator>
#include <QImage>
#include <QSettings>
#include <QtTest>

class TestFormatCommands : public WindowFixture
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void dialogs_data();
    void dialogs();
    void pairingIsKept();
    void pastePicture_data();
    void pastePicture();
    void pastedPicturesNeverOverwrite();
    void dropPictures();
    void listContinuesInACrlfDocument();

private:
    void place(const QString &text);
    QAction *formatEntry(const QString &text) const;
};

// "{" starts the selection, "|" is the caret.
void TestFormatCommands::place(const QString &text)
{
    // The markers are cut out, so a row's own text can hold neither character. Each row needs its
    // "|", since a missing one would give a negative position.
    QString plain = text;
    plain.remove(QLatin1Char('{')).remove(QLatin1Char('|'));
    editor()->setPlainText(plain);
    const int anchor = text.indexOf(QLatin1Char('{'));
    // Positions count in the text without markers, and the brace before the caret shifts it by
    // one: "{big|" gives anchor 0 and caret 4 - 1 = 3. Without a brace both ends are the same, so
    // "w|ord" gives 1 and selects nothing.
    const int caret = text.indexOf(QLatin1Char('|')) - (anchor >= 0 ? 1 : 0);
    QTextCursor cursor = editor()->textCursor();
    // The first call moves anchor and caret together, the second only the caret. textCursor()
    // hands out a copy, so the editor changes only with setTextCursor().
    cursor.setPosition(anchor >= 0 ? anchor : caret);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    editor()->setTextCursor(cursor);
}

// Compares the entry's whole text, dots included, so a renamed entry is not found and gives null.
QAction *TestFormatCommands::formatEntry(const QString &text) const
{
    for (QAction *action : menu()->formatMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void TestFormatCommands::keys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("after");

    const QString url = QStringLiteral("https://example.org/a");
    QTest::newRow("bold") << "{big|"
                          << ""
                          << "Ctrl+B"
                          << "**big**";
    QTest::newRow("italic") << "w|ord"
                            << ""
                            << "Ctrl+I"
                            << "*word*";
    QTest::newRow("inline code") << "{x|"
                                 << ""
                                 << "Ctrl+Shift+C"
                                 << "`x`";
    QTest::newRow("strikethrough") << "{x|"
                                   << ""
                                   << "Ctrl+Shift+X"
                                   << "~~x~~";
    QTest::newRow("heading") << "T|"
                             << ""
                             << "Ctrl+]"
                             << "# T";
    // The two link rows differ in the clipboard alone: an address becomes the target, while "two
    // words" leaves the parentheses empty.
    QTest::newRow("link with the clipboard's address") << "{home|" << url << "Ctrl+K"
                                                       << "[home](https://example.org/a)";
    QTest::newRow("link, clipboard text is no address") << "{home|"
                                                        << "two words"
                                                        << "Ctrl+K"
                                                        << "[home]()";
    QTest::newRow("quote") << "a|"
                           << ""
                           << "Ctrl+Shift+Q"
                           << "> a";
    // The blank line matters: in Markdown, "---" straight under a line of text turns that text
    // into a heading.
    QTest::newRow("rule") << "a|"
                          << ""
                          << "Ctrl+Shift+R"
                          << "a\n\n---";
}

void TestFormatCommands::keys()
{
    QFETCH(QString, before);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, after);

    showWindow();
    // Set even when the row's text is empty, so that no address left by an earlier row reaches the
    // link command.
    QApplication::clipboard()->setText(clipboard);
    place(before);
    editor()->setFocus();
    press(keys);
    QCOMPARE(editor()->toPlainText(), after);
}

void TestFormatCommands::dialogs_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("after");

    // 1x2 is one body row by two columns: the header, the dashes and one line of empty cells. A
    // step with nothing after the colon cancels the dialog.
    QTest::newRow("table") << "Table..." << QStringList {"table:1x2"}
                           << "# Doc\n\n| Column 1 | Column 2 |\n| --- | --- |\n|  |  |";
    QTest::newRow("table cancelled") << "Table..." << QStringList {"table:"} << "# Doc\n";
    // The step's path starts at the test folder, the link at the document's folder, so "doc/"
    // falls away. The space becomes %20, because a bare one would break the link's target.
    QTest::newRow("picture, relative to the document")
        << "Picture..." << QStringList {"picture:doc/pictures/a b.png"}
        << "# Doc\n![](pictures/a%20b.png)";
    QTest::newRow("picture cancelled") << "Picture..." << QStringList {"picture:"} << "# Doc\n";
}

void TestFormatCommands::dialogs()
{
    QFETCH(QString, entry);
    QFETCH(QStringList, steps);
    QFETCH(QString, after);

    write(QStringLiteral("doc/pictures/a b.png"), QByteArray("\x89PNG"));
    prepare(Start::FileSaved);
    editor()->moveCursor(QTextCursor::End);
    QAction *action = formatEntry(entry);
    QVERIFY(action);
    // Has to exist before trigger(): the dialog opens inside that call, which would otherwise wait
    // for an answer.
    ModalAnswerer modals(steps, dir->path());
    action->trigger();
    QCOMPARE(modals.seen(), steps);
    QCOMPARE(editor()->toPlainText(), after);
}

void TestFormatCommands::pairingIsKept()
{
    QAction *pairing = formatEntry(QStringLiteral("Type Brackets and Quotes in Pairs"));
    QVERIFY(pairing);
    QVERIFY(!pairing->isChecked());
    QVERIFY(!editor()->pairing()->isEnabled());
    pairing->trigger();
    QVERIFY(editor()->pairing()->isEnabled());
    QVERIFY(QSettings().value(QStringLiteral("editor/typePairs")).toBool());

    // The old window goes before the new one is built; the assignment alone would build the second
    // while the first still lives. The entry is looked up again below, as the pointer came from
    // the old window.
    window.reset();
    window = std::make_unique<AppUi>();
    QVERIFY(editor()->pairing()->isEnabled());
    QVERIFY(formatEntry(QStringLiteral("Type Brackets and Quotes in Pairs"))->isChecked());
    // The setting outlives the test, while the checks at its top expect pairing to be off.
    QSettings().remove(QStringLiteral("editor/typePairs"));
}

void TestFormatCommands::pastePicture_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("document");

    QTest::newRow("saved document") << Start::FileSaved << QStringList() << "doc/doc.md";
    // The link is relative to the document's folder, so a document without a file is saved first
    // and the picture goes beside the name chosen there.
    QTest::newRow("new document, saved first")
        << Start::NewEmpty << QStringList {"save:doc/new.md"} << "doc/new.md";
    QTest::newRow("new document, save cancelled") << Start::NewEmpty << QStringList {"save:"} << "";
}

// The clipboard's picture becomes a PNG of its size beside the document,
// linked where the caret is.
void TestFormatCommands::pastePicture()
{
    QFETCH(Start, start);
    QFETCH(QStringList, steps);
    QFETCH(QString, document);

    QVERIFY(QDir().mkpath(path(QStringLiteral("doc"))));
    prepare(start);
    showWindow();
    editor()->moveCursor(QTextCursor::End);
    const QString before = editor()->toPlainText();
    // Unequal sides would show width and height swapped. A new QImage has undefined pixels, hence
    // the fill.
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QApplication::clipboard()->setImage(picture);
    editor()->setFocus();
    {
        ModalAnswerer modals(steps, dir->path());
        QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(modals.seen(), steps);
    }

    QStringList written;
    // The picture's name is not known beforehand, so the whole test folder is searched. That also
    // finds one put in a wrong place: there must be exactly one, or none after a cancelled save.
    QDirIterator it(
        dir->path(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        written << it.next();
    if (document.isEmpty()) {
        QCOMPARE(written, QStringList());
        QCOMPARE(editor()->toPlainText(), before);
        return;
    }
    QCOMPARE(written.size(), 1);
    const QFileInfo saved(written.first());
    QCOMPARE(saved.absolutePath(), QFileInfo(path(document)).absolutePath() + "/images");
    QVERIFY(TestSupport::readBytes(saved.filePath()).startsWith("\x89PNG\r\n"));
    QCOMPARE(QImage(saved.filePath()).size(), QSize(7, 5));
    QCOMPARE(editor()->toPlainText(), before + "![](images/" + saved.fileName() + ")");
}

// Calls the saving function directly with a fixed time, because the name comes from the time and
// two pastes within a second would clash. The plain name is taken, so the results end in -2 and
// then -3.
void TestFormatCommands::pastedPicturesNeverOverwrite()
{
    const QString document = path(QStringLiteral("doc/doc.md"));
    write(QStringLiteral("doc/images/20260102-030405.png"), "taken");
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5));
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QString error;
    QCOMPARE(PictureFiles::savePasted(picture, document, now, &error),
        path(QStringLiteral("doc/images/20260102-030405-2.png")));
    QCOMPARE(PictureFiles::savePasted(picture, document, now, &error),
        path(QStringLiteral("doc/images/20260102-030405-3.png")));
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/images/20260102-030405.png"))),
        QByteArray("taken"));

    // A file where the folder would be: nothing written, a reason given.
    write(QStringLiteral("flat/images"), "a file");
    QCOMPARE(PictureFiles::savePasted(picture, path(QStringLiteral("flat/doc.md")), now, &error),
        QString());
    QVERIFY(!error.isEmpty());
}

// Picture files dropped are linked relative to the document; a Markdown
// file among them opens as before.
void TestFormatCommands::dropPictures()
{
    write(QStringLiteral("doc/pics/red.png"), "png");
    // This file lies outside doc, which calls for "../", and its name has a space and brackets.
    // Neither file holds real picture data, so linking them cannot rest on decoding them.
    write(QStringLiteral("other folder/b [c].gif"), "gif");
    write(QStringLiteral("doc/next.md"), "next");
    prepare(Start::FileDropped);
    editor()->moveCursor(QTextCursor::End);
    dropOn(Pane::Editor,
        {QUrl::fromLocalFile(path(QStringLiteral("doc/pics/red.png"))),
            QUrl::fromLocalFile(path(QStringLiteral("other folder/b [c].gif")))});
    // Each picture gets its own line. The label is the name without extension and square brackets;
    // the path keeps the brackets and encodes the space.
    QCOMPARE(editor()->toPlainText(),
        DocText + "![red](pics/red.png)\n![b c](../other%20folder/b%20[c].gif)");
    QCOMPARE(record()->markdownPath(), path(QStringLiteral("doc/doc.md")));

    // The new links marked the document as changed; clearing the mark leaves no unsaved edits when
    // the next drop opens another file.
    editor()->document()->setModified(false);
    dropOn(Pane::Preview,
        {QUrl::fromLocalFile(path(QStringLiteral("doc/pics/red.png"))),
            QUrl::fromLocalFile(path(QStringLiteral("doc/next.md")))});
    // The Markdown file wins although the picture comes first in the list, and no link is added to
    // its text.
    QCOMPARE(record()->markdownPath(), path(QStringLiteral("doc/next.md")));
    QCOMPARE(editor()->toPlainText(), QStringLiteral("next"));
}

// The editor holds line feeds only; the item typed is saved with the
// file's own line ends.
void TestFormatCommands::listContinuesInACrlfDocument()
{
    write(QStringLiteral("doc/doc.md"), "1. one\r\n2. two\r\n");
    openDocument(QStringLiteral("doc/doc.md"));
    showWindow();
    QTextCursor cursor = editor()->textCursor();
    // Position 6 is the end of "1. one". Return there starts a new item 2, and the old second item
    // is renumbered to 3.
    cursor.setPosition(6);
    editor()->setTextCursor(cursor);
    QTest::keyClick(editor(), Qt::Key_Return);
    TestSupport::typeInto(editor(), QStringLiteral("half"));
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/doc.md"))),
        QByteArray("1. one\r\n2. half\r\n3. two\r\n"));
}

QTEST_MAIN(TestFormatCommands)
#include "tst_formatcommands.moc"
