/*
 * Checks three kinds of typing help in a Markdown editor: the Enter, Tab and Shift+Tab keys in
 * lists, the formatting commands, and paired characters. Rows write text and cursor in one string,
 * which place() turns into editor content and withCaret() turns back into a string for comparison.
 * A row runs on a new editor, so nothing carries over from one to the next. The list and
 * formatting tests also undo what was done and expect the starting text, so a change that splits
 * into several undo steps fails even when its result is right.
 */
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/characterpairing.h"
#include "ui/editor/markdownformatting.h"

#include <QTest>

namespace {

// "|" marks the caret, "{" the other end of a selection.
void place(QPlainTextEdit &editor, QString text)
{
    // Only the first "{" and the first "|" count as marks, so a row can't use either as ordinary
    // text, and "|" has to be there. In "a {big| day" they stand at 2 and 6.
    int anchor = text.indexOf(QLatin1Char('{'));
    int caret = text.indexOf(QLatin1Char('|'));
    if (anchor >= 0) {
        text.remove(anchor, 1);
        // Taking "{" out moves everything behind it one to the left: the caret of "a {big| day"
        // goes from 6 to 5, which is the end of "big".
        if (caret > anchor)
            --caret;
    }
    text.remove(caret, 1);
    // The same correction for a selection made backwards, where "{" follows "|": "a|b{" gives the
    // text "ab" with the anchor at 2 and the caret at 1.
    if (anchor > caret)
        --anchor;
    // setPlainText() also clears the undo history, so the first step a test can undo is its own.
    // The cursor is set afterwards because new text resets it.
    editor.setPlainText(text);
    QTextCursor cursor = editor.textCursor();
    // The first setPosition() moves both ends of the cursor, the second only the caret. Without
    // "{" both get the same position and nothing is selected.
    cursor.setPosition(anchor >= 0 ? anchor : caret);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

// Shows the caret only, not the other end of a selection; expected texts therefore never contain
// "{". Lines are joined by one "\n" each, so cursor positions are also string positions.
QString withCaret(const QPlainTextEdit &editor)
{
    QString text = editor.toPlainText();
    text.insert(editor.textCursor().position(), QLatin1Char('|'));
    return text;
}

} // namespace

// Qt Test matches a slot with the one of the same name plus "_data" and runs it once for each row
// added there. A new test needs both slots under "private slots".
class TestTypingHelp : public QObject
{
    Q_OBJECT

private slots:
    void listKeys_data();
    void listKeys();
    void formatting_data();
    void formatting();
    void pairing_data();
    void pairing();
};

void TestTypingHelp::listKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");

    // Stored as int because the "key" column is int: a value streamed into a row must have exactly
    // the type of its column, and Qt::Key is a different one.
    const int enter = Qt::Key_Return;
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    QTest::newRow("bullet") << "- one|" << enter << "- one\n- |";
    QTest::newRow("star bullet, wide") << "*   one|" << enter << "*   one\n*   |";
    // The new item takes 10, so the old "10. c" below has to move on to 11. Both edits must fall
    // into the same undo step.
    QTest::newRow("numbered 9 to 10, later items follow")
        << "8. a\n9. b|\n10. c" << enter << "8. a\n9. b\n10. |\n11. c";
    QTest::newRow("numbered with parenthesis") << "1) a|" << enter << "1) a\n2) |";
    QTest::newRow("nested") << "- a\n  - b|" << enter << "- a\n  - b\n  - |";
    // The new task starts unticked, whatever the state of the one before.
    QTest::newRow("task, ticked") << "- [x] done|" << enter << "- [x] done\n- [ ] |";
    QTest::newRow("quote") << "> said|" << enter << "> said\n> |";
    QTest::newRow("list in a quote") << "> - a|" << enter << "> - a\n> - |";
    // Enter on an item without text adds no line; it takes the marker away and leaves the caret on
    // the emptied line.
    QTest::newRow("empty item ends the list") << "- a\n- |" << enter << "- a\n|";
    // Only the innermost marker goes: "> - " becomes "> ", and it takes another Enter, as in the
    // next row, to leave the quote.
    QTest::newRow("empty item in a quote keeps the quote")
        << "> - a\n> - |" << enter << "> - a\n> |";
    QTest::newRow("empty quote line ends the quote") << "> a\n> |" << enter << "> a\n|";
    QTest::newRow("caret in the middle of an item") << "- ab|cd" << enter << "- ab\n- |cd";
    // With the caret between "-" and its space the line is simply split, and no second marker is
    // added.
    QTest::newRow("caret inside the marker") << "-| a" << enter << "-\n| a";
    QTest::newRow("plain text") << "text|" << enter << "text\n|";
    QTest::newRow("a rule is no item") << "- - -|" << enter << "- - -\n|";

