#include "ui/editor/bppmarkdown.h"

#include "ui/editor/listediting.h"
#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"
#include "ui/editor/spellingmenu.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

BppMarkDown::BppMarkDown(QWidget *parent)
    : BppMarkDownBase(parent)
    , spelling(new SpellChecker(this))
    , markdownHighlighter(new MarkdownHighlighter(this, spelling))
{
    new ListEditing(this);
}

void BppMarkDown::hideEvent(QHideEvent *)
{
    // Hiding the editor (editor-less view) keeps its text, cursor and undo
    // history exactly as they are; nothing to do.
}

void BppMarkDown::contextMenuEvent(QContextMenuEvent *event)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    SpellingMenu::addEntries(menu.get(), this, markdownHighlighter, spelling, event->pos());
    menu->exec(event->globalPos());
}
