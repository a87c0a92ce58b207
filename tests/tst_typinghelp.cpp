#include "ui/editor/bppmarkdown.h"

#include <QTest>

namespace {

// "|" marks the caret, "{" the other end of a selection.
void place(QPlainTextEdit &editor, QString text)
{
    int anchor = text.indexOf(QLatin1Char('{'));
    int caret = text.indexOf(QLatin1Char('|'));
    if (anchor >= 0) {
        text.remove(anchor, 1);
        if (caret > anchor)
            --caret;
    }
    text.remove(caret, 1);
    if (anchor > caret)
        --anchor;
    editor.setPlainText(text);
    QTextCursor cursor = editor.textCursor();
    cursor.setPosition(anchor >= 0 ? anchor : caret);
    cursor.setPosition(caret, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
}

QString withCaret(const QPlainTextEdit &editor)
{
    QString text = editor.toPlainText();
    text.insert(editor.textCursor().position(), QLatin1Char('|'));
    return text;
}

} // namespace

class TestTypingHelp : public QObject
{
    Q_OBJECT

private slots:
    void listKeys_data();
    void listKeys();
};

void TestTypingHelp::listKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");

    const int enter = Qt::Key_Return;
    const int tab = Qt::Key_Tab;
    const int backtab = Qt::Key_Backtab;
    QTest::newRow("bullet") << "- one|" << enter << "- one\n- |";
    QTest::newRow("star bullet, wide") << "*   one|" << enter << "*   one\n*   |";
    QTest::newRow("numbered 9 to 10, later items follow")
        << "8. a\n9. b|\n10. c" << enter << "8. a\n9. b\n10. |\n11. c";
    QTest::newRow("numbered with parenthesis") << "1) a|" << enter << "1) a\n2) |";
    QTest::newRow("nested") << "- a\n  - b|" << enter << "- a\n  - b\n  - |";
    QTest::newRow("task, ticked") << "- [x] done|" << enter << "- [x] done\n- [ ] |";
    QTest::newRow("quote") << "> said|" << enter << "> said\n> |";
    QTest::newRow("list in a quote") << "> - a|" << enter << "> - a\n> - |";
    QTest::newRow("empty item ends the list") << "- a\n- |" << enter << "- a\n|";
    QTest::newRow("empty item in a quote keeps the quote") << "> - a\n> - |" << enter
                                                           << "> - a\n> |";
    QTest::newRow("empty quote line ends the quote") << "> a\n> |" << enter << "> a\n|";
    QTest::newRow("caret in the middle of an item") << "- ab|cd" << enter << "- ab\n- |cd";
    QTest::newRow("caret inside the marker") << "-| a" << enter << "-\n| a";
    QTest::newRow("plain text") << "text|" << enter << "text\n|";
    QTest::newRow("a rule is no item") << "- - -|" << enter << "- - -\n|";

    QTest::newRow("tab indents an item") << "- a\n- b|" << tab << "- a\n  - b|";
    QTest::newRow("tab renumbers") << "1. a\n2. b|\n3. c" << tab << "1. a\n   1. b|\n2. c";
    QTest::newRow("tab on plain text") << "ab|" << tab << "ab\t|";
    QTest::newRow("tab on selected lines")
        << "{- a\n- b|" << tab << "  - a\n  - b|";
    QTest::newRow("shift+tab outdents") << "- a\n  - b|" << backtab << "- a\n- b|";
    QTest::newRow("shift+tab renumbers") << "1. a\n   1. b|\n2. c" << backtab
                                         << "1. a\n2. b|\n3. c";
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
    const QString original = editor.toPlainText();
    QTest::keyClick(&editor, Qt::Key(key));
    QCOMPARE(withCaret(editor), after);
    editor.undo();
    QCOMPARE(editor.toPlainText(), original);
}

QTEST_MAIN(TestTypingHelp)
#include "tst_typinghelp.moc"
