#include "ui/app/appui.h"

#include "ui/app/appcomfort.h"
#include "ui/app/appdockbar.h"
#include "ui/app/apppictures.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsession.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appstatusbar.h"
#include "ui/app/apptheme.h"
#include "ui/app/appwritingtools.h"
#include "ui/app/documentmanager.h"
#include "ui/app/documenttabs.h"
#include "ui/app/framelessgeometry.h"
#include "ui/app/terminationsignals.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"
#include "ui/preview/livepreview.h"
#include "ui/writing/apprecentfiles.h"
#include "ui/writing/apptextcounts.h"
#include "ui/writing/appzoom.h"
#include "ui/writing/findbar.h"
#include "ui/writing/outlinepopup.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QSessionManager>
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
} // namespace

AppUi::AppUi(QWidget *parent)
    : QWidget(parent)
{
    // Read before anything else opens the file: Qt tells only its first
    // reader that a file is damaged.
    const bool hasSettings = settings.load();
    initComponent();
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
    proxy = std::make_unique<AppProxy>(tabBar, splitter);

    windowLayout->addWidget(dockBar);
    windowLayout->addWidget(tabBar);
    windowLayout->addWidget(splitter);
    windowLayout->addWidget(statusBar);
    setLayout(windowLayout);

    setObjectName(QStringLiteral("app_window_name_self_name"));
    statusBar->setSizeGripEnabled(false);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setAutoFillBackground(true);

    AppSetupMenu *menu = dockBar->setupMenu();
    tools = new AppWritingTools(menu, splitter, proxy.get(), this);
    m_comfort = new AppComfort(menu, splitter, this);
    frame = new FramelessGeometry(this);
    connectWindow();
    connectCommands(menu);
    connectDocuments();
    connectTools(menu);
    addTabKeys(proxy->documentTabs());
    // The menu's shortcuts work through its button, which full screen hides
    // with the title bar; through the window they work all the time.
    addActions(menu->actions());
}

// The title bar's buttons, closing, the session and full screen.
void AppUi::connectWindow()
{
    AppProxy *controller = proxy.get();
    connect(dockBar->maximButton(), &QToolButton::clicked, this, &AppUi::showMaxRestore);
    connect(dockBar->minimButton(), &QToolButton::clicked, this, &QWidget::showMinimized);
    connect(dockBar->closeButton(), &QToolButton::clicked, controller, &AppProxy::exitSlots);
    connect(frame, &FramelessGeometry::maximizedChangedSignal, dockBar,
        &AppDockBar::setMaximButtonIcon);
    connect(this, &AppUi::exitSignals, controller, &AppProxy::exitSlots);
    connect(controller, &AppProxy::exitSignals, this, &AppUi::exitSlots);
    // Emitted only by a session manager, so only ever by the GUI application.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::commitDataRequest, controller,
            &AppProxy::commitDataSlots);
    }
    // The taskbar and the window switcher show what the title bar shows.
    connect(dockBar, &AppDockBar::titleTextChangedSignal, this, &AppUi::showTitle);
    showTitle(dockBar->titleText());
    connect(m_comfort->fullScreenAction(), &QAction::triggered, this, &AppUi::setFullScreenShown);
}

void AppUi::endOn(TerminationSignals *termination)
{
    connect(
        termination, &TerminationSignals::receivedSignal, proxy.get(), &AppProxy::terminateSlots);
}

// The command menu: the controller carries out the file and view commands,
// the editor its spelling, the window math.
void AppUi::connectCommands(AppSetupMenu *menu)
{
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
}

// The editor and the documents: the title bar shows the current document's
// title, the status band every note, the preview the current text.
void AppUi::connectDocuments()
{
    AppProxy *controller = proxy.get();
    DocumentTabs *documents = controller->documentTabs();
    LivePreview *preview = splitter->livePreview();
    connect(splitter, &AppSplitter::textChangedSignal, controller, &AppProxy::textChangeSlots);
    // Queued: the drop event returns to the program the file came from
    // before any question or dialog opens.
    connect(splitter, &AppSplitter::dropMarkdownSignal, controller, &AppProxy::dropMarkdownSlots,
        Qt::QueuedConnection);
    // Relative pictures show once the preview knows the new folder.
    connect(documents, &DocumentTabs::documentFolderChangedSignal, preview, &LivePreview::refresh);
    connect(documents, &DocumentTabs::titleSignal, dockBar, &AppDockBar::setTitleText);
    connect(documents, &DocumentTabs::noteSignal, statusBar, &AppStatusBar::showNote);
    connect(documents, &DocumentTabs::endNoteSignal, statusBar, &AppStatusBar::endNote);
    connect(documents, &DocumentTabs::progressSignal, statusBar, &AppStatusBar::showProgress);
    connect(controller, &AppProxy::noteSignal, statusBar, &AppStatusBar::showNote);
    connect(
        preview, &LivePreview::stateChangedSignal, statusBar, &AppStatusBar::setStandingMessage);
    connect(splitter, &AppSplitter::noteSignal, statusBar, &AppStatusBar::showNote);
}