    // The indent is the width of the marker above, so that the item lands under its text: two
    // spaces for "- ", three for "1. " in the next row.
    QTest::newRow("tab indents an item") << "- a\n- b|" << tab << "- a\n  - b|";
    // Moving b inward changes two lists: b starts its own at 1, and c closes the gap by going from
    // 3 to 2.
    QTest::newRow("tab renumbers") << "1. a\n2. b|\n3. c" << tab << "1. a\n   1. b|\n2. c";
    QTest::newRow("tab on plain text") << "ab|" << tab << "ab\t|";
    QTest::newRow("tab on selected lines") << "{- a\n- b|" << tab << "  - a\n  - b|";
    QTest::newRow("shift+tab outdents") << "- a\n  - b|" << backtab << "- a\n- b|";
    QTest::newRow("shift+tab renumbers")
        << "1. a\n   1. b|\n2. c" << backtab << "1. a\n2. b|\n3. c";
    // Nothing is left to take off, so the key must change nothing, and the undo that follows must
    // not either.
    QTest::newRow("shift+tab at the margin") << "- a|" << backtab << "- a|";
}

// Each key is one undo step: undoing gives the text before it.
void TestTypingHelp::listKeys()
{
    QFETCH(QString, before);
    QFETCH(int, key);
    QFETCH(QString, after);

    BppMarkDown editor;
    place(editor, before);
    // Read back from the editor, since `before` still contains the marks.
    const QString original = editor.toPlainText();
    QTest::keyClick(&editor, Qt::Key(key));
    QCOMPARE(withCaret(editor), after);
    // A single undo has to take back all the key did, renumbered lines included.
    editor.undo();
    QCOMPARE(editor.toPlainText(), original);
}

namespace {
// Has to return void, because QFAIL records the failure and then returns from this function only;
// the calling test carries on.
void apply(MarkdownFormatting &formatting, const QString &command)
{
    using Span = MarkdownFormatting::Span;
    using Lines = MarkdownFormatting::Lines;
    if (command == QLatin1String("bold"))
        formatting.toggleSpan(Span::Bold);
    else if (command == QLatin1String("italic"))
        formatting.toggleSpan(Span::Italic);
    else if (command == QLatin1String("code"))
        formatting.toggleSpan(Span::Code);
    else if (command == QLatin1String("strike"))
        formatting.toggleSpan(Span::Strikethrough);
    else if (command == QLatin1String("heading up"))
        formatting.changeHeadingLevel(1);
    else if (command == QLatin1String("heading down"))
        formatting.changeHeadingLevel(-1);
    else if (command == QLatin1String("bullets"))
        formatting.toggleLines(Lines::Bullets);
    else if (command == QLatin1String("numbers"))
        formatting.toggleLines(Lines::Numbers);
    else if (command == QLatin1String("quote"))
        formatting.toggleLines(Lines::Quote);
    else if (command == QLatin1String("code block"))
        formatting.toggleCodeBlock();
    else if (command == QLatin1String("link"))
        formatting.insertLink(QStringLiteral("https://example.org"));
    else
        QFAIL("unknown command");
}
} // namespace

void TestTypingHelp::formatting_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("after");
    // The command that gives `before` back: the same one for a toggle,
    // none for an insertion.
    QTest::addColumn<QString>("reverse");

    QTest::newRow("bold, selection") << "a {big| day"
                                     << "bold"
                                     << "a **big** day"
                                     << "bold";
    // Without a selection the word around the caret is formatted, and the caret keeps its place
    // between the same letters.
    QTest::newRow("bold, word") << "a b|ig day"
                                << "bold"
                                << "a **b|ig** day"
                                << "bold";
    // With no word at the caret an empty pair is inserted around it, and a second "bold" must
    // recognise that pair and remove it.
    QTest::newRow("bold, nothing") << "a |"
                                   << "bold"
                                   << "a **|**"
                                   << "bold";
    // Three stars are bold and italic together. Taking bold away removes two on each side and
    // leaves the one for italic.
    QTest::newRow("bold of bold italic") << "***{x|***"
                                         << "bold"
                                         << "*x*"
                                         << "bold";
    QTest::newRow("italic, word") << "w|ord"
                                  << "italic"
                                  << "*w|ord*"
                                  << "italic";
    // The two stars belong to bold and must not be read as italic, so one is added on each side
    // instead of taken away.
    QTest::newRow("italic leaves bold") << "**w|ord**"
                                        << "italic"
                                        << "***w|ord***"
                                        << "italic";
    QTest::newRow("italic, markers selected") << "{*word*|"
                                              << "italic"
                                              << "word"
                                              << "italic";
    QTest::newRow("code, selection") << "{a b|"
                                     << "code"
                                     << "`a b`"
                                     << "code";
    QTest::newRow("strikethrough") << "{gone|"
                                   << "strike"
                                   << "~~gone~~"
                                   << "strike";
    // The markers go next to the letters, since "** x **" would not be read as bold.
    QTest::newRow("selection keeps its spaces out") << "{ x |"
                                                    << "bold"
                                                    << " **x** "
                                                    << "bold";
    QTest::newRow("heading up") << "Ti|tle"
                                << "heading up"
                                << "# Ti|tle"
                                << "heading down";
    QTest::newRow("heading up, second level") << "# Ti|tle"
                                              << "heading up"
                                              << "## Ti|tle"
                                              << "heading down";
    QTest::newRow("heading down") << "## Ti|tle"
                                  << "heading down"
                                  << "# Ti|tle"
                                  << "heading up";
    // Six is the deepest heading level. There is no reverse, as "heading down" would end at level
    // five and not at the starting text.
    QTest::newRow("heading up stops at six") << "###### T|"
                                             << "heading up"
                                             << "###### T|"
                                             << "";
    QTest::newRow("bullets, lines") << "{a\nb|"
                                    << "bullets"
                                    << "- a\n- b"
                                    << "bullets";
    QTest::newRow("bullets, empty line") << "|"
                                         << "bullets"
                                         << "- |"
                                         << "bullets";
    // Numbers replace the bullets instead of going in front of them: "1. a", not "1. - a".
    QTest::newRow("numbers over bullets") << "{- a\n- b|"
                                          << "numbers"
                                          << "1. a\n2. b"
                                          << "";
    // The blank line between the two gets no marker.
    QTest::newRow("quote") << "{a\n\nb|"
                           << "quote"
                           << "> a\n\n> b"
                           << "quote";
    QTest::newRow("code block") << "{x = 1|"
                                << "code block"
                                << "```\nx = 1\n```"
                                << "code block";
    QTest::newRow("code block, empty line") << "|"
                                            << "code block"
                                            << "```\n|\n```"
                                            << "code block";
    QTest::newRow("link, selection") << "{home|"
                                     << "link"
                                     << "[home](https://example.org)|"
                                     << "";
    QTest::newRow("link, nothing") << "|"
                                   << "link"
                                   << "[|](https://example.org)"
                                   << "";
    QTest::newRow("link selected becomes its label") << "{[home](https://example.org)|"
                                                     << "link"
                                                     << "home"
                                                     << "";
}

