#include "ui/app/appui.h"

#include "ui/app/appcomfort.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsession.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appstatusbar.h"
#include "ui/app/appwritingtools.h"
#include "ui/app/documentmanager.h"
#include "ui/app/documenttabs.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"
#include "ui/preview/livepreview.h"
#include "ui/writing/apprecentfiles.h"
#include "ui/writing/appzoom.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

// A declined exit leaves a trace for debugging; a normal exit prints nothing.
// QT_LOGGING_RULES="nodrel.window.debug=true" turns it on.
Q_LOGGING_CATEGORY(lcWindow, "nodrel.window", QtInfoMsg)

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

// Edge zone bits; a corner is the sum of its two edges.
constexpr int TopEdge = 1;
constexpr int RightEdge = 2;
constexpr int BottomEdge = 4;
constexpr int LeftEdge = 8;

// The top grip is only the layout's 1-pixel margin, so that it does not eat
// into the title bar's drag area.
constexpr int TopGrip = 1;
constexpr int SideGrip = 3;

// The drag area ends above y 45, the double-click area includes it.
constexpr int TitleAreaBottom = 45;

constexpr int MinimumWidth = 800;
constexpr int MinimumHeight = 600;

Qt::CursorShape edgeCursorShape(int zone)
{
    switch (zone) {
    case TopEdge:
    case BottomEdge:
        return Qt::SizeVerCursor;
    case RightEdge:
    case LeftEdge:
        return Qt::SizeHorCursor;
    case TopEdge | RightEdge:
    case BottomEdge | LeftEdge:
        return Qt::SizeBDiagCursor;
    case RightEdge | BottomEdge:
    case TopEdge | LeftEdge:
        return Qt::SizeFDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

bool sizeWithinLimits(const QSize &size)
{
    const QSize available = availableGeometry().size();
    return size.width() >= MinimumWidth && size.height() >= MinimumHeight
        && size.width() <= available.width() && size.height() <= available.height();
}
} // namespace

AppUi::AppUi(QWidget *parent)
    : QWidget(parent)
{
    // Read before anything else opens the file: Qt tells only its first
    // reader that a file is damaged.
    const bool hasSettings = settings.load();
    initComponent();
    setupWindow();
    applyStyleSheet();
    if (hasSettings)
        restoreSettings();
    // The first paint shows the text at once; the colours and the spelling
    // follow as soon as their definitions and dictionaries are read.
    splitter->markdownEditor()->highlighter()->loadInBackground();
    m_comfort->restore(settings);
}

AppUi::~AppUi()
{
    keepSettings();
}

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

    auto *tabBar = new QTabBar(this);
    tabBar->setObjectName(QStringLiteral("app_window_name_tab_bar"));
    proxy = std::make_unique<AppProxy>(tabBar, splitter, statusBar);

    windowLayout->addWidget(dockBar);
    windowLayout->addWidget(tabBar);
    windowLayout->addWidget(splitter);
    windowLayout->addWidget(statusBar);
    setLayout(windowLayout);

    setObjectName(QStringLiteral("app_window_name_self_name"));

    connect(dockBar->maximButton(), &QToolButton::clicked, this, &AppUi::showMaxRestore);
    connect(dockBar->minimButton(), &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(dockBar->closeButton(), &QToolButton::clicked, proxy.get(), &AppProxy::exitSlots);
    AppSetupMenu *menu = dockBar->setupMenu();
    AppProxy *controller = proxy.get();
    connect(menu, &AppSetupMenu::openFileSignal, controller, &AppProxy::openFileSlots);
    connect(menu, &AppSetupMenu::newFileSignal, controller, &AppProxy::newFileSlots);
    connect(menu, &AppSetupMenu::closeFileSignal, controller, &AppProxy::closeFileSlots);
    connect(menu, &QMenu::aboutToShow, menu, [menu] { menu->showReopen(AppSession::isEnabled()); });
    connect(menu, &AppSetupMenu::reopenSignal, menu, &AppSession::setEnabled);
    connect(menu, &AppSetupMenu::saveHtmlSignal, controller, &AppProxy::saveHtmlSlots);
    connect(menu, &AppSetupMenu::saveAsSignal, controller, &AppProxy::saveAsSlots);
    connect(menu, &AppSetupMenu::saveMarkdownSignal, controller, &AppProxy::saveMarkdownSlots);
    connect(menu, &AppSetupMenu::previewSignal, controller, &AppProxy::previewSlots);
    connect(menu, &AppSetupMenu::editViewSignal, controller, &AppProxy::editViewSlots);
    connect(menu, &AppSetupMenu::doubleViewSignal, controller, &AppProxy::doubleViewSlots);
    connect(menu, &AppSetupMenu::aboutSignal, controller, &AppProxy::aboutSlots);
    connect(menu, &AppSetupMenu::exitSignal, controller, &AppProxy::exitSlots);
    connect(menu, &AppSetupMenu::exportPdfSignal, controller, &AppProxy::exportPdfSlots);
    connect(menu, &AppSetupMenu::printSignal, controller, &AppProxy::printSlots);
    // The commands of the document act on the current one.
    connect(menu, &AppSetupMenu::exportOdtSignal, controller,
        [controller] { controller->documentManager()->exportAs(PageExporter::Format::Odt); });
    connect(menu, &AppSetupMenu::exportWithPandocSignal, controller,
        [controller](
            PageExporter::Format format) { controller->documentManager()->exportAs(format); });
    connect(menu, &AppSetupMenu::copyAsSignal, controller,
        [controller](PageExporter::Copy kind) { controller->documentManager()->copyAs(kind); });
    addTabKeys(controller->documentTabs());
    // The documents tell; the title bar shows the current one's title, the
    // status band every note.
    DocumentTabs *documents = controller->documentTabs();
    connect(documents, &DocumentTabs::titleSignal, dockBar, &AppDockBar::setTitleText);
    connect(documents, &DocumentTabs::noteSignal, statusBar, &AppStatusBar::showNote);
    connect(documents, &DocumentTabs::endNoteSignal, statusBar, &AppStatusBar::endNote);
    connect(documents, &DocumentTabs::progressSignal, statusBar, &AppStatusBar::showProgress);
    // Spelling is the editor's own setting: the menu switches it directly.
    SpellChecker *spelling = splitter->markdownEditor()->spellChecker();
    // Looked up as the menu opens: the dictionaries load on first use.
    connect(menu, &QMenu::aboutToShow, spelling, [menu, spelling]() {
        menu->showSpelling(spelling->languages(), spelling->language(), spelling->isEnabled());
    });
    connect(menu, &AppSetupMenu::spellCheckSignal, spelling, &SpellChecker::setEnabled);
    connect(menu, &AppSetupMenu::spellLanguageSignal, spelling, &SpellChecker::setLanguage);
    // Math: the preview and the exports typeset it, the setting is kept.
    connect(menu, &AppSetupMenu::mathSignal, this, &AppUi::setMath);
    connect(splitter, &AppSplitter::textChangedSignal, controller, &AppProxy::textChangeSlots);
    // Queued: the drop event returns to the program the file came from
    // before any question or dialog opens.
    connect(splitter, &AppSplitter::dropMarkdownSignal, controller, &AppProxy::dropMarkdownSlots,
        Qt::QueuedConnection);
    connect(this, &AppUi::exitSignals, controller, &AppProxy::exitSlots);
    connect(controller, &AppProxy::exitSignals, this, &AppUi::exitSlots);
    // The taskbar and the window switcher show what the title bar shows.
    connect(dockBar, &AppDockBar::titleTextChangedSignal, this, &AppUi::showTitle);
    showTitle(dockBar->titleText());
    tools = new AppWritingTools(menu, splitter, statusBar, controller, this);
    m_comfort = new AppComfort(menu, splitter, statusBar, this);
    connect(m_comfort->fullScreenAction(), &QAction::triggered, this, &AppUi::setFullScreenShown);
    // The menu's shortcuts work through its button, which full screen hides
    // with the title bar; through the window they work all the time.
    addActions(menu->actions());
}

// Not in the menu, which has no room for them: listed with the typing keys.
void AppUi::addTabKeys(DocumentTabs *tabs)
{
    const auto addKeys
        = [this, tabs](const QList<QKeySequence> &keys, void (DocumentTabs::*slot)()) {
              auto *action = new QAction(this);
              action->setShortcuts(keys);
              action->setShortcutContext(Qt::WindowShortcut);
              connect(action, &QAction::triggered, tabs, slot);
              addAction(action);
          };
    addKeys({QKeySequence(Qt::CTRL + Qt::Key_Tab), QKeySequence(Qt::CTRL + Qt::Key_PageDown)},
        &DocumentTabs::showNext);
    addKeys({QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Backtab),
                QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Tab),
                QKeySequence(Qt::CTRL + Qt::Key_PageUp)},
        &DocumentTabs::showPrevious);
}