// The writing tools: the menu opens them, they tell the status band.
void AppUi::connectTools(AppSetupMenu *menu)
{
    AppProxy *controller = proxy.get();
    // The counts at the status band's right end.
    auto *counts = new QLabel;
    counts->setObjectName(QStringLiteral("app_status_bar_counts_label"));
    statusBar->addPermanentPart(counts);
    connect(tools->textCounts(), &AppTextCounts::countsSignal, counts, &QLabel::setText);
    connect(tools->recentFiles(), &AppRecentFiles::noteSignal, statusBar, &AppStatusBar::showNote);
    connect(tools->pictures(), &AppPictures::noteSignal, statusBar, &AppStatusBar::showNote);
    connect(m_comfort->theme(), &AppTheme::noteSignal, statusBar, &AppStatusBar::showNote);
    // Queued as the drop of a document is: the drop returns first.
    connect(splitter, &AppSplitter::dropPicturesSignal, tools->pictures(),
        &AppPictures::dropPictures, Qt::QueuedConnection);
    connect(menu, &AppSetupMenu::findSignal, tools->findBar(), &FindBar::open);
    connect(menu, &AppSetupMenu::outlineSignal, tools->outline(), &OutlinePopup::open);
    connect(menu, &AppSetupMenu::zoomInSignal, tools->zoom(), &AppZoom::zoomIn);
    connect(menu, &AppSetupMenu::zoomOutSignal, tools->zoom(), &AppZoom::zoomOut);
    connect(menu, &AppSetupMenu::zoomResetSignal, tools->zoom(), &AppZoom::reset);
    connect(menu, &AppSetupMenu::shortcutsSignal, tools, &AppWritingTools::showShortcuts);
    connect(controller->documentTabs(), &DocumentTabs::fileUsedSignal, tools->recentFiles(),
        &AppRecentFiles::add);
    // Opened as a dropped file is: after asking about unsaved work.
    connect(tools->recentFiles(), &AppRecentFiles::openSignal, controller,
        &AppProxy::dropMarkdownSlots);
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

// The application's style sheet comes with the theme (AppTheme).
void AppUi::applyStyleSheet()
{
    QPalette background = palette();
    background.setBrush(QPalette::Window, QBrush(QPixmap(QStringLiteral(":/images/title_bg"))));
    setPalette(background);
}

void AppUi::setMath(bool on)
{
    settings.math = on;
    dockBar->setupMenu()->showMath(on);
    splitter->livePreview()->setMath(on);
    proxy->documentTabs()->setMath(on);
    AppSettings::saveMath(on);
}

// The window comes back as it was left: place, size, maximised state, panes.
void AppUi::restoreSettings()
{
    if (settings.math)
        setMath(true);
    tools->recentFiles()->restore(settings.recentFiles);
    if (settings.zoomStep != 0)
        tools->zoom()->setStep(settings.zoomStep);
    frame->restore(settings.windowGeometry, settings.windowMaximized);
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
    settings.windowGeometry = frame->restoredGeometry();
    m_comfort->keep(settings);
    settings.windowMaximized = frame->isMaximized();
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

bool AppUi::isFullScreenShown() const
{
    return frame->isFullScreen();
}

void AppUi::showMaxRestore()
{
    frame->toggleMaximized();
}

void AppUi::setFullScreenShown(bool on)
{
    m_comfort->fullScreenAction()->setChecked(on);
    if (on == frame->isFullScreen())
        return;
    dockBar->setVisible(!on);
    frame->setFullScreen(on);
}

// Escape leaves full screen when nothing inside took it (the find bar does).
void AppUi::keyPressEvent(QKeyEvent *event)
{
    if (frame->isFullScreen() && event->key() == Qt::Key_Escape
        && event->modifiers() == Qt::NoModifier) {
        setFullScreenShown(false);
        return;
    }
    QWidget::keyPressEvent(event);
}
