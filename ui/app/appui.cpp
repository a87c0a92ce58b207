#include "ui/app/appui.h"

#include "ui/app/appdockbar.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appstatusbar.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The window's parts exist once per process. QPointer lets a later window
// build them anew once an earlier window (and its parts) has been destroyed.
QPointer<QVBoxLayout> windowLayout;
QPointer<AppDockBar> dockBar;
QPointer<AppSplitter> splitter;
QPointer<AppStatusBar> statusBar;

QRect availableGeometry()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}
} // namespace

AppUi::AppUi(QWidget *parent)
    : QWidget(parent)
{
    initComponent();
    setupWindow();
    applyStyleSheet();
}

AppUi::~AppUi() = default;

void AppUi::initComponent()
{
    if (!windowLayout) {
        windowLayout = new QVBoxLayout();
        windowLayout->setObjectName(QStringLiteral("app_window_name_layout"));
        windowLayout->setMargin(1);
        windowLayout->setSpacing(0);
    }
    if (!dockBar) {
        dockBar = new AppDockBar();
        dockBar->setObjectName(QStringLiteral("app_window_name_dock_bar"));
    }
    if (!splitter) {
        splitter = new AppSplitter();
        splitter->setObjectName(QStringLiteral("app_window_name_splitter"));
    }
    if (!statusBar) {
        statusBar = new AppStatusBar();
        statusBar->setObjectName(QStringLiteral("app_window_name_status_bar"));
    }

    proxy = std::make_unique<AppProxy>(dockBar, splitter, statusBar);

    windowLayout->addWidget(dockBar);
    windowLayout->addWidget(splitter);
    windowLayout->addWidget(statusBar);
    setLayout(windowLayout);

    setObjectName(QStringLiteral("app_window_name_self_name"));

    connect(dockBar->minimButton(), &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(splitter, &AppSplitter::textChangedSignal, proxy.get(), &AppProxy::textChangeSlots);
}

void AppUi::setupWindow()
{
    setAttribute(Qt::WA_MouseTracking);
    statusBar->setSizeGripEnabled(false);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);

    // Filling the available area ourselves, not the platform's maximised
    // state: the frameless window manages its own geometry.
    maximized = true;
    setGeometry(availableGeometry());
    normalGeometry = QRect(50, 50, 800, 600);
    leftPressed = false;
    moveArea = false;
    resizing = false;
    edgeZone = 0;
}

void AppUi::applyStyleSheet()
{
    QFile file(QStringLiteral(":/qss/default"));
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray sheet = file.readAll();
        const int nul = sheet.indexOf('\0');
        if (nul >= 0)
            sheet.truncate(nul);
        qApp->setStyleSheet(QString::fromLatin1(sheet));
        file.close();
    }

    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/images/title_bg"))));
    setPalette(background);
}
