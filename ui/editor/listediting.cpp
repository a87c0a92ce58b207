/*
 * Turns Enter, Tab and Shift+Tab into list edits. A key press goes from the event filter through
 * keyPressed() to continueItem() or shiftLines(), and their result decides whether the editor
 * still sees the key. Both read a line through signsOf(), which splits its leading signs into
 * parts, and both hand their open edit cursor to renumberAround() when numbers may have to change,
 * so the new numbers fall into the same undo step. No list state is kept between keys; it is read
 * again from the document.
 */
#include "ui/editor/listediting.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace {

// A line's leading signs: quote marks, the indent inside them, and for a
// list item its marker, the space after it and a task box.
struct LineSigns
{
    QString quote;
    QString indent;
    QString marker;
    QString spacing;
    QString task;
    int number = -1;
    bool item = false;

    // In "> - [ ] milk" the quote is 2 characters and the item's signs are 1 + 1 + 4, so length()
    // is 8.
    int itemLength() const { return indent.size() + marker.size() + spacing.size() + task.size(); }
    int length() const { return quote.size() + itemLength(); }
    bool ordered() const { return number >= 0; }
    // How far the item's text stands from its marker: one level of nesting.
    int unit() const { return qBound(2, marker.size() + spacing.size(), 4); }
};

// Groups: 1 quote marks, 2 indent, 3 bullet, or 4 number with 5 its delimiter, 6 spacing, 7 task
// box. Nine digits at most keep the number within an int.
const QRegularExpression &itemPattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^((?:[ \t]{0,3}>[ \t]?)*)([ \t]*)(?:([-*+])|(\d{1,9})([.)]))([ \t]+)(\[[ xX]\][ \t]+)?)"));
    return pattern;
}

// Both groups may be empty, so this matches every line and signsOf() need not check.
const QRegularExpression &quotePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^((?:[ \t]{0,3}>[ \t]?)*)([ \t]*))"));
    return pattern;
}

// "- - -" and "* * *" are rules, not items.
bool isRule(const QString &line)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^[ \t]*([-*_])(?:[ \t]*\1){2,}[ \t]*$)"));
    return pattern.match(line).hasMatch();
}

LineSigns signsOf(const QString &line)
{
    LineSigns signs;
    const QRegularExpressionMatch item = itemPattern().match(line);
    if (item.hasMatch() && !isRule(line)) {
        signs.item = true;
        signs.quote = item.captured(1);
        signs.indent = item.captured(2);
        signs.marker
            = item.captured(3).isEmpty() ? item.captured(4) + item.captured(5) : item.captured(3);
        if (!item.captured(4).isEmpty())
            signs.number = item.captured(4).toInt();
        signs.spacing = item.captured(6);
        signs.task = item.captured(7);
        return signs;
    }
    const QRegularExpressionMatch quote = quotePattern().match(line);
    signs.quote = quote.captured(1);
    signs.indent = quote.captured(2);
    return signs;
}

// A tab counts as 4 wherever it stands, so a tab and a space give 5.
int indentWidth(const QString &indent)
{
    int width = 0;
    for (const QChar c : indent)
        width += c == QLatin1Char('\t') ? 4 : 1;
    return width;
}

// Keeps the delimiter: "9." is followed by "10." and "3)" by "4)".
QString nextMarker(const LineSigns &signs)
{
    if (!signs.ordered())
        return signs.marker;
    return QString::number(signs.number + 1) + signs.marker.right(1);
}

// A length of 0 inserts and an empty text deletes. The block's position is read at each call, so
// edits made further up are already counted.
void replaceInBlock(
    QTextCursor &cursor, const QTextBlock &block, int from, int length, const QString &text)
{
    cursor.setPosition(block.position() + from);
    cursor.setPosition(block.position() + from + length, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

bool isBlank(const QTextBlock &block)
{
    return block.text().trimmed().isEmpty();
}

} // namespace

ListEditing::ListEditing(QPlainTextEdit *editor)
    : QObject(editor)
    , editor(editor)
{
    editor->installEventFilter(this);
}

bool ListEditing::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == editor && event->type() == QEvent::KeyPress && !editor->isReadOnly())
        return keyPressed(static_cast<QKeyEvent *>(event));
    return QObject::eventFilter(watched, event);
}

bool ListEditing::keyPressed(const QKeyEvent *key)
{
    // The keypad's Enter carries a modifier of its own, which must not count.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return modifiers == Qt::NoModifier && continueItem();
    case Qt::Key_Tab:
        return modifiers == Qt::NoModifier && shiftLines(false);
    case Qt::Key_Backtab:
        // Backtab arrives with Shift held, so its modifiers are not compared.
        return shiftLines(true);
    default:
        return false;
    }
}

