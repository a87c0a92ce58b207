/*
 * Joins the editing helpers to the text field and decides which events they get. Spelling runs
 * through two shared objects: the highlighter finds the misspelled words, and the context menu and
 * F7 both work from it. Pasted pictures leave as a signal, and what is not handled here goes on to
 * the base class.
 */
#include "ui/editor/bppmarkdown.h"

#include "ui/editor/characterpairing.h"
#include "ui/editor/listediting.h"
#include "ui/editor/markdownformatting.h"
#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"
#include "ui/editor/spellingmenu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTextDocument>
#include <memory>

// Members are initialised in the order of their declaration, so spelling has to stay declared
// before markdownHighlighter, which receives it.
BppMarkDown::BppMarkDown(QWidget *parent)
    : BppMarkDownBase(parent)
    , spelling(new SpellChecker(this))
    , markdownHighlighter(new MarkdownHighlighter(this, spelling))
    , m_formatting(new MarkdownFormatting(this))
    , m_pairing(new CharacterPairing(this))
{
    const auto addKey = [this](const QKeySequence &keys, void (BppMarkDown::*slot)()) {
        auto *action = new QAction(this);
        action->setShortcut(keys);
        // The keys work only while the editor itself has the focus, not in the rest of the window.
        action->setShortcutContext(Qt::WidgetShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    addKey(QKeySequence(Qt::Key_F7), &BppMarkDown::goToNextMisspelling);
    // The context-menu key comes as a context menu event of its own.
    addKey(QKeySequence(Qt::SHIFT + Qt::Key_F10), &BppMarkDown::showMenuAtCaret);
    new ListEditing(this);
}

void BppMarkDown::switchDocument(QTextDocument *next)
{
    QTextDocument *shown = document();
    if (next == shown)
        return;
    // The settings are copied before the switch, so the new document is not first shown in others.
    // It needs a QPlainTextDocumentLayout, or setDocument() refuses it.
    next->setDefaultFont(shown->defaultFont());
    next->setDefaultTextOption(shown->defaultTextOption());
    next->setDocumentMargin(shown->documentMargin());
    setDocument(next);
    markdownHighlighter->followDocument(shown);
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

// The plain text field looks for text only; without this, Paste would be disabled and drops
// refused for a picture alone.
bool BppMarkDown::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasImage() || BppMarkDownBase::canInsertFromMimeData(source);
}

void BppMarkDown::insertFromMimeData(const QMimeData *source)
{
    // When both are offered the text wins and is inserted as usual. A picture that cannot be
    // converted is dropped without a signal.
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
    if (event->reason() == QContextMenuEvent::Keyboard) {
        showMenuAtCaret();
        return;
    }
    showMenu(cursorForPosition(event->pos()).position(), event->globalPos());
}

void BppMarkDown::showMenuAtCaret()
{
    // Scrolls first, because cursorRect() is relative to the viewport and would be out of date
    // after it.
    ensureCursorVisible();
    const QRect caret = cursorRect();
    showMenu(textCursor().position(), viewport()->mapToGlobal(caret.bottomLeft()));
}

void BppMarkDown::showMenu(int position, const QPoint &globalPosition)
{
    // The caller owns the standard menu; it is deleted once exec() returns.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    SpellingMenu::addEntries(menu.get(), this, markdownHighlighter, spelling, position);
    menu->exec(globalPosition);
}

void BppMarkDown::goToNextMisspelling()
{
    // Starting at the selection's end makes repeated calls advance: with the word at 10 to 15
    // selected, the next search begins at 15.
    const QTextCursor word = markdownHighlighter->nextMisspelling(textCursor().selectionEnd());
    if (word.isNull())
        return;
    setTextCursor(word);
    ensureCursorVisible();
}
