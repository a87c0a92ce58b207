/*
 * Keeps the range of text that stays bright and signals when it changes. Each caret move or edit
 * leads to caretMoved(), which finds the paragraph, narrows it to a sentence if that unit is set,
 * and emits only when the result differs from the stored range. While disabled the stored range is
 * left as it was, so it is current only when the dimmer is on.
 */
#include "ui/editor/focusdimmer.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>

namespace {

bool isBlank(const QTextBlock &block)
{
    return block.text().trimmed().isEmpty();
}

} // namespace

FocusDimmer::FocusDimmer(QPlainTextEdit *editor)
    : QObject(editor)
    , editor(editor)
{
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &FocusDimmer::caretMoved);
    // An edit that leaves the caret where it is (a replacement further up)
    // can still move the paragraph.
    connect(editor, &QPlainTextEdit::textChanged, this, &FocusDimmer::caretMoved);
}

void FocusDimmer::setEnabled(bool enabled)
{
    if (enabled == this->enabled)
        return;
    this->enabled = enabled;
    // The flag must be set first, as caretMoved() does nothing while disabled. The signal below is
    // still needed, because caretMoved() stays silent when disabled or when the range is
    // unchanged.
    caretMoved();
    emit changedSignal();
}

void FocusDimmer::setUnit(Unit unit)
{
    if (unit == m_unit)
        return;
    m_unit = unit;
    caretMoved();
    emit changedSignal();
}

void FocusDimmer::caretMoved()
{
    if (!enabled)
        return;
    const int position = editor->textCursor().position();
    const Range paragraph = paragraphAround(position);
    const Range next = m_unit == Unit::Sentence ? sentenceAround(position, paragraph) : paragraph;
    if (next == focus)
        return;
    focus = next;
    emit changedSignal();
}

FocusDimmer::Range FocusDimmer::paragraphAround(int position) const
{
    const QTextBlock caret = editor->document()->findBlock(position);
    // A block's length counts its line break, so - 1 leaves that out; an empty line gives an empty
    // range.
    if (isBlank(caret))
        return {caret.position(), caret.position() + caret.length() - 1};
    QTextBlock first = caret;
    for (int i = 0;
         i < MaxParagraphLines && first.previous().isValid() && !isBlank(first.previous()); ++i)
        first = first.previous();
    QTextBlock last = caret;
    for (int i = 0; i < MaxParagraphLines && last.next().isValid() && !isBlank(last.next()); ++i)
        last = last.next();
    return {first.position(), last.position() + last.length() - 1};
}

// The sentence may run over several lines of the paragraph: line ends count
// as spaces.
FocusDimmer::Range FocusDimmer::sentenceAround(int position, const Range &paragraph) const
{
    QTextCursor cursor(editor->document());
    cursor.setPosition(paragraph.start);
    cursor.setPosition(paragraph.end, QTextCursor::KeepAnchor);
    QString text = cursor.selectedText();
    // One character replaces one, so offsets in this text still match document positions.
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    const int offset = position - paragraph.start;
    QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, text);
    sentences.setPosition(offset);
    // In "One. Two." the boundaries are 0, 5 and 9: a caret at 5 starts the second sentence, one
    // at 9 steps back to 5.
    int start = sentences.isAtBoundary() && offset < text.size() ? offset
                                                                 : sentences.toPreviousBoundary();
    // The caret right after a sentence's end belongs to that sentence.
    if (start == offset && offset > 0 && offset == text.size()) {
        sentences.setPosition(offset);
        start = sentences.toPreviousBoundary();
    }
    // The finder returns -1 when it has no further boundary, as in empty text, hence the limits
    // here and below.
    sentences.setPosition(qMax(0, start));
    int end = sentences.toNextBoundary();
    if (start < 0)
        start = 0;
    if (end < 0)
        end = text.size();
    return {paragraph.start + start, paragraph.start + end};
}