void AppUi::showTitle(const QString &text)
{
    // Qt reads "[*]" in a window title as the place of the modified mark;
    // doubled, it stands for itself.
    QString title = text;
    setWindowTitle(title.replace(QLatin1String("[*]"), QLatin1String("[*][*]")));
}

void AppUi::setupWindow()
{
    // Hover moves without a pressed button feed the edge cursors.
    setAttribute(Qt::WA_MouseTracking);
    statusBar->setSizeGripEnabled(false);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setAutoFillBackground(true);

    // Filling the available area ourselves, not the platform's maximised
    // state: the frameless window manages its own geometry.
    maximized = true;
    setGeometry(availableGeometry());
    normalGeometry = QRect(50, 50, 800, 600);
}

// The application's style sheet comes with the theme (AppTheme).
void AppUi::applyStyleSheet()
{
    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/images/title_bg"))));
    setPalette(background);
}

// The window comes back as it was left: place, size, maximised state, panes.
void AppUi::setMath(bool on)
{
    settings.math = on;
    dockBar->setupMenu()->showMath(on);
    splitter->livePreview()->setMath(on);
    proxy->documentTabs()->setMath(on);
    AppSettings::saveMath(on);
}

void AppUi::restoreSettings()
{
    if (settings.math)
        setMath(true);
    tools->recentFiles()->restore(settings.recentFiles);
    if (settings.zoomStep != 0)
        tools->zoom()->setStep(settings.zoomStep);
    const QRect saved = settings.windowGeometry;
    if (sizeWithinLimits(saved.size()) && availableGeometry().intersects(saved))
        normalGeometry = saved;
    if (!settings.windowMaximized)
        showMaxRestore();
    switch (settings.viewMode) {
    case AppSettings::ViewMode::Editor:
        splitter->showEditView();
        break;
    case AppSettings::ViewMode::Preview:
        splitter->showPreview();
        break;
    case AppSettings::ViewMode::Double:
        // A size of 0 would fold a pane away.
        if (settings.splitterSizes.size() == splitter->count()
            && !settings.splitterSizes.contains(0))
            splitter->setSizes(settings.splitterSizes);
        break;
    }
}

