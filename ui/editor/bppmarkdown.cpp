#include "ui/editor/bppmarkdown.h"

#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"
#include "ui/editor/spellingmenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <memory>

BppMarkDown::BppMarkDown(QWidget *parent)
    : BppMarkDownBase(parent)
    , spelling(new SpellChecker(this))
    , markdownHighlighter(new MarkdownHighlighter(this, spelling))
{
    const auto addKey = [this](const QKeySequence &keys, void (BppMarkDown::*slot)()) {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    addKey(QKeySequence(Qt::Key_F7), &BppMarkDown::goToNextMisspelling);
    // The context-menu key comes as a context menu event of its own.
    addKey(QKeySequence(Qt::SHIFT + Qt::Key_F10), &BppMarkDown::showMenuAtCaret);
}

void BppMarkDown::hideEvent(QHideEvent *)
{
    // Hiding the editor (editor-less view) keeps its text, cursor and undo
    // history exactly as they are; nothing to do.
}

void BppMarkDown::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        showMenuAtCaret();
        return;
    }
    showMenu(cursorForPosition(event->pos()).position(), event->globalPos());
}

void BppMarkDown::showMenuAtCaret()
{
    ensureCursorVisible();
    const QRect caret = cursorRect();
    showMenu(textCursor().position(), viewport()->mapToGlobal(caret.bottomLeft()));
}

void BppMarkDown::showMenu(int position, const QPoint &globalPosition)
{
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    SpellingMenu::addEntries(menu.get(), this, markdownHighlighter, spelling, position);
    menu->exec(globalPosition);
}

void BppMarkDown::goToNextMisspelling()
{
    const QTextCursor word = markdownHighlighter->nextMisspelling(textCursor().selectionEnd());
    if (word.isNull())
        return;
    setTextCursor(word);
    ensureCursorVisible();
}
