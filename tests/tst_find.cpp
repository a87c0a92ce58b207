/*
 * Tests searching and replacing at two levels: TextSearch directly on plain strings, and the find
 * bar working on a real editor in a shown window. The bar tests build a fresh Editing, set the
 * text, open the bar and only then type into its fields, since a change of the pattern moves the
 * selection at once. The number of matches and the marks can arrive later through the event loop,
 * so those are awaited with QTRY macros while selections are compared directly. The last test goes
 * through the whole application window and its Ctrl+F shortcut instead.
 */
#include "ui/app/appsplitter.h"
#include "ui/app/appui.h"
#include "ui/app/appwritingtools.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/writing/findbar.h"
#include "ui/writing/textsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <memory>

// Lets the options travel as a column of the test table: addColumn and QFETCH store them in a
// QVariant. It has to stand at global scope and before the first use.
Q_DECLARE_METATYPE(TextSearch::Options)

namespace {

// A splitter with the find bar the window gives it.
struct Editing
{
    // Members are initialized in the order they are declared, not as listed here: the editor comes
    // from the splitter and the bar needs both, so the splitter must stay declared first.
    Editing()
        : splitter(new AppSplitter)
        , editor(splitter->markdownEditor())
        , bar(new FindBar(editor, splitter->sharedText()))
    {
        splitter->resize(1200, 800);
        // The window has to be shown before it can become active. The wait may run out, so its
        // result is kept and a test that depends on shortcuts checks it.
        splitter->show();
        // The bar's keys are shortcuts: they need the active window.
        splitter->activateWindow();
        QApplication::setActiveWindow(splitter.get());
        active = QTest::qWaitForWindowActive(splitter.get());
    }

    // Setting plain text also clears the undo history and puts the caret at the top, so searches
    // start from 0 and undo cannot go back past this text.
    void setText(const QString &text) const { editor->setPlainText(text); }
    // Qt gives a line break inside a selection as U+2029, not as \n, so compare this only with
    // matches that lie within one line.
    QString selected() const { return editor->textCursor().selectedText(); }
    int selectionStart() const { return editor->textCursor().selectionStart(); }
    // Anchors at start and leaves the caret at end. Equal values place a plain caret with nothing
    // selected, as select(12, 12) does.
    void select(int start, int end) const
    {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    }

    std::unique_ptr<AppSplitter> splitter;
    // Only barKeys insists on this. The tests that check focus also accept that no widget has it,
    // which is the case when the window could not become active.
    bool active = false;
    BppMarkDown *editor;
    FindBar *bar;
};

// Three flags of the same type are easy to swap in the table rows below: the order is case, whole
// words, expression.
TextSearch::Options options(bool matchCase, bool wholeWords, bool regex)
{
    TextSearch::Options o;
    o.matchCase = matchCase;
    o.wholeWords = wholeWords;
    o.regularExpression = regex;
    return o;
}

} // namespace

// Qt Test runs the slots in the order declared and fills the table of a test from the slot with
// the same name plus _data. No editor or search is shared between tests, so each can also run
// alone.
class TestFind : public QObject
{
    Q_OBJECT

private slots:
    void searches_data();
    void searches();
    void nextAndPreviousWrap();
    void barFindsAsYouType();
    void barKeys();
    void invalidExpressionIsShown();
    void replaceOneAndAll();
    void replaceWithGroups_data();
    void replaceWithGroups();
    void marksOnlyTheMatchesInView();
    void placesTheMatchWithContext();
    void hugeDocument();
    void ctrlFOpensWithTheSelection();
};

