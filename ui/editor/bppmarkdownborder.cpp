/*
 * Asks the editor for the gutter's width and hands it each paint event, keeping nothing but the
 * pointer.
 */
#include "ui/editor/bppmarkdownborder.h"

#include "ui/editor/bppmarkdownbase.h"

BppMarkDownBorder::BppMarkDownBorder(BppMarkDownBase *editor)
    : QWidget(editor)
    , editor(editor)
{ }

QSize BppMarkDownBorder::sizeHint() const
{
    return QSize(editor->borderWidth(), 0);
}

void BppMarkDownBorder::paintEvent(QPaintEvent *event)
{
    editor->borderPaintEvent(event);
}
