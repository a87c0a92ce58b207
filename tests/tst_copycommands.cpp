// Copy as HTML and Copy as Rich Text: what reaches the clipboard for the
// whole text and for a selection, and which blocks a selection takes.
#include "windowfixture.h"

#include "markdown/markdownexcerpt.h"
#include "ui/editor/bppmarkdown.h"

#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QtTest>

// The two tests split the work: blocksOfASelection feeds plain strings to MarkdownExcerpt without
// a window, copyCommands presses the shortcuts in a real one. When only the second fails, the
// choice of blocks is probably not to blame.
class TestCopyCommands : public WindowFixture
{
    Q_OBJECT

private slots:
    void blocksOfASelection_data();
    void blocksOfASelection();
    void copyCommands_data();
    void copyCommands();
};

void TestCopyCommands::blocksOfASelection_data()
{
    // "^" marks where the selection starts and ends.
    QTest::addColumn<QString>("marked");
    QTest::addColumn<QString>("blocks");
    QTest::newRow("inside one paragraph: all its lines")
        << "Before\n\nFirst line\nsec^ond^ line\n\nAfter\n"
        << "First line\nsecond line\n";
    QTest::newRow("over two blocks: both and what lies between")
        << "One\n\nT^wo\n\nThree\n\nFo^ur\n\nFive\n"
        << "Two\n\nThree\n\nFour\n";
    // Blank lines separate blocks elsewhere, but not inside a fence: the selection starts after
    // one, and the lines before it must still come along.
    QTest::newRow("a fence with blank lines is whole")
        << "Intro\n\n```\ncode\n\nmo^re\n```\n\nAfter^\n"
        << "```\ncode\n\nmore\n```\n\nAfter\n";
    QTest::newRow("ending at the start of a block leaves that block") << "A\n\n^B\n\n^C\n"
                                                                      << "B\n";
    QTest::newRow("a table from one cell") << "Text\n\n| a | b |\n|---|---|\n| c | ^d^ |\n"
                                           << "| a | b |\n|---|---|\n| c | d |\n";
    // The definition lies outside the selection, yet without it the copied link would have no
    // target. The first paragraph uses it too and stays behind.
    QTest::newRow("link definitions come along")
        << "See [the site][s].\n\nMo^re [there][s]^\n\n[s]: https://example.org\n"
        << "More [there][s]\n\n[s]: https://example.org\n";
}

void TestCopyCommands::blocksOfASelection()
{
    QFETCH(QString, marked);
    QFETCH(QString, blocks);
    const int start = marked.indexOf(QLatin1Char('^'));
    // Taking the first mark out moves what follows one place to the left, hence the minus one. In
    // "A\n\n^B\n\n^C\n" the marks stand at 3 and 7, so start is 3 and end is 6, which is where C
    // begins in the unmarked text.
    const int end = marked.indexOf(QLatin1Char('^'), start + 1) - 1;
    const QString text = QString(marked).remove(QLatin1Char('^'));
    QCOMPARE(MarkdownExcerpt::blocksAround(text, start, end), blocks);
}

void TestCopyCommands::copyCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("html");
    // What a program that takes only text gets.
    QTest::addColumn<QString>("text");

    const QString twoBlocks = QStringLiteral("<p>First <em>part</em>.</p>\n<p>Second part.</p>\n");
    QTest::newRow("Copy as HTML, a selection over two blocks")
        << "key:Ctrl+Alt+H" << true << twoBlocks << twoBlocks;
    // The plain text differs by command: HTML source for the one, the words without markup for the
    // other.
    QTest::newRow("Copy as Rich Text, the same selection")
        << "key:Ctrl+Alt+R" << true << twoBlocks << "First part.\nSecond part.";
    QTest::newRow("Copy as HTML, nothing selected: the whole text")
        << "key:Ctrl+Alt+H" << false
        << "<h1 id=\"title\">Title</h1>\n" + twoBlocks + "<p>Third part.</p>\n"
        << "<h1 id=\"title\">Title</h1>\n" + twoBlocks + "<p>Third part.</p>\n";
}

void TestCopyCommands::copyCommands()
{
    QFETCH(QString, command);
    QFETCH(bool, selected);
    QFETCH(QString, html);
    QFETCH(QString, text);

    prepare(Start::NewEmpty);
    showWindow();
    // A failed check inside a helper returns only from that helper, so the test has to ask before
    // it touches the editor.
    if (QTest::currentTestFailed())
        return;
    const QString markdown
        = QStringLiteral("# Title\n\nFirst *part*.\n\nSecond part.\n\nThird part.\n");
    editor()->setPlainText(markdown);
    if (selected) {
        QTextCursor cursor = editor()->textCursor();
        // Both ends fall inside words: "rst" is at 11 and "cond" at 26, so the selection runs from
        // "First" into "Second". Whole paragraphs are expected all the same.
        cursor.setPosition(markdown.indexOf(QLatin1String("rst")));
        cursor.setPosition(markdown.indexOf(QLatin1String("cond")), QTextCursor::KeepAnchor);
        editor()->setTextCursor(cursor);
    }
    QClipboard *clipboard = QApplication::clipboard();
    // Emptied first, or the wait below could be met by HTML left from the row before.
    clipboard->clear();

    run(command);
    QTRY_VERIFY_WITH_TIMEOUT(clipboard->mimeData()->hasHtml(), 20000);
    QCOMPARE(clipboard->mimeData()->html(), html);
    QCOMPARE(clipboard->mimeData()->text(), text);
    // The editor's text and selection stay as they were.
    QCOMPARE(editor()->toPlainText(), markdown);
    QCOMPARE(editor()->textCursor().hasSelection(), selected);
}

QTEST_MAIN(TestCopyCommands)
#include "tst_copycommands.moc"