void TestFind::searches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<TextSearch::Options>("options");
    QTest::addColumn<QList<int>>("starts");
    QTest::addColumn<QStringList>("found");

    // The starts below are offsets into this string: the first line holds 0 to 22, its break is
    // 23, the second line starts at 24 and the third at 39. The "cat" at 15 is the end of
    // "concat".
    const QString text = QStringLiteral("Cat cat CAT concat cat.\ncats catalogue\n中文 cat");
    QTest::newRow("plain ignores case")
        << text << QStringLiteral("cat") << options(false, false, false)
        << QList<int> {0, 4, 8, 15, 19, 24, 29, 42}
        << QStringList {"Cat", "cat", "CAT", "cat", "cat", "cat", "cat", "cat"};
    QTest::newRow("match case") << text << QStringLiteral("CAT") << options(true, false, false)
                                << QList<int> {8} << QStringList {"CAT"};
    // Drops 15, which has "con" before it, and 24 and 29, which have letters after them. The one
    // at 19 stays, because a full stop ends a word.
    QTest::newRow("whole words") << text << QStringLiteral("cat") << options(false, true, false)
                                 << QList<int> {0, 4, 8, 19, 42}
                                 << QStringList {"Cat", "cat", "CAT", "cat", "cat"};
    // \w+ asks for at least one more word character, so "cat" before a space or the full stop does
    // not count, and matching case rules out "Cat".
    QTest::newRow("regular expression")
        << text << QStringLiteral("cat\\w+") << options(true, false, true) << QList<int> {24, 29}
        << QStringList {"cats", "catalogue"};
    QTest::newRow("regex signs are plain text without regex")
        << QStringLiteral("a.b axb a.b") << QStringLiteral("a.b") << options(false, false, false)
        << QList<int> {0, 8} << QStringList {"a.b", "a.b"};
    // The match runs from 19 over the break at 23 into the next line, so the text must be searched
    // as a whole and not line by line.
    QTest::newRow("across a line break")
        << text << QStringLiteral("cat\\.\\ncats") << options(false, false, true) << QList<int> {19}
        << QStringList {"cat.\ncats"};
    // ^ holds at the start of every line, not just of the text: 0 and 24 match. The third line
    // starts with other characters, so its "cat" at 42 does not.
    QTest::newRow("line anchors") << text << QStringLiteral("^cat") << options(false, false, true)
                                  << QList<int> {0, 24} << QStringList {"Cat", "cat"};
    QTest::newRow("no match") << text << QStringLiteral("dog") << options(false, false, false)
                              << QList<int> {} << QStringList {};
    // x* can match nothing at any position. Counting such matches would give hits with no text to
    // select, and stepping from the end of one would not move forward.
    QTest::newRow("empty matches never count")
        << text << QStringLiteral("x*") << options(false, false, true) << QList<int> {}
        << QStringList {};
    QTest::newRow("Chinese") << text << QStringLiteral("中文") << options(false, true, false)
                             << QList<int> {39} << QStringList {"中文"};
}

void TestFind::searches()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(TextSearch::Options, options);
    QFETCH(QList<int>, starts);
    QFETCH(QStringList, found);

    TextSearch search;
    QVERIFY(search.setPattern(pattern, options));
    QList<int> allStarts;
    QStringList allFound;
    for (const TextSearch::Match &match : search.findAll(text)) {
        allStarts << match.start;
        allFound << text.mid(match.start, match.length);
    }
    QCOMPARE(allStarts, starts);
    QCOMPARE(allFound, found);

    // Stepping forward from each match meets them in the same order.
    int from = 0;
    // Going on from the end of a match, not its start, is what keeps findNext from returning the
    // same one again.
    for (const int start : starts) {
        const TextSearch::Match match = search.findNext(text, from);
        QCOMPARE(match.start, start);
        QVERIFY(!match.wrapped);
        // matchAt is asked about one exact position and has to agree with the search that found
        // it.
        QCOMPARE(search.matchAt(text, start).start, start);
        from = match.end();
    }
    // Past the last match the search goes round to the first and says so. With no match there is
    // nothing to go round to, and wrapped stays false.
    QCOMPARE(search.findNext(text, from).wrapped, !starts.isEmpty());
}

