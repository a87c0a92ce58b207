#ifndef SPELLINGMENU_H
#define SPELLINGMENU_H

#include <QPoint>

class MarkdownHighlighter;
class QMenu;
class QPlainTextEdit;
class SpellChecker;

// The spelling entries of the editor's context menu, for the misspelled
// word under the mouse: what to write instead, "Add to dictionary" and
// "Ignore".
class SpellingMenu
{
public:
    // Puts the entries at the top of `menu` when a misspelled word is at
    // `position` (viewport coordinates); otherwise leaves the menu alone.
    static void addEntries(QMenu *menu, QPlainTextEdit *editor,
        const MarkdownHighlighter *highlighter, SpellChecker *spelling, const QPoint &position);
};

#endif // SPELLINGMENU_H