// One undo step each; the toggles twice, and heading up and down, give the text back.
void TestTypingHelp::formatting()
{
    QFETCH(QString, before);
    QFETCH(QString, command);
    QFETCH(QString, after);
    QFETCH(QString, reverse);

    BppMarkDown editor;
    // Declared after the editor it points to, so it is destroyed before it.
    MarkdownFormatting formatting(&editor);
    place(editor, before);
    const QString original = editor.toPlainText();
    apply(formatting, command);
    // Rows that expect no "|" compare the text alone.
    const QString result
        = after.contains(QLatin1Char('|')) ? withCaret(editor) : editor.toPlainText();
    QCOMPARE(result, after);
    // The reverse works on whatever cursor or selection the command left behind. It adds an undo
    // step of its own, taken back here; the undo below then takes back the command. For "a big
    // day" the text goes bold, plain, bold, plain.
    if (!reverse.isEmpty()) {
        apply(formatting, reverse);
        QCOMPARE(editor.toPlainText(), original);
        editor.undo();
    }
    editor.undo();
    QCOMPARE(editor.toPlainText(), original);
}

void TestTypingHelp::pairing_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");

    QTest::newRow("bracket") << "|"
                             << "("
                             << "(|)";
    // The typed ")" moves past the one that "(" brought along; otherwise the result would be
    // "(a))".
    QTest::newRow("closing steps over") << "|"
                                        << "(a)"
                                        << "(a)|";
    QTest::newRow("quote") << "say |"
                           << "\""
                           << "say \"|\"";
    QTest::newRow("apostrophe in a word") << "don|"
                                          << "'t"
                                          << "don't|";
    QTest::newRow("star after a word stays single") << "a|"
                                                    << "*"
                                                    << "a*|";
    // The caret ends before the closing backtick, not behind it.
    QTest::newRow("backtick wraps the selection") << "{code|"
                                                  << "`"
                                                  << "`code|`";
    QTest::newRow("no pair before a word") << "|word"
                                           << "["
                                           << "[|word";
    // "[" first gives "x[|]"; the Backspace then removes both brackets, not just the one before
    // the caret.
    QTest::newRow("backspace takes the empty pair") << "x|"
                                                    << "[\b"
                                                    << "x|";
}

void TestTypingHelp::pairing()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);

    BppMarkDown editor;
    // Pairing is off in a new editor, so the other two tests run without it, and it has to be
    // switched on here.
    QVERIFY(!editor.pairing()->isEnabled());
    editor.pairing()->setEnabled(true);
    place(editor, before);
    // One key at a time, as the outcome of each depends on what the one before left around the
    // caret.
    for (const QChar c : typed) {
        if (c == QLatin1Char('\b'))
            QTest::keyClick(&editor, Qt::Key_Backspace);
        else
            QTest::keyClicks(&editor, QString(c));
    }
    QCOMPARE(withCaret(editor), after);
}

// The class is declared in this source file, so the output of moc for its Q_OBJECT has to be
// included here, after the class.
QTEST_MAIN(TestTypingHelp)
#include "tst_typinghelp.moc"
