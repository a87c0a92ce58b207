/*
 * Filters the key presses of one editor so that signs come and go in pairs. Backspace goes to
 * backspace() and a key that yields a single character to typed(); either returns true when it has
 * done the whole edit, which keeps the key from the editor, or false to let the editor handle it
 * as usual. Nothing is remembered between keys: each decision is read from the text around the
 * caret.
 */
#include "ui/editor/characterpairing.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// The two strings run in parallel: the sign at an index of Openers is closed by the one at the
// same index of Closers.
const QString Openers = QStringLiteral("([{\"'`*_");
const QString Closers = QStringLiteral(")]}\"'`*_");

// Brackets always open; quotes and signs only where no word runs into them,
// so an apostrophe in "don't" stays single.
bool isBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}

bool isFreeAfter(const QString &line, int at)
{
    return at >= line.size() || line.at(at).isSpace() || Closers.contains(line.at(at));
}

} // namespace

CharacterPairing::CharacterPairing(QPlainTextEdit *editor)
    : QObject(editor)
    , editor(editor)
{
    editor->installEventFilter(this);
}

bool CharacterPairing::eventFilter(QObject *watched, QEvent *event)
{
    if (!enabled || watched != editor || event->type() != QEvent::KeyPress || editor->isReadOnly())
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Backspace)
        return backspace();
    const QString text = key->text();
    return text.size() == 1 && typed(text.at(0));
}

bool CharacterPairing::typed(QChar c)
{
    QTextCursor cursor = editor->textCursor();
    const QString line = cursor.block().text();
    const int at = cursor.positionInBlock();
    const int opener = Openers.indexOf(c);
    const bool closer = Closers.contains(c);

    // Stepping over comes before opening because quotes, * and _ are in both strings; otherwise
    // the second quote of a pair would open another.
    if (!cursor.hasSelection() && closer && at < line.size() && line.at(at) == c) {
        cursor.movePosition(QTextCursor::NextCharacter);
        editor->setTextCursor(cursor);
        return true;
    }
    if (opener < 0)
        return false;
    const QChar closing = Closers.at(opener);
    cursor.beginEditBlock();
    if (cursor.hasSelection()) {
        const int start = cursor.selectionStart();
        const QString selected = cursor.selectedText();
        // The selection ends on the wrapped text without its signs: with "ab" selected at 4, "("
        // gives "(ab)" and selects 5 to 7.
        cursor.insertText(c + selected + closing);
        cursor.setPosition(start + 1);
        cursor.setPosition(start + 1 + selected.size(), QTextCursor::KeepAnchor);
    } else {
        const bool wordBefore = at > 0 && line.at(at - 1).isLetterOrNumber();
        // Right after a letter a bracket still pairs while a quote does not; right before a letter
        // neither does.
        if (!isFreeAfter(line, at) || (!isBracket(c) && wordBefore)) {
            cursor.endEditBlock();
            return false;
        }
        cursor.insertText(QString(c) + closing);
        cursor.movePosition(QTextCursor::PreviousCharacter);
    }
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
    return true;
}

bool CharacterPairing::backspace()
{
    QTextCursor cursor = editor->textCursor();
    const QString line = cursor.block().text();
    const int at = cursor.positionInBlock();
    if (cursor.hasSelection() || at == 0 || at >= line.size())
        return false;
    const int opener = Openers.indexOf(line.at(at - 1));
    if (opener < 0 || line.at(at) != Closers.at(opener))
        return false;
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::PreviousCharacter);
    cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, 2);
    cursor.removeSelectedText();
    cursor.endEditBlock();
    editor->setTextCursor(cursor);
    return true;
}