void TestFind::nextAndPreviousWrap()
{
    const QString text = QStringLiteral("one two one two one");
    TextSearch search;
    QVERIFY(search.setPattern(QStringLiteral("one"), {}));
    // The matches start at 0, 8 and 16. Position 17 is inside the last one, so no whole match is
    // left ahead and the search wraps to 0.
    TextSearch::Match match = search.findNext(text, 17);
    QCOMPARE(match.start, 0);
    QVERIFY(match.wrapped);
    match = search.findPrevious(text, 0);
    QCOMPARE(match.start, 16);
    QVERIFY(match.wrapped);
    // A match that starts at the given position does not count as previous: from 16 the answer is
    // 8. Otherwise stepping back would stay on the selected match.
    match = search.findPrevious(text, 16);
    QCOMPARE(match.start, 8);
    QVERIFY(!match.wrapped);

    // A backward search finds a match far behind the first window it reads.
    const QString far = QStringLiteral("needle") + QString(300000, QLatin1Char('x'));
    QVERIFY(search.setPattern(QStringLiteral("needle"), {}));
    QCOMPARE(search.findPrevious(far, far.size()).start, 0);
    QVERIFY(!search.findPrevious(far, far.size()).wrapped);
}

void TestFind::barFindsAsYouType()
{
    Editing editing;
    editing.setText(QStringLiteral("alpha beta\ngamma beta\nbeta delta"));
    // Puts the caret inside "gamma", past the "beta" at 6, so the first choice has to be the
    // second match of three, at 17.
    editing.select(12, 12);
    editing.bar->open();
    QVERIFY(editing.bar->isVisible());
    // Without an active window no widget has the focus, and the check then passes.
    QVERIFY(editing.bar->findEdit()->hasFocus() || !QApplication::focusWidget());
    QTest::keyClicks(editing.bar->findEdit(), QStringLiteral("be"));
    // The first match after the caret, at once.
    QCOMPARE(editing.selectionStart(), 17);
    QCOMPARE(editing.selected(), QStringLiteral("be"));
    QTRY_COMPARE(editing.bar->matchCount(), 3);
    QCOMPARE(editing.bar->statusText(), QStringLiteral("2 of 3"));
    // The bar sits below the text, which ends above it.
    QCOMPARE(editing.bar->geometry().bottom(), editing.editor->contentsRect().bottom());
    QVERIFY(editing.editor->viewport()->geometry().bottom() < editing.bar->geometry().top());
}

