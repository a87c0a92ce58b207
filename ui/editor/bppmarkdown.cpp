#include "ui/editor/bppmarkdown.h"

BppMarkDown::BppMarkDown(QWidget *parent)
    : BppMarkDownBase(parent)
{ }

void BppMarkDown::hideEvent(QHideEvent *)
{
    // Hiding the editor (editor-less view) keeps its text, cursor and undo
    // history exactly as they are; nothing to do.
}
