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
    // The band is a thin line until it has a note to show.
    connect(this, &QStatusBar::messageChanged, this, [this](const QString &message) {
        setMaximumHeight(message.isEmpty() ? ThinHeight : fontMetrics().height() + NotePadding);
    });
}