void TestFind::barKeys()
{
    Editing editing;
    QVERIFY(editing.active);
    editing.setText(QStringLiteral("x one\none\none"));
    editing.bar->open();
    QTest::keyClicks(editing.bar->findEdit(), QStringLiteral("one"));
    // The matches start at 2, 6 and 10. The keys below walk 2, 6, 10, round to 2, back round to 10
    // and then to 6.
    QCOMPARE(editing.selectionStart(), 2);
    QTest::keyClick(editing.bar->findEdit(), Qt::Key_Return);
    QCOMPARE(editing.selectionStart(), 6);
    QTest::keyClick(editing.bar->findEdit(), Qt::Key_F3);
    QCOMPARE(editing.selectionStart(), 10);
    QTest::keyClick(editing.bar->findEdit(), Qt::Key_Return);
    QCOMPARE(editing.selectionStart(), 2);
    // The note can be there before the position is known, so it is looked for first and the full
    // text with "3 of 3" is awaited further down.
    QTRY_VERIFY(editing.bar->statusText().contains(QStringLiteral("Continued from the top")));
    QTest::keyClick(editing.bar->findEdit(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(editing.selectionStart(), 10);
    QVERIFY(editing.bar->statusText().contains(QStringLiteral("Continued from the bottom")));
    QTRY_COMPARE(editing.bar->statusText(), QStringLiteral("3 of 3 · Continued from the bottom"));
    // Sent to the editor, not the bar: the keys for the next and previous match work from there
    // too while the bar is open.
    QTest::keyClick(editing.editor, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(editing.selectionStart(), 6);

    // Escape gives the keys back to the editor.
    QTest::keyClick(editing.bar->findEdit(), Qt::Key_Escape);
    QVERIFY(editing.bar->isHidden());
    QVERIFY(editing.editor->hasFocus() || !QApplication::focusWidget());
    // With the bar closed F3 no longer searches: the selection stays at 6, where a search would
    // have moved it to 10.
    QTest::keyClick(editing.editor, Qt::Key_F3);
    QCOMPARE(editing.selectionStart(), 6);
}

void TestFind::invalidExpressionIsShown()
{
    Editing editing;
    editing.setText(QStringLiteral("a(b"));
    editing.bar->open();
    editing.bar->findChild<QCheckBox *>(QStringLiteral("app_find_bar_regex_box"))->setChecked(true);
    editing.bar->findEdit()->setText(QStringLiteral("a(b"));
    QVERIFY(editing.bar->statusText().startsWith(QStringLiteral("Invalid regular expression: ")));
    // The fixed words take 28 characters, so more than 30 means that a reason follows them.
    QVERIFY(editing.bar->statusText().size() > 30);
    // The text does hold "a(b", so an empty selection shows that the broken expression is not
    // searched as plain text instead.
    QCOMPARE(editing.selected(), QString());
    editing.bar->findEdit()->setText(QStringLiteral("a\\(b"));
    QCOMPARE(editing.selected(), QStringLiteral("a(b"));
}

void TestFind::replaceOneAndAll()
{
    Editing editing;
    const QString text = QStringLiteral("red green red\nred blue");
    editing.setText(text);
    editing.bar->open();
    editing.bar->findEdit()->setText(QStringLiteral("red"));
    editing.bar->replaceEdit()->setText(QStringLiteral("yellow"));
    QCOMPARE(editing.selectionStart(), 0);
    // Acts on the match already selected, the "red" at 0. "yellow" is three characters longer, so
    // the "red" that was at 10 is next selected at 13.
    editing.bar->replace();
    QCOMPARE(editing.splitter->markdownText(), QStringLiteral("yellow green red\nred blue"));
    // The next match is chosen, ready for the next Replace.
    QCOMPARE(editing.selectionStart(), 13);

    editing.bar->replaceAll();
    QCOMPARE(editing.splitter->markdownText(), QStringLiteral("yellow green yellow\nyellow blue"));
    // The new text holds no "red", so the count falls to 0 while the note tells how many were
    // replaced.
    QTRY_COMPARE(editing.bar->matchCount(), 0);
    QVERIFY(editing.bar->statusText().contains(QStringLiteral("2 replaced")));
    // One Undo takes back every replacement of Replace All; the note goes
    // and the matches are counted again.
    editing.editor->undo();
    QCOMPARE(editing.splitter->markdownText(), QStringLiteral("yellow green red\nred blue"));
    QVERIFY(!editing.bar->statusText().contains(QStringLiteral("replaced")));
    QTRY_COMPARE(editing.bar->matchCount(), 2);
    // The single Replace is an undo step of its own, apart from Replace All, so a second undo
    // brings back the first text.
    editing.editor->undo();
    QCOMPARE(editing.splitter->markdownText(), text);
}

void TestFind::replaceWithGroups_data()
{
    QTest::addColumn<bool>("regex");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("count");
    // The two matches are ".  S" and ".  T". Each keeps both its groups and loses one of the two
    // spaces between them.
    QTest::addRow("backslash groups")
        << true << QStringLiteral("([a-z.])  ([A-Z])") << QStringLiteral("\\1 \\2")
        << QStringLiteral("licenses. See it. Then") << 2;
    QTest::addRow("dollar groups")
        << true << QStringLiteral("([a-z.])  ([A-Z])") << QStringLiteral("$1 $2")
        << QStringLiteral("licenses. See it. Then") << 2;
    QTest::addRow("whole match") << true << QStringLiteral("\\b[ST]\\w+")
                                 << QStringLiteral("<\\0|$&>")
                                 << QStringLiteral("licenses.  <See|See> it.  <Then|Then>") << 2;
    // A doubled sign gives the sign itself, so \\1 becomes \1 and $$1 becomes $1. Signs that name
    // no group, \n and $x, stay as typed and do not turn into a line break.
    QTest::addRow("the signs themselves")
        << true << QStringLiteral("See") << QStringLiteral("\\\\1 $$1 \\n $x")
        << QStringLiteral("licenses.  \\1 $1 \\n $x it.  Then") << 1;
    // For "See" only group 3 matched and for "Then" only group 2. Groups left unset, and group 9,
    // which the pattern does not have, put in nothing.
    QTest::addRow("a group that did not match")
        << true << QStringLiteral("(S)?(T)hen|(S)ee") << QStringLiteral("[\\1\\2\\3\\9]")
        << QStringLiteral("licenses.  [S] it.  [T]") << 2;
    // Without the expression box the dot matches only a dot, and group signs in the replacement go
    // in unchanged.
    QTest::addRow("plain stays literal")
        << false << QStringLiteral(".  ") << QStringLiteral("\\1 $1 $&")
        << QStringLiteral("licenses\\1 $1 $&See it\\1 $1 $&Then") << 2;
}

// The replacement puts in what the groups matched, Replace and Replace All
// alike, with the count and one undo step as before.
void TestFind::replaceWithGroups()
{
    QFETCH(bool, regex);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QFETCH(int, count);
    const QString text = QStringLiteral("licenses.  See it.  Then");
    // Each pass gets a new editor, so both ways of replacing start from the same text and must end
    // with the same result.
    for (const bool all : {true, false}) {
        Editing editing;
        editing.setText(text);
        editing.bar->open();
        editing.bar->findChild<QCheckBox *>(QStringLiteral("app_find_bar_regex_box"))
            ->setChecked(regex);
        editing.bar->findEdit()->setText(pattern);
        editing.bar->replaceEdit()->setText(replacement);
        // The check box is set before the pattern, so the pattern is searched the right way from
        // the start; waiting for the count also proves the matches before any is replaced.
        QTRY_COMPARE(editing.bar->matchCount(), count);
        if (all) {
            editing.bar->replaceAll();
            QVERIFY(editing.bar->statusText().contains(QStringLiteral("%1 replaced").arg(count)));
        } else {
            // Relies on each Replace selecting the next match beyond the text just put in. In the
            // whole match row "<See|See>" would match again, and going back into it would spoil
            // the result.
            for (int i = 0; i < count; ++i)
                editing.bar->replace();
        }
        QCOMPARE(editing.splitter->markdownText(), expected);
        if (all) {
            editing.editor->undo();
            QCOMPARE(editing.splitter->markdownText(), text);
        }
    }
}

void TestFind::marksOnlyTheMatchesInView()
{
    Editing editing;
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("line %1 word\n").arg(i);
    editing.setText(text);
    editing.bar->open();
    editing.bar->findEdit()->setText(QStringLiteral("word"));
    QTRY_COMPARE(editing.bar->matchCount(), 2000);
    // Counts the selections that cover text; an extra selection without a range is not a mark of a
    // match.
    const auto marks = [&]() {
        int n = 0;
        for (const QTextEdit::ExtraSelection &selection : editing.editor->extraSelections())
            n += selection.cursor.hasSelection() ? 1 : 0;
        return n;
    };
    QTRY_VERIFY(marks() > 5);
    // All 2000 matches are counted but just those near the view are marked, so the cost of marking
    // does not grow with the document.
    QVERIFY(marks() < 200);
    // Scrolled to the end, the marks are those at the end.
    editing.editor->moveCursor(QTextCursor::End);
    // The last lines are 15 characters long, so the last 100 characters are about six lines. The
    // marks follow the scrolling later, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(
        editing.editor->extraSelections().last().cursor.selectionStart() > text.size() - 100,
        15000);
    // Another search marks its own matches, none of the last one's.
    editing.bar->findEdit()->setText(QStringLiteral("word!"));
    // No wait here: the old marks must be gone as soon as the pattern changes.
    QCOMPARE(marks(), 0);
    editing.bar->findEdit()->setText(QStringLiteral("word"));
    QVERIFY(marks() > 5);
    editing.bar->close();
    QTRY_COMPARE(marks(), 0);
}

// A match out of view comes to about a third from the top, whichever way
// the search went, with lines after it in view; one in view stays put.
void TestFind::placesTheMatchWithContext()
{
    Editing editing;
    QString text;
    for (int i = 0; i < 400; ++i)
        text += QStringLiteral("line %1 %2\n").arg(i).arg(i % 100 == 50 ? "needle" : "hay");
    editing.setText(text);
    editing.bar->open();
    const int height = editing.editor->viewport()->height();
    const auto caretTop = [&]() { return editing.editor->cursorRect().top(); };
    editing.bar->findEdit()->setText(QStringLiteral("needle"));
    QCOMPARE(editing.selected(), QStringLiteral("needle"));
    for (const bool forward : {true, true, false}) {
        const int scrolled = editing.editor->verticalScrollBar()->value();
        if (forward)
            editing.bar->findNext();
        else
            editing.bar->findPrevious();
        QVERIFY(editing.editor->verticalScrollBar()->value() != scrolled);
        QVERIFY2(caretTop() > height / 5 && caretTop() < height / 2,
            qPrintable(QStringLiteral("%1 of %2").arg(caretTop()).arg(height)));
    }
    const int top = caretTop();
    // The shorter pattern matches at the same start, already in view, so the text must not scroll.
    editing.bar->findEdit()->setText(QStringLiteral("needl"));
    QCOMPARE(caretTop(), top);
}

void TestFind::hugeDocument()
{
    Editing editing;
    QString text;
    const QString line = QStringLiteral("A line of a rather long document, with words to find.\n");
    text.reserve(20000000);
    while (text.size() < 20000000)
        text += line;
    // The loop stops at the first whole line that reaches 20000000. A line has 54 characters,
    // which gives 370371 lines and the needle at 20000034.
    const int lines = text.size() / line.size();
    text += QStringLiteral("needle at the end");
    editing.setText(text);
    editing.bar->open();
    // Far from the caret: chosen once the count in the background found it.
    editing.bar->findEdit()->setText(QStringLiteral("needle"));
    QTRY_COMPARE_WITH_TIMEOUT(editing.selectionStart(), lines * line.size(), 30000);
    editing.bar->findEdit()->setText(QStringLiteral("words"));
    // "words" starts at 39 in a line. The first line is chosen although the selection was at the
    // very end, and directly, without waiting for the count.
    QCOMPARE(editing.selectionStart(), 39);
    QTRY_COMPARE_WITH_TIMEOUT(editing.bar->matchCount(), lines, 30000);
    QCOMPARE(editing.bar->statusText(), QStringLiteral("1 of %1").arg(lines));
    // Nothing lies before the match at 39, so this wraps to the last line. The count is known by
    // now, so the full status is there at once.
    editing.bar->findPrevious();
    QCOMPARE(editing.selectionStart(), (lines - 1) * line.size() + 39);
    QCOMPARE(editing.bar->statusText(),
        QStringLiteral("%1 of %1 · Continued from the bottom").arg(lines));
}

void TestFind::ctrlFOpensWithTheSelection()
{
    AppUi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *editor = window.findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    editor->setPlainText(QStringLiteral("find the word here, the word"));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(9);
    cursor.setPosition(13, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    editor->setFocus();
    // Sent to the window, since the shortcut belongs to it and not to the editor; this is why the
    // window must be active first.
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    FindBar *bar = window.writingTools()->findBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->findEdit()->text(), QStringLiteral("word"));
    // The word also stands at 24. The selection must stay on the one at 9, so the search takes in
    // the selected word and does not start behind it.
    QCOMPARE(editor->textCursor().selectionStart(), 9);
    QTRY_COMPARE(bar->statusText(), QStringLiteral("1 of 2"));
}

// Makes the QApplication the widgets need and runs the slots. The moc include after it is required
// because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestFind)
#include "tst_find.moc"
