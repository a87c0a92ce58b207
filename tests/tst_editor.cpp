/*
 * Checks the Markdown editor from outside: the width and place of its line-number border, the
 * numbers painted there, the highlight of the current line, and the plain-text mirror of its
 * document. Each test builds its own editor, so nothing carries over between tests or data rows. A
 * function ending in _data fills the rows that the test of the same name fetches. The expected
 * pixel values come from the editor's own font and frame through the small helpers at the top, so
 * they hold whatever font the platform picks. Tests that depend on layout, painting or key events
 * first show the editor and wait until it is exposed.
 */
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/plaintextmirror.h"

#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <functional>

namespace {

const QString BorderName = QStringLiteral("app_markdown_border");

// There is no newline after the last line, so a document set from this has exactly count blocks; a
// trailing one would add an empty block and shift the digit counts the tests rely on.
QString lines(int count)
{
    QStringList text;
    for (int i = 1; i <= count; ++i)
        text << QStringLiteral("line %1").arg(i);
    return text.join(QLatin1Char('\n'));
}

// Measured in the editor's own font, because the expected border widths are whole multiples of
// this advance.
int digitWidth(const QWidget &editor)
{
    return QFontMetrics(editor.font()).horizontalAdvance(QLatin1Char('9'));
}

// Distance from the inside of the frame to the text area.
int leftMargin(const QPlainTextEdit &editor)
{
    // Both rectangles are in the editor's coordinates, so their difference leaves out the frame
    // width.
    return editor.viewport()->geometry().left() - editor.contentsRect().left();
}

// Finds the border by object name, so renaming that object breaks every test that measures it.
QWidget *borderOf(const QWidget &editor)
{
    return editor.findChild<QWidget *>(BorderName);
}

// Gives the protected block geometry to the painting test.
class GeometryProbe : public BppMarkDown
{
public:
    // Top of the block in border coordinates; the border and the text area share their top.
    int blockTop(const QTextBlock &block) const
    {
        // The block geometry is in content coordinates; the content offset turns it into a
        // position in the text area, which changes as the editor scrolls.
        return int(blockBoundingGeometry(block).translated(contentOffset()).top());
    }
    int blockHeight(const QTextBlock &block) const
    {
        // For a wrapped block this covers all of its visual lines, not just the first.
        return int(blockBoundingRect(block).height());
    }
    using QPlainTextEdit::firstVisibleBlock;
};

// Leftmost painted column in the given rows, -1 when they are blank. The border keeps one
// spare digit on its left, so its top-left pixel is background.
int inkLeft(const QImage &image, int fromRow, int toRow)
{
    const QRgb background = image.pixel(0, 0);
    // The row range is half open and clamped to the image, so callers may pass rows that reach
    // past the bottom; an empty range gives -1, the same as blank rows.
    int left = -1;
    for (int y = qMax(0, fromRow); y < qMin(toRow, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background && (left < 0 || x < left))
                left = x;
    return left;
}

bool hasInk(const QImage &image, int fromRow, int toRow)
{
    return inkLeft(image, fromRow, toRow) >= 0;
}

enum class Move
{
    None,
    DownTwice,
    DocumentEnd,
    SelectDownTwice,
    Click
};

} // namespace

// Lets a Move travel through a test data column and QFETCH. The macro specialises a Qt template,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Move)

class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    void borderWidth_data();
    void borderWidth();
    void marginFollowsTenthLine();
    void borderGeometry();
    void numbersArePaintedOncePerBlock_data();
    void numbersArePaintedOncePerBlock();
    void currentLineHighlight_data();
    void currentLineHighlight();
    void noHighlightWhenReadOnly();
    void mirrorFollowsEveryEdit();
};

// The digits column is the digit count of the last line number plus the spare one: 9 lines need 1
// + 1 = 2, 10 lines need 2 + 1 = 3. An empty document still has one block, so its line count is 1.
// The rows sit on both sides of each change in width.
void TestEditor::borderWidth_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("digits");

    QTest::newRow("empty document") << 1 << 2;
    QTest::newRow("9 lines") << 9 << 2;
    QTest::newRow("10 lines") << 10 << 3;
    QTest::newRow("99 lines") << 99 << 3;
    QTest::newRow("100 lines") << 100 << 4;
}

