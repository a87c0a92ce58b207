#include "ui/app/appproxy.h"

#include "document/fileinfo.h"
#include "document/pagetemplate.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appstatusbar.h"
#include "ui/app/documentmanager.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/preview/apppreview.h"

#include <QLoggingCategory>
#include <QSessionManager>

AppProxy::AppProxy(AppDockBar *dockBar, AppSplitter *splitter, AppStatusBar *statusBar)
    : QObject(nullptr)
    , splitter(splitter)
    , statusBar(statusBar)
    , manager(new DocumentManager(
          dockBar, splitter, statusBar,
          [this] {
              // The page written is the page of the text as it is now.
              waitForPreview();
              return lastPage;
          },
          this))
{
    connect(&converter, &BackgroundConverter::converted, this, &AppProxy::updateBrowserHtml);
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

// The conversion runs in the background; updateBrowserHtml() shows it.
void AppProxy::requestPreview()
{
    // The worker copies the text when it starts: a keystroke copies nothing.
    converter.convert(splitter->sharedText(), PageTemplate::text());
}

void AppProxy::waitForPreview()
{
    converter.finish();
}

void AppProxy::updateBrowserHtml(const BackgroundConverter::Result &result)
{
    lastPage = result.page;
    qCDebug(lcPreview).noquote() << lastPage;
    if (result.outcome == MarkDownEngine::Outcome::TimedOut) {
        // The last page stays in view: better than an empty one.
        statusBar->setStandingMessage(
            QObject::tr("The preview is paused: the text takes too long to convert."));
        return;
    }
    splitter->setBrowserContent(PageTemplate::text(), result);
    if (splitter->previewShowsPart())
        statusBar->setStandingMessage(
            QObject::tr("Large document: the preview shows the part around the cursor."));
    else
        statusBar->setStandingMessage(QString());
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
