/*
 * Puts spelling entries above a context menu's existing ones. The highlighter gives the misspelled
 * word as a cursor, the speller proposes replacements for its text, and each action keeps what it
 * needs in its own lambda, because it is triggered after addEntries() has returned.
 */
#include "ui/editor/spellingmenu.h"

#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"

#include <QMenu>
#include <QPlainTextEdit>

namespace {
// More would push the editor's own entries out of reach.
constexpr int MaxSuggestions = 8;
} // namespace

void SpellingMenu::addEntries(QMenu *menu, QPlainTextEdit *editor,
    const MarkdownHighlighter *highlighter, SpellChecker *spelling, int position)
{
    const QTextCursor word = highlighter->misspelledWordAt(position);
    if (word.isNull())
        return;
    const QString text = word.selectedText();
    // Null for an empty menu; the inserts below then append, so the entries keep the same order
    // either way.
    QAction *first = menu->actions().value(0);

    const QStringList suggestions = spelling->suggestions(text).mid(0, MaxSuggestions);
    for (const QString &suggestion : suggestions) {
        auto *replace = new QAction(suggestion, menu);
        QObject::connect(replace, &QAction::triggered, editor, [editor, word, suggestion]() {
            // The captured cursor is const inside the lambda, so a copy does the edit. Its
            // selection is the word, which insertText() replaces.
            QTextCursor cursor = word;
            cursor.insertText(suggestion);
            editor->setTextCursor(cursor);
        });
        menu->insertAction(first, replace);
    }
    if (suggestions.isEmpty()) {
        auto *none = new QAction(QObject::tr("No suggestions"), menu);
        none->setEnabled(false);
        menu->insertAction(first, none);
    }
    menu->insertSeparator(first);
    auto *add = new QAction(QObject::tr("Add to dictionary"), menu);
    QObject::connect(add, &QAction::triggered, spelling,
        [spelling, text]() { spelling->addToDictionary(text); });
    menu->insertAction(first, add);
    auto *ignore = new QAction(QObject::tr("Ignore"), menu);
    QObject::connect(
        ignore, &QAction::triggered, spelling, [spelling, text]() { spelling->ignore(text); });
    menu->insertAction(first, ignore);
    menu->insertSeparator(first);
}