void AppUi::keepSettings()
{
    settings.windowGeometry
        = maximized ? normalGeometry : (fullScreen ? beforeFullScreen : geometry());
    m_comfort->keep(settings);
    settings.windowMaximized = maximized;
    settings.zoomStep = tools->zoom()->step();
    if (splitter->widget(0)->isHidden())
        settings.viewMode = AppSettings::ViewMode::Preview;
    else if (splitter->widget(1)->isHidden())
        settings.viewMode = AppSettings::ViewMode::Editor;
    else {
        settings.viewMode = AppSettings::ViewMode::Double;
        settings.splitterSizes = splitter->sizes();
    }
    settings.save();
}

void AppUi::closeEvent(QCloseEvent *event)
{
    // The controller decides, after asking about unsaved work, and answers
    // through exitSlots(); the window never closes by itself.
    emit exitSignals();
    event->ignore();
}

void AppUi::exitSlots(bool quit)
{
    if (quit)
        QCoreApplication::exit(0);
    else
        qCDebug(lcWindow) << "Exit declined: the window stays open";
}

void AppUi::mousePressEvent(QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left)
        leftPressed = true;
    if (left && !maximized)
        lastGlobalPos = event->globalPos();
    if (event->x() > 1 && event->x() < width() - 1 && event->y() > 1
        && event->y() < TitleAreaBottom)
        moveArea = true;
    // Even while maximised a press on an edge shows its cursor, until the
    // release; only the moves are ignored there.
    if (hitTestEdges(event->x(), event->y()) != 0) {
        setEdgeCursor(edgeZone);
        resizing = true;
    }
}

