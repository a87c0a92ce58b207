/*
 * Edits the editor's Markdown source directly: spans around words, signs at line starts, fences,
 * links and inserted blocks. No formatting state is kept; a toggle looks at the text to decide
 * whether to add or remove. Spans on a selection or a word go through toggleWord(), line commands
 * through selectedLines(), and rules and tables through insertBlock(). Several changes by one
 * command sit in one edit block and undo as one step. Where two places are changed by fixed
 * positions, the later one goes first, so the earlier position stays valid.
 */
#include "ui/editor/markdownformatting.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString markerOf(MarkdownFormatting::Span span)
{
    switch (span) {
    case MarkdownFormatting::Span::Bold:
        return QStringLiteral("**");
    case MarkdownFormatting::Span::Italic:
        return QStringLiteral("*");
    case MarkdownFormatting::Span::Code:
        return QStringLiteral("`");
    case MarkdownFormatting::Span::Strikethrough:
        return QStringLiteral("~~");
    }
    return QString();
}

// Whether a run of `run` marker characters holds the marker: "*" is italic
// alone or in "***", not in "**".
bool runHolds(int run, const QString &marker)
{
    // "***" is bold and italic together, so a run of 3 holds either marker.
    if (marker == QLatin1String("*"))
        return run == 1 || run >= 3;
    return run >= marker.size();
}

int runBefore(const QString &text, int at, QChar c)
{
    int run = 0;
    while (at - run - 1 >= 0 && text.at(at - run - 1) == c)
        ++run;
    return run;
}

int runAfter(const QString &text, int at, QChar c)
{
    int run = 0;
    while (at + run < text.size() && text.at(at + run) == c)
        ++run;
    return run;
}

// The plain text has one character for each document position, line breaks included, so cursor
// positions index it directly.
QString blockText(const QTextDocument *document)
{
    return document->toPlainText();
}

// Needs a space, a tab or the line's end after the signs, so "#tag" is no heading. The match
// covers the spaces too, so they are replaced along with the signs.
const QRegularExpression &headingPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^(#{1,6})(?:[ \t]+|$))"));
    return pattern;
}

// Group 1 is the indent, 2 a bullet, 3 a number's digits. At least one of 2 and 3 is empty, which
// is how hasKind() tells the kinds apart.
const QRegularExpression &itemPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^([ \t]*)(?:([-*+])|(\d{1,9})[.)])[ \t]+)"));
    return pattern;
}

// Matches one level of quoting with at most one space after it, so taking a match away lifts a
// line by one level.
const QRegularExpression &quotePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[ \t]{0,3}>[ \t]?)"));
    return pattern;
}

