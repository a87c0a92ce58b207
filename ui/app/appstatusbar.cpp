#include "ui/app/appstatusbar.h"

namespace {
constexpr int ThinHeight = 10;
constexpr int NotePadding = 8;
} // namespace

AppStatusBar::AppStatusBar(QWidget *parent)
    : BaseStatusBar(parent)
{
    initComponent();
}

void AppStatusBar::initComponent()
{
    setMaximumHeight(ThinHeight);
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background-color:transparent"));
    // The band is a thin line until it has something to show.
    connect(this, &QStatusBar::messageChanged, this, &AppStatusBar::fitHeight);
}

void AppStatusBar::addPermanentPart(QWidget *part)
{
    addPermanentWidget(part);
    hasPermanentPart = true;
    fitHeight();
}

void AppStatusBar::fitHeight()
{
    const bool empty = currentMessage().isEmpty() && !hasPermanentPart;
    setMaximumHeight(empty ? ThinHeight : fontMetrics().height() + NotePadding);
}
