/*
 * Hands the parent to QStatusBar and sets up nothing else.
 */
#include "ui/app/basestatusbar.h"

BaseStatusBar::BaseStatusBar(QWidget *parent)
    : QStatusBar(parent)
{ }