const QRegularExpression &fencePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(^[ \t]{0,3}(```|~~~))"));
    return pattern;
}

struct LineRange
{
    QTextBlock first;
    QTextBlock last;
};

// The lines a selection covers; one that ends at a line's start leaves
// that line out.
LineRange selectedLines(const QTextCursor &cursor)
{
    const QTextDocument *document = cursor.document();
    LineRange range {
        document->findBlock(cursor.selectionStart()), document->findBlock(cursor.selectionEnd())};
    if (range.last != range.first && cursor.selectionEnd() == range.last.position())
        range.last = range.last.previous();
    return range;
}

// A length of 0 only inserts and an empty text only deletes. Blocks follow the edits made above
// them, so callers can work down a list of lines.
void replaceInBlock(
    QTextCursor &cursor, const QTextBlock &block, int from, int length, const QString &text)
{
    cursor.setPosition(block.position() + from);
    cursor.setPosition(block.position() + from + length, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

bool hasKind(const QString &line, MarkdownFormatting::Lines kind)
{
    switch (kind) {
    case MarkdownFormatting::Lines::Quote:
        return quotePattern().match(line).hasMatch();
    case MarkdownFormatting::Lines::Bullets:
        return !itemPattern().match(line).captured(2).isEmpty();
    case MarkdownFormatting::Lines::Numbers:
        return !itemPattern().match(line).captured(3).isEmpty();
    }
    return false;
}

} // namespace

MarkdownFormatting::MarkdownFormatting(QPlainTextEdit *editor)
    : QObject(editor)
    , editor(editor)
{ }

void MarkdownFormatting::toggleSpan(Span span)
{
    const QString marker = markerOf(span);
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    if (cursor.hasSelection()) {
        toggleWord(cursor, marker);
        editor->setTextCursor(cursor);
        cursor.endEditBlock();
        return;
    }
    const int caret = cursor.position();
    QTextCursor word = cursor;
    word.select(QTextCursor::WordUnderCursor);
    const QString text = blockText(editor->document());
    const QChar c = marker.at(0);
    // Counts as a word only if it starts with a letter or digit and has no space at either end;
    // otherwise the caret is treated as standing free.
    if (word.hasSelection() && word.selectedText().trimmed() == word.selectedText()
        && word.selectedText().at(0).isLetterOrNumber()) {
        // toggleWord() leaves the word selected without its markers, so the offset fits again: a
        // caret 2 into a word at 10 goes from 12 to 14 when bold is added.
        const int offset = caret - word.selectionStart();
        toggleWord(word, marker);
        // The caret stays at its place in the word.
        cursor.setPosition(word.selectionStart() + offset);
    } else if (runHolds(qMin(runBefore(text, caret, c), runAfter(text, caret, c)), marker)
        && runBefore(text, caret, c) == runAfter(text, caret, c)) {
        // An empty pair around the caret: the second toggle takes it away.
        cursor.setPosition(caret - marker.size());
        // With the caret in the middle of "****" both runs are 2 and all four signs go; uneven
        // runs are not taken for a pair.
        cursor.setPosition(caret + marker.size(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    } else {
        cursor.insertText(marker + marker);
        cursor.setPosition(caret + marker.size());
    }
    editor->setTextCursor(cursor);
    cursor.endEditBlock();
}

// Wraps the selection in `marker`, or takes away the markers just inside or
// just outside it; the selection ends on the same text.
void MarkdownFormatting::toggleWord(QTextCursor &cursor, const QString &marker)
{
    const QString text = blockText(editor->document());
    const QChar c = marker.at(0);
    int start = cursor.selectionStart();
    int end = cursor.selectionEnd();
    // Spaces at the ends of a selection stay outside the markers.
    while (start < end && text.at(start).isSpace())
        ++start;
    while (end > start && text.at(end - 1).isSpace())
        --end;
    const int size = marker.size();
    auto removeAround = [&](int left, int right) {
        cursor.setPosition(right);
        cursor.setPosition(right + size, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        cursor.setPosition(left);
        cursor.setPosition(left + size, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    };
    const int inside = qMin(runAfter(text, start, c), runBefore(text, end, c));
    // The length check keeps one run from serving as both ends, as with only "**" selected. With
    // "**bold**" selected at 5 to 13, the markers at 11 and 5 go and 5 to 9 stays selected.
    if (end - start >= 2 * size && runHolds(inside, marker)) {
        removeAround(start, end - size);
        cursor.setPosition(start);
        cursor.setPosition(end - 2 * size, QTextCursor::KeepAnchor);
        return;
    }
    // With only the word selected, at 7 to 11, the markers at 11 and 5 go, again leaving 5 to 9.
    // Italic on the same text finds a run of 2, which does not hold "*", and wraps it to
    // "***bold***".
    const int outside = qMin(runBefore(text, start, c), runAfter(text, end, c));
    if (runHolds(outside, marker)) {
        removeAround(start - size, end);
        cursor.setPosition(start - size);
        cursor.setPosition(end - size, QTextCursor::KeepAnchor);
        return;
    }
    cursor.setPosition(end);
    cursor.insertText(marker);
    cursor.setPosition(start);
    cursor.insertText(marker);
    cursor.setPosition(start + size);
    cursor.setPosition(end + size, QTextCursor::KeepAnchor);
}

// A positive step adds signs and a negative one takes them away, between 0 (plain text) and 6. "#
// Title" with -1 becomes "Title", and "Title" with 1 becomes "# Title".
void MarkdownFormatting::changeHeadingLevel(int step)
{
    QTextCursor cursor = editor->textCursor();
    const LineRange lines = selectedLines(cursor);
    QTextCursor edit(editor->document());
    edit.beginEditBlock();
    for (QTextBlock block = lines.first;
         block.isValid() && block.blockNumber() <= lines.last.blockNumber(); block = block.next()) {
        const QRegularExpressionMatch heading = headingPattern().match(block.text());
        const int level = heading.captured(1).size();
        const int wanted = qBound(0, level + step, 6);
        if (wanted == level)
            continue;
        const QString signs
            = wanted == 0 ? QString() : QString(wanted, QLatin1Char('#')) + QLatin1Char(' ');
        replaceInBlock(edit, block, 0, heading.capturedLength(), signs);
    }
    edit.endEditBlock();
}

// Removes the signs only when every line looked at has them; otherwise each of those lines gets
// them.
void MarkdownFormatting::toggleLines(Lines kind)
{
    const LineRange lines = selectedLines(editor->textCursor());
    const bool oneLine = lines.first == lines.last;
    QList<QTextBlock> blocks;
    bool all = true;
    for (QTextBlock block = lines.first;
         block.isValid() && block.blockNumber() <= lines.last.blockNumber(); block = block.next()) {
        // Blank lines in a longer selection are left alone, but a single blank line gets its
        // marker, ready for typing.
        if (!oneLine && block.text().trimmed().isEmpty())
            continue;
        blocks << block;
        all = all && hasKind(block.text(), kind);
    }

    QTextCursor edit(editor->document());
    edit.beginEditBlock();
    int number = 0;
    for (const QTextBlock &block : qAsConst(blocks)) {
        const QString line = block.text();
        if (kind == Lines::Quote) {
            const QRegularExpressionMatch quote = quotePattern().match(line);
            // In a mixed selection, lines already quoted go one level deeper: "> a" becomes "> >
            // a".
            if (all)
                replaceInBlock(edit, block, 0, quote.capturedLength(), QString());
            else
                replaceInBlock(edit, block, 0, 0, QStringLiteral("> "));
            continue;
        }
        const QRegularExpressionMatch item = itemPattern().match(line);
        // An existing marker of either sort is replaced and the indent kept: "  * a" has 4 matched
        // characters, 2 of them indent, so 2 are swapped for the new marker.
        const int indent = item.hasMatch() ? item.captured(1).size() : 0;
        const int length = item.hasMatch() ? item.capturedLength() - indent : 0;
        QString marker;
        if (!all)
            marker = kind == Lines::Bullets ? QStringLiteral("- ")
                                            : QString::number(++number) + QStringLiteral(". ");
        replaceInBlock(edit, block, indent, length, marker);
    }
    edit.endEditBlock();
    if (oneLine && !all) {
        // A caret still at the line's start would stand before the new marker, so it goes to the
        // line's end.
        QTextCursor cursor = editor->textCursor();
        if (!cursor.hasSelection() && cursor.positionInBlock() == 0)
            cursor.movePosition(QTextCursor::EndOfBlock);
        editor->setTextCursor(cursor);
    }
}

void MarkdownFormatting::toggleCodeBlock()
{
    const LineRange lines = selectedLines(editor->textCursor());
    const QTextBlock above = lines.first.previous();
    const QTextBlock below = lines.last.next();
    QTextCursor edit(editor->document());
    edit.beginEditBlock();
    if (above.isValid() && below.isValid() && fencePattern().match(above.text()).hasMatch()
        && fencePattern().match(below.text()).hasMatch()) {
        // Already fenced: the fences go, with their line ends.
        edit.setPosition(below.position() - 1);
        // Runs from the line break before the closing fence to the end of the fence's text,
        // without its own line break, so it also works when the fence is the document's last line.
        edit.setPosition(below.position() + below.length() - 1, QTextCursor::KeepAnchor);
        edit.removeSelectedText();
        edit.setPosition(above.position());
        edit.setPosition(lines.first.position(), QTextCursor::KeepAnchor);
        edit.removeSelectedText();
    } else {
        const int start = lines.first.position();
        const int end = lines.last.position() + lines.last.length() - 1;
        edit.setPosition(end);
        edit.insertText(QStringLiteral("\n```"));
        edit.setPosition(start);
        edit.insertText(QStringLiteral("```\n"));
        // The fenced lines stay selected, so the command again takes the
        // fences away.
        edit.setPosition(end + 4);
        edit.setPosition(start + 4, QTextCursor::KeepAnchor);
        editor->setTextCursor(edit);
    }
    edit.endEditBlock();
}

