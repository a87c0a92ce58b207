#ifndef BPPMARKDOWN_H
#define BPPMARKDOWN_H

#include "ui/editor/bppmarkdownbase.h"

class CharacterPairing;
class MarkdownFormatting;
class MarkdownHighlighter;
class SpellChecker;

// The Markdown editor of the main window; its looks come from the
// application style sheet ("app_splitter_markdown", "app_markdown_border").
// It colours the Markdown, underlines misspelled words and helps with
// typing Markdown: lists that continue, formatting commands, pairs.
class BppMarkDown : public BppMarkDownBase
{
    Q_OBJECT

public:
    explicit BppMarkDown(QWidget *parent = nullptr);

    SpellChecker *spellChecker() const { return spelling; }
    MarkdownHighlighter *highlighter() const { return markdownHighlighter; }
    MarkdownFormatting *formatting() const { return m_formatting; }
    CharacterPairing *pairing() const { return m_pairing; }
    // Shows `document` in place of the one shown, in the same font, tab
    // stops and margin; the colours and the spelling follow it.
    void switchDocument(QTextDocument *document);

signals:
    // A paste that holds a picture and no text: the editor inserts nothing
    // itself, since where the picture is kept is the document's matter.
    void picturePastedSignal(const QImage &picture);

public slots:
    // Selects the next misspelled word after the caret, from the top once
    // the end is reached.
    void goToNextMisspelling();
    // The context menu at the caret, with the spelling entries for the word
    // there, as the context-menu key and Shift+F10 open it.
    void showMenuAtCaret();

protected:
    bool event(QEvent *event) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    void hideEvent(QHideEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showMenu(int position, const QPoint &globalPosition);

    SpellChecker *spelling;
    MarkdownHighlighter *markdownHighlighter;
    MarkdownFormatting *m_formatting;
    CharacterPairing *m_pairing;
};

#endif // BPPMARKDOWN_H