void TestEditor::borderWidth()
{
    QFETCH(int, lineCount);
    QFETCH(int, digits);

    BppMarkDown editor;
    editor.resize(400, 300);
    // The one-line row sets no text at all, which checks the width a new editor starts with rather
    // than one worked out after a change.
    if (lineCount > 1)
        editor.setPlainText(lines(lineCount));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(editor.blockCount(), lineCount);

    const int expected = digits * digitWidth(editor);
    QCOMPARE(editor.borderWidth(), expected);
    QCOMPARE(borderOf(editor)->width(), expected);
    // The text area starts 3 pixels to the right of the border.
    QCOMPARE(leftMargin(editor), expected + 3);
}

void TestEditor::marginFollowsTenthLine()
{
    BppMarkDown editor;
    editor.resize(400, 300);
    editor.setPlainText(lines(9));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QWidget *border = borderOf(editor);
    const int digit = digitWidth(editor);
    QCOMPARE(leftMargin(editor), 2 * digit + 3);

    // No event processing between the edit and the checks: the text moves at once.
    editor.moveCursor(QTextCursor::End);
    // The tenth block takes the last number from one digit to two, so border and margin must both
    // grow by one digit.
    QTest::keyClick(&editor, Qt::Key_Return);
    QCOMPARE(editor.blockCount(), 10);
    QCOMPARE(leftMargin(editor), 3 * digit + 3);
    QCOMPARE(border->width(), 3 * digit);

    // Removing the block again must shrink both; a width that only ever grows would fail here.
    QTest::keyClick(&editor, Qt::Key_Backspace);
    QCOMPARE(editor.blockCount(), 9);
    QCOMPARE(leftMargin(editor), 2 * digit + 3);
    QCOMPARE(border->width(), 2 * digit);
}

void TestEditor::borderGeometry()
{
    BppMarkDown editor;
    editor.resize(400, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QWidget *border = borderOf(editor);
    QVERIFY(border);
    QCOMPARE(border->parentWidget(), &editor);

    // The second size is narrower but taller, so a border that keeps its old height after a resize
    // is caught.
    for (const QSize &size : {QSize(400, 300), QSize(250, 520)}) {
        editor.resize(size);
        const QRect contents = editor.contentsRect();
        // The frame is not zero wide, so a border placed at (0, 0) would show here.
        QVERIFY(contents.left() > 0);
        QCOMPARE(border->geometry(),
            QRect(contents.topLeft(), QSize(editor.borderWidth(), contents.height())));
        // The hint carries only the width; the height comes from the editor's contents rectangle,
        // as checked above.
        QCOMPARE(border->sizeHint(), QSize(editor.borderWidth(), 0));
    }
}

void TestEditor::numbersArePaintedOncePerBlock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("scrollLines");

    QTest::newRow("short lines") << lines(5) << 0;
    QTest::newRow("wrapped line")
        << QStringLiteral("first\n%1\nthird").arg(QStringLiteral("wrap me ").repeated(60)) << 0;
    // Lines 96 to 99 have two digits and the ones below three: a number off by one or
    // counted from the top of the document shows in the digit count.
    QTest::newRow("scrolled across 100") << lines(200) << 95;
}