bool ListEditing::continueItem()
{
    QTextCursor cursor = editor->textCursor();
    if (cursor.hasSelection())
        return false;
    const QTextBlock block = cursor.block();
    const QString line = block.text();
    const LineSigns signs = signsOf(line);
    if (signs.quote.isEmpty() && !signs.item)
        return false;
    const int signsEnd = signs.item ? signs.length() : signs.quote.size();
    // Inside the marker itself Enter only breaks the line.
    if (cursor.positionInBlock() < signsEnd)
        return false;

    cursor.beginEditBlock();
    // No line is added in this case: "> - " becomes "> ", and "> " becomes an empty line.
    if (line.mid(signsEnd).trimmed().isEmpty()) {
        // An empty item ends the list, an empty quote line the quote.
        if (signs.item)
            replaceInBlock(
                cursor, block, signs.quote.size(), line.size() - signs.quote.size(), QString());
        else
            replaceInBlock(cursor, block, 0, line.size(), QString());
    } else if (signs.item) {
        const QString task = signs.task.isEmpty() ? QString() : QStringLiteral("[ ] ");
        // Inserted at the caret, so text to its right moves into the new item.
        cursor.insertText(QLatin1Char('\n') + signs.quote + signs.indent + nextMarker(signs)
            + signs.spacing + task);
        if (signs.ordered()) {
            // renumberAround() moves this cursor to the markers it rewrites. Items below count up
            // too: Enter after "1. a" adds "2. " and turns the old "2. b" into "3. b".
            const int position = cursor.position();
            renumberAround(block.blockNumber() + 1, block.blockNumber() + 1, cursor);
            cursor.setPosition(position);
        }
    } else {
        cursor.insertText(QLatin1Char('\n') + signs.quote + signs.indent);
    }
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
    editor->ensureCursorVisible();
    return true;
}

bool ListEditing::shiftLines(bool outdent)
{
    QTextCursor cursor = editor->textCursor();
    QTextDocument *document = editor->document();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    QTextBlock last = document->findBlock(cursor.selectionEnd());
    // A selection that ends at the start of a line leaves that line alone.
    if (last != first && cursor.selectionEnd() == last.position())
        last = last.previous();
    const bool manyLines = first != last;
    // A single line outside a list is left to the editor, so Tab keeps its usual effect there.
    if (!manyLines && !signsOf(first.text()).item)
        return false;

    // Keeps the selection over the same text while the lines change.
    QTextCursor anchor(document);
    anchor.setPosition(cursor.anchor());
    QTextCursor head(document);
    head.setPosition(cursor.position());

    QTextCursor edit(document);
    edit.beginEditBlock();
    // Carried from line to line, so that text below an item shifts as far as the item did; 4 holds
    // until the first item.
    int unit = 4;
    for (QTextBlock block = first; block.isValid() && block.blockNumber() <= last.blockNumber();
         block = block.next()) {
        if (isBlank(block))
            continue;
        const LineSigns signs = signsOf(block.text());
        if (signs.item)
            unit = signs.unit();
        // The shift happens behind the quote marks, which stay at the margin.
        const int at = signs.quote.size();
        if (!outdent) {
            replaceInBlock(edit, block, at, 0, QString(unit, QLatin1Char(' ')));
            continue;
        }
        const QString &indent = signs.indent;
        // Takes one tab, or up to unit spaces: with a unit of 3, an indent of 2 loses 2.
        int removed = 0;
        if (indent.startsWith(QLatin1Char('\t')))
            removed = 1;
        else
            while (removed < qMin(unit, indent.size()) && indent.at(removed) == QLatin1Char(' '))
                ++removed;
        if (removed > 0)
            replaceInBlock(edit, block, at, removed, QString());
    }
    renumberAround(first.blockNumber(), last.blockNumber(), edit);
    edit.endEditBlock();

    QTextCursor result(document);
    // Anchor first, then head, so a selection made backwards stays backwards.
    result.setPosition(anchor.position());
    result.setPosition(head.position(), QTextCursor::KeepAnchor);
    editor->setTextCursor(result);
    return true;
}

// Ordered items count up from the first of their level; an item that was
// just moved or added and starts a level of its own starts at 1. The lines
// looked at are the paragraph around the changed ones: a blank line ends it.
void ListEditing::renumberAround(int firstBlock, int lastBlock, QTextCursor &cursor)
{
    QTextDocument *document = editor->document();
    QTextBlock start = document->findBlockByNumber(firstBlock);
    while (start.previous().isValid() && !isBlank(start.previous()))
        start = start.previous();
    const QString quote = signsOf(start.text()).quote;

    // One open list for each indent. Widths grow strictly from bottom to top, and number is the
    // last one used, or -1 after a bullet.
    struct Level
    {
        int width;
        int number;
    };
    std::vector<Level> levels;
    for (QTextBlock block = start; block.isValid() && !isBlank(block); block = block.next()) {
        const LineSigns signs = signsOf(block.text());
        if (signs.quote != quote || !signs.item) {
            // Text at the margin ends every list; indented text continues an item.
            if (signs.quote != quote || signs.indent.isEmpty())
                levels.clear();
            continue;
        }
        const int width = indentWidth(signs.indent);
        // Deeper lists end here, so a later item at their width starts anew instead of counting
        // on.
        while (!levels.empty() && levels.back().width > width)
            levels.pop_back();
        const bool sibling = !levels.empty() && levels.back().width == width;
        if (!signs.ordered()) {
            if (sibling)
                levels.back().number = -1;
            else
                levels.push_back({width, -1});
            continue;
        }
        // Tab on b in "1. a", "2. b", "3. c" gives b width 3 and a level of its own, so it becomes
        // 1; c is back at width 0 and follows a as 2. An unchanged item that opens its level keeps
        // its number, so a list may start at 5.
        const bool changed = block.blockNumber() >= firstBlock && block.blockNumber() <= lastBlock;
        int number = signs.number;
        if (sibling && levels.back().number >= 0)
            number = levels.back().number + 1;
        else if (changed && !sibling)
            number = 1;
        if (number != signs.number) {
            // Only the digits are replaced; the marker's last character is its delimiter.
            replaceInBlock(cursor, block, signs.quote.size() + signs.indent.size(),
                signs.marker.size() - 1, QString::number(number));
        }
        if (sibling)
            levels.back().number = number;
        else
            levels.push_back({width, number});
    }
}
