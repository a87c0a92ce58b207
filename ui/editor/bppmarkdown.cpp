#include "ui/editor/bppmarkdown.h"

#include "ui/editor/characterpairing.h"
#include "ui/editor/listediting.h"
#include "ui/editor/markdownformatting.h"
#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"
#include "ui/editor/spellingmenu.h"

#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <memory>

BppMarkDown::BppMarkDown(QWidget *parent)
    : BppMarkDownBase(parent)
    , spelling(new SpellChecker(this))
    , markdownHighlighter(new MarkdownHighlighter(this, spelling))
    , m_formatting(new MarkdownFormatting(this))
    , m_pairing(new CharacterPairing(this))
{
    new ListEditing(this);
}

bool BppMarkDown::event(QEvent *event)
{
    // Ctrl+K is the link command, not the text field's delete to the end
    // of the line: left unaccepted, it reaches the command's shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_K && key->modifiers() == Qt::ControlModifier)
            return true;
    }
    return BppMarkDownBase::event(event);
}

bool BppMarkDown::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasImage() || BppMarkDownBase::canInsertFromMimeData(source);
}

void BppMarkDown::insertFromMimeData(const QMimeData *source)
{
    if (source->hasImage() && !source->hasText()) {
        const QImage picture = qvariant_cast<QImage>(source->imageData());
        if (!picture.isNull())
            emit picturePastedSignal(picture);
        return;
    }
    BppMarkDownBase::insertFromMimeData(source);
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