void MarkdownFormatting::insertLink(const QString &target)
{
    QTextCursor cursor = editor->textCursor();
    const QString label = cursor.selectedText();
    // Anchored at both ends, so only a selection that is one whole link counts; the label may hold
    // no ] and the target no ).
    static const QRegularExpression link(QStringLiteral(R"(^\[([^\]]*)\]\([^)]*\)$)"));
    const QRegularExpressionMatch existing = link.match(label);
    cursor.beginEditBlock();
    if (existing.hasMatch()) {
        // A whole link selected: it becomes its label again.
        const int start = cursor.selectionStart();
        cursor.insertText(existing.captured(1));
        cursor.setPosition(start);
        cursor.setPosition(start + existing.captured(1).size(), QTextCursor::KeepAnchor);
    } else {
        const int start = cursor.selectionStart();
        // With the label "ab" and no target this gives "[ab]()", and the caret goes to start + 5,
        // between the round brackets. With both given it stays after the link.
        cursor.insertText(
            QLatin1Char('[') + label + QStringLiteral("](") + target + QLatin1Char(')'));
        // The caret goes where there is something left to write.
        if (label.isEmpty())
            cursor.setPosition(start + 1);
        else if (target.isEmpty())
            cursor.setPosition(start + label.size() + 3);
    }
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
}

