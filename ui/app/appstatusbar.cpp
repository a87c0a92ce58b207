#include "ui/app/appstatusbar.h"

AppStatusBar::AppStatusBar(QWidget *parent)
    : BaseStatusBar(parent)
{
    initComponent();
}

void AppStatusBar::initComponent()
{
    setMaximumHeight(EmptyHeight);
    // A thin band while empty; a message gets the height it needs.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString &message) {
        setMaximumHeight(message.isEmpty() ? EmptyHeight : fontMetrics().height() + 8);
    });
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background-color:transparent"));
}