void TestEditor::numbersArePaintedOncePerBlock()
{
    QFETCH(QString, text);
    QFETCH(int, scrollLines);

    GeometryProbe editor;
    editor.resize(300, 300);
    editor.setPlainText(text);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.verticalScrollBar()->setValue(scrollLines);
    QCoreApplication::processEvents();

    QWidget *border = borderOf(editor);
    const QImage image = border->grab().toImage();
    const int lineHeight = editor.fontMetrics().height();

    QTextBlock block = editor.firstVisibleBlock();
    // Confirms the scroll took effect; otherwise the checks below would run on the wrong lines.
    QCOMPARE(block.blockNumber(), scrollLines);
    QVERIFY2(!hasInk(image, 0, editor.blockTop(block) + 5), "a number less than 5 pixels down");
    const int digit = digitWidth(editor);
    int checked = 0;
    int end = 0;
    // Stops at the first block whose number would not fit whole in the border, since a number cut
    // off at the bottom cannot be measured.
    for (; block.isValid() && editor.blockTop(block) + 5 + lineHeight <= border->height();
         block = block.next()) {
        // A number sits in one line's height starting 5 pixels below its block's top, flush
        // right, so its first digit starts in the cell its digit count gives it; the rest of
        // a wrapped block stays empty.
        const int top = editor.blockTop(block) + 5;
        // The top is already 5 pixels into the block, so adding the full height ends at the row
        // where the next block's number starts.
        end = top + editor.blockHeight(block);
        const int digits = QString::number(block.blockNumber() + 1).size();
        const int left = inkLeft(image, top, top + lineHeight);
        // With digits 8 pixels wide and a border of 4 cells, 32 pixels, the number 100 must start
        // at x 8 to 15 and the number 99 at 16 to 23. A missing number gives -1 and fails the
        // lower bound.
        QVERIFY2(left >= border->width() - digits * digit
                && left < border->width() - (digits - 1) * digit,
            qPrintable(
                QStringLiteral("line %1 drawn from x %2").arg(block.blockNumber() + 1).arg(left)));
        QVERIFY2(!hasInk(image, top + lineHeight, end), "a wrapped line numbered twice");
        ++checked;
    }
    // Keeps the test from passing without having measured anything; the rows with wrapped text
    // have just three blocks, so all of them must fit.
    QVERIFY(checked >= 3);
    // Applies only when the loop ran out of blocks. If it ran out of height instead, more numbers
    // may rightly follow.
    if (!block.isValid())
        QVERIFY2(!hasInk(image, end, image.height()), "a number below the last line");
}

// Block numbers count from 0. The selected text uses U+2029 between lines because that is how a
// text cursor reports block breaks; two Shift+Down steps from the start end before "three", so the
// selection closes with a break.
void TestEditor::currentLineHighlight_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Move>("move");
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("selected");

    const QString three = QStringLiteral("one\ntwo\nthree");
    QTest::newRow("fresh editor") << QString() << Move::None << 0 << QString();
    QTest::newRow("after setting the text") << three << Move::None << 0 << QString();
    QTest::newRow("arrow keys") << three << Move::DownTwice << 2 << QString();
    QTest::newRow("end of document") << three << Move::DocumentEnd << 2 << QString();
    QTest::newRow("mouse click") << three << Move::Click << 1 << QString();
    QTest::newRow("selection across lines")
        << three << Move::SelectDownTwice << 2 << QStringLiteral("one\u2029two\u2029");
}

void TestEditor::currentLineHighlight()
{
    QFETCH(QString, text);
    QFETCH(Move, move);
    QFETCH(int, block);
    QFETCH(QString, selected);

    BppMarkDown editor;
    editor.resize(400, 300);
    if (!text.isEmpty())
        editor.setPlainText(text);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));

    switch (move) {
    case Move::None:
        break;
    case Move::DownTwice:
        QTest::keyClick(&editor, Qt::Key_Down);
        QTest::keyClick(&editor, Qt::Key_Down);
        break;
    case Move::DocumentEnd:
        editor.moveCursor(QTextCursor::End);
        break;
    case Move::SelectDownTwice:
        QTest::keyClick(&editor, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&editor, Qt::Key_Down, Qt::ShiftModifier);
        break;
    case Move::Click: {
        const QTextBlock second = editor.document()->findBlockByNumber(1);
        // The cursor rectangle is in viewport coordinates, so the click must go to the viewport
        // and not to the editor, whose origin lies left of the border.
        const QRect line = editor.cursorRect(QTextCursor(second));
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, {}, line.center());
        break;
    }
    }

    QCOMPARE(editor.textCursor().blockNumber(), block);
    QCOMPARE(editor.textCursor().selectedText(), selected);

    const QList<QTextEdit::ExtraSelection> selections = editor.extraSelections();
    // Exactly one entry: a highlight left behind on the previous line after a move would make it
    // two.
    QCOMPARE(selections.size(), 1);
    const QTextEdit::ExtraSelection &line = selections.first();
    QCOMPARE(line.cursor.blockNumber(), block);
    // With the full-width property set, a cursor without a selection marks its whole line. One
    // that kept the user's selection would colour the selected lines too.
    QVERIFY(!line.cursor.hasSelection());
    const QBrush background = line.format.background();
    QCOMPARE(background.style(), Qt::SolidPattern);
    QCOMPARE(background.color(), QColor(0xf0, 0xf0, 0xff));
    QCOMPARE(background.color().alpha(), 255);
    QCOMPARE(line.format.property(QTextFormat::FullWidthSelection).toBool(), true);
}