void MarkdownFormatting::insertPicture(const QString &target)
{
    QTextCursor cursor = editor->textCursor();
    const int start = cursor.selectionStart();
    const QString alt = cursor.selectedText();
    // A single insertion is one undo step by itself. Without alt text the caret goes past the two
    // characters "![" so that it can be written.
    cursor.insertText(
        QStringLiteral("![") + alt + QStringLiteral("](") + target + QLatin1Char(')'));
    if (alt.isEmpty())
        cursor.setPosition(start + 2);
    editor->setTextCursor(cursor);
}

void MarkdownFormatting::insertRule()
{
    insertBlock(QStringLiteral("---"), 3);
}

void MarkdownFormatting::insertTable(int rows, int columns)
{
    QStringList header;
    QStringList line;
    QStringList empty;
    for (int column = 1; column <= columns; ++column) {
        header << QObject::tr("Column %1").arg(column);
        line << QStringLiteral("---");
        empty << QString();
    }
    const auto row = [](const QStringList &cells) {
        return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |");
    };
    QStringList table {row(header), row(line)};
    for (int i = 0; i < rows; ++i)
        table << row(empty);
    // The caret goes into the first header cell.
    insertBlock(table.join(QLatin1Char('\n')), 2);
}

// `text` on lines of its own, with a blank line on either side where there
// is text: a rule right below a paragraph would make it a heading.
void MarkdownFormatting::insertBlock(const QString &text, int caretOffset)
{
    QTextCursor cursor = editor->textCursor();
    cursor.beginEditBlock();
    // Only drops the selection; the selected text stays in the document.
    cursor.clearSelection();
    const QTextBlock block = cursor.block();
    QString before;
    if (!block.text().trimmed().isEmpty()) {
        cursor.movePosition(QTextCursor::EndOfBlock);
        before = QStringLiteral("\n\n");
    } else if (block.previous().isValid() && !block.previous().text().trimmed().isEmpty()) {
        before = QStringLiteral("\n");
    }
    const QTextBlock next = cursor.block().next();
    const QString after
        = next.isValid() && !next.text().trimmed().isEmpty() ? QStringLiteral("\n\n") : QString();
    // Worked out before the insertion moves the cursor: behind a lone "a" the cursor is at 1 and
    // start is 3, so a rule's offset of 3 puts the caret at 6, right after the dashes.
    const int start = cursor.position() + before.size();
    cursor.insertText(before + text + after);
    cursor.setPosition(start + caretOffset);
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
}
