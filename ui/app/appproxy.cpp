#include "ui/app/appproxy.h"

#include "document/fileinfo.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appstatusbar.h"
#include "ui/app/documentmanager.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/preview/livepreview.h"

#include <QSessionManager>

AppProxy::AppProxy(AppDockBar *dockBar, AppSplitter *splitter, AppStatusBar *statusBar)
    : QObject(nullptr)
    , splitter(splitter)
    , statusBar(statusBar)
    , manager(new DocumentManager(dockBar, splitter, statusBar, this))
{
    connect(splitter->livePreview(), &LivePreview::stateChangedSignal, statusBar,
        &AppStatusBar::setStandingMessage);
    connect(splitter, &AppSplitter::noteSignal, statusBar, &AppStatusBar::showNote);
    connect(
        manager, &DocumentManager::documentFolderChangedSignal, this, &AppProxy::requestPreview);
}

AppProxy::~AppProxy() = default;

FileInfo *AppProxy::fileInfo() const
{
    return manager->record();
}

void AppProxy::textChangeSlots()
{
    requestPreview();
    manager->textChanged();
}

void AppProxy::requestPreview()
{
    splitter->livePreview()->refresh();
}

void AppProxy::waitForPreview()
{
    splitter->livePreview()->finish();
}

QString AppProxy::htmlPage() const
{
    // The page written is the page of the text as it is now.
    splitter->livePreview()->finish();
    return splitter->livePreview()->page();
}

bool AppProxy::openPath(const QString &path)
{
    return manager->openPath(path);
}

void AppProxy::openFileSlots()
{
    manager->open();
}

void AppProxy::dropMarkdownSlots(QString path)
{
    manager->drop(path);
}

void AppProxy::saveMarkdownSlots()
{
    manager->save();
}

void AppProxy::saveAsSlots()
{
    manager->saveAs();
}

void AppProxy::saveHtmlSlots()
{
    manager->exportHtml();
}

void AppProxy::exportPdfSlots()
{
    manager->exportPdf();
}

void AppProxy::printSlots()
{
    manager->print();
}

void AppProxy::exitSlots()
{
    switch (manager->settleBeforeLeaving()) {
    case DocumentManager::Leaving::Leave:
        emit exitSignals(true);
        break;
    case DocumentManager::Leaving::Stay:
        emit exitSignals(false);
        break;
    case DocumentManager::Leaving::Unanswered:
        break;
    }
}

bool AppProxy::settleForLogout(bool mayAsk)
{
    return manager->settleForLogout(mayAsk);
}

void AppProxy::commitDataSlots(QSessionManager &session)
{
    const bool mayAsk = session.allowsInteraction();
    if (!settleForLogout(mayAsk))
        session.cancel();
    if (mayAsk)
        session.release();
}

void AppProxy::terminateSlots()
{
    manager->keepUnsavedNow();
    emit exitSignals(true);
}

void AppProxy::offerRecovery(const QString &documentPath)
{
    manager->offerRecovery(documentPath);
}

void AppProxy::offerRecoverySlots()
{
    offerRecovery(QString());
}

void AppProxy::previewSlots()
{
    splitter->showPreview();
}

void AppProxy::editViewSlots()
{
    splitter->showEditView();
}

void AppProxy::doubleViewSlots()
{
    splitter->showDoubleView();
}

void AppProxy::aboutSlots()
{
    AboutDialog about(nullptr);
    about.exec();
}
