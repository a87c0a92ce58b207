#ifndef BPPMARKDOWN_H
#define BPPMARKDOWN_H

#include "ui/editor/bppmarkdownbase.h"

class MarkdownHighlighter;
class SpellChecker;

// The Markdown editor of the main window; its looks come from the
// application style sheet ("app_splitter_markdown", "app_markdown_border").
// It colours the Markdown and underlines misspelled words.
class BppMarkDown : public BppMarkDownBase
{
    Q_OBJECT

public:
    explicit BppMarkDown(QWidget *parent = nullptr);

    SpellChecker *spellChecker() const { return spelling; }
    MarkdownHighlighter *highlighter() const { return markdownHighlighter; }

public slots:
    // Selects the next misspelled word after the caret, from the top once
    // the end is reached.
    void goToNextMisspelling();
    // The context menu at the caret, with the spelling entries for the word
    // there, as the context-menu key and Shift+F10 open it.
    void showMenuAtCaret();

protected:
    void hideEvent(QHideEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showMenu(int position, const QPoint &globalPosition);

    SpellChecker *spelling;
    MarkdownHighlighter *markdownHighlighter;
};

#endif // BPPMARKDOWN_H