// The highlight is there before the editor is shown. The cursor moves after the switch to
// read-only, so a handler that puts the highlight back on each move is caught.
void TestEditor::noHighlightWhenReadOnly()
{
    BppMarkDown editor;
    editor.setPlainText(QStringLiteral("one\ntwo\nthree"));
    QCOMPARE(editor.extraSelections().size(), 1);

    editor.setReadOnly(true);
    editor.moveCursor(QTextCursor::End);
    QVERIFY(editor.extraSelections().isEmpty());
}

void TestEditor::mirrorFollowsEveryEdit()
{
    BppMarkDown editor;
    // Attached while the document is empty, so the text it holds later must come from following
    // the changes. Being declared after the editor, it is destroyed before the editor's document.
    PlainTextMirror mirror(editor.document(), nullptr);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // The first position sets the anchor, the second extends from it. textCursor() returns a copy,
    // so the selection takes effect only through setTextCursor().
    auto select = [&editor](int from, int to) {
        QTextCursor cursor = editor.textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    };

    // Each step changes the text the way a person (or a command) does; the
    // mirror must equal the document's own text after every one.
    const QVector<std::pair<const char *, std::function<void()>>> steps {
        {"whole text", [&] { editor.setPlainText(QStringLiteral("one\ntwo\n\nthree")); }},
        {"typed", [&] { QTest::keyClicks(&editor, QStringLiteral("abc")); }},
        {"Return", [&] { QTest::keyClick(&editor, Qt::Key_Return); }},
        {"Backspace", [&] { QTest::keyClick(&editor, Qt::Key_Backspace); }},
        {"at the start",
            [&] {
                editor.moveCursor(QTextCursor::Start);
                editor.insertPlainText(QStringLiteral("# "));
            }},
        {"multi-line paste", [&] { editor.insertPlainText(QStringLiteral("x\ny\r\nz\u2028w")); }},
        {"no-break space and tab", [&] { editor.insertPlainText(QStringLiteral("a\u00a0b\tc")); }},
        {"selection across lines deleted",
            [&] {
                // Position 2 is the pasted x just after "# ", and the range takes in the first two
                // line ends of the paste, so blocks are merged as well as text removed.
                select(2, 12);
                QTest::keyClick(&editor, Qt::Key_Delete);
            }},
        {"undo", [&] { editor.undo(); }},
        {"redo", [&] { editor.redo(); }},
        {"selection replaced by typing",
            [&] {
                // The character count includes the document's final block separator, which cannot
                // be selected, so the last valid position is one less.
                select(0, editor.document()->characterCount() - 1);
                QTest::keyClicks(&editor, QStringLiteral("new"));
            }},
        {"everything deleted",
            [&] {
                editor.selectAll();
                QTest::keyClick(&editor, Qt::Key_Delete);
            }},
        {"emoji", [&] { editor.insertPlainText(QStringLiteral("\U0001F600 \u4E2D")); }},
    };
    // The steps share one document and build on each other: undo and redo act on the deletion
    // before them, and the selected positions depend on the earlier inserts.
    for (const auto &step : steps) {
        step.second();
        // The raw text keeps no-break spaces and U+2028, which toPlainText() would turn into
        // ordinary spaces and newlines. Only block separators become newlines, so the mirror has
        // to keep those characters too.
        const QString raw
            = editor.document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        QVERIFY2(mirror.text() == raw, step.first);
    }
}

// Creates the full widget application that the editors and simulated input need.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
