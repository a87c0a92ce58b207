#include "ui/app/appstatusbar.h"

AppStatusBar::AppStatusBar(QWidget *parent)
    : BaseStatusBar(parent)
{
    initComponent();
}

void AppStatusBar::initComponent()
{
    setMaximumHeight(10);
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background-color:transparent"));
}
