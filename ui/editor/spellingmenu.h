#ifndef SPELLINGMENU_H
#define SPELLINGMENU_H

class MarkdownHighlighter;
class QMenu;
class QPlainTextEdit;
class SpellChecker;

// The spelling entries of the editor's context menu, for the misspelled
// word under the mouse or at the caret: what to write instead, "Add to
// dictionary" and "Ignore".
class SpellingMenu
{
public:
    // Puts the entries at the top of `menu` when a misspelled word is at
    // `position` (in the text); otherwise leaves the menu alone.
    static void addEntries(QMenu *menu, QPlainTextEdit *editor,
        const MarkdownHighlighter *highlighter, SpellChecker *spelling, int position);
};

#endif // SPELLINGMENU_H