void AppUi::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftPressed = false;
    moveArea = false;
    resizing = false;
    edgeZone = 0;
    setEdgeCursor(0);
}

void AppUi::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (fullScreen)
        return;
    // Not handed to the base class, which would count it as a second press.
    if (event->button() == Qt::LeftButton && event->y() > 1 && event->y() <= TitleAreaBottom)
        showMaxRestore();
}

void AppUi::mouseMoveEvent(QMouseEvent *event)
{
    if (maximized || fullScreen)
        return;

    if (leftPressed && moveArea) {
        // Moving wins over a resize that the same press may have started on
        // the title area's outer columns. No bounds: the window may leave
        // the screen.
        move(pos() + event->globalPos() - lastGlobalPos);
        lastGlobalPos = event->globalPos();
        resizing = false;
        setEdgeCursor(0);
    } else if (!leftPressed && hitTestEdges(event->x(), event->y()) != 0) {
        setEdgeCursor(edgeZone);
    } else if (leftPressed && resizing) {
        resizeByEdges(event->globalX(), event->globalY(), edgeZone);
        lastGlobalPos = event->globalPos();
    } else {
        setEdgeCursor(0);
    }
}

int AppUi::hitTestEdges(int x, int y)
{
    int zone = 0;
    if (qAbs(y) < TopGrip)
        zone |= TopEdge;
    if (qAbs(x - (width() - 1)) < SideGrip)
        zone |= RightEdge;
    if (qAbs(y - (height() - 1)) < SideGrip)
        zone |= BottomEdge;
    if (qAbs(x) < SideGrip)
        zone |= LeftEdge;
    edgeZone = zone;
    return zone;
}

void AppUi::setEdgeCursor(int zone)
{
    setCursor(edgeCursorShape(zone));
}

void AppUi::resizeByEdges(int globalX, int globalY, int zone)
{
    const int dx = globalX - lastGlobalPos.x();
    const int dy = globalY - lastGlobalPos.y();

    // Only the grabbed edges follow the mouse; the opposite ones stay put.
    QRect rect = geometry();
    if (zone & TopEdge)
        rect.setTop(rect.top() + dy);
    if (zone & RightEdge)
        rect.setRight(rect.right() + dx);
    if (zone & BottomEdge)
        rect.setBottom(rect.bottom() + dy);
    if (zone & LeftEdge)
        rect.setLeft(rect.left() + dx);

    if (sizeWithinLimits(rect.size())) {
        setGeometry(rect);
        return;
    }
    // A refused step ends the gesture: resizing again takes a new press,
    // so the window never creeps along the limit.
    resizing = false;
    setEdgeCursor(0);
}

void AppUi::showMaxRestore()
{
    if (fullScreen)
        return;
    if (maximized) {
        setGeometry(normalGeometry);
        maximized = false;
    } else {
        normalGeometry = geometry();
        setGeometry(availableGeometry());
        maximized = true;
    }
    dockBar->setMaximButtonIcon(maximized);
}

void AppUi::setFullScreenShown(bool on)
{
    m_comfort->fullScreenAction()->setChecked(on);
    if (on == fullScreen)
        return;
    fullScreen = on;
    if (on) {
        beforeFullScreen = geometry();
        dockBar->hide();
        // The whole screen, panels included; as with maximising, the
        // frameless window sets its geometry itself.
        setGeometry(screen()->geometry());
    } else {
        dockBar->show();
        setGeometry(beforeFullScreen);
    }
}

// Escape leaves full screen when nothing inside took it (the find bar does).
void AppUi::keyPressEvent(QKeyEvent *event)
{
    if (fullScreen && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        setFullScreenShown(false);
        return;
    }
    QWidget::keyPressEvent(event);
}
