#include "ui/app/appproxy.h"

#include "document/fileinfo.h"
#include "ui/app/appsession.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appstatusbar.h"
#include "ui/app/documentmanager.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/preview/livepreview.h"

#include <QFileInfo>
#include <QSessionManager>
#include <QTextCursor>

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

void AppProxy::newFileSlots()
{
    manager->newDocument();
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
        keepSession();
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
    const bool leaving = manager->settleForLogout(mayAsk);
    if (leaving)
        keepSession();
    return leaving;
}

void AppProxy::keepSession()
{
    QVector<AppSession::Document> documents;
    const QString path = manager->record()->markdownPath();
    if (!path.isEmpty())
        documents.append({QFileInfo(path).absoluteFilePath(),
            splitter->markdownEditor()->textCursor().position()});
    AppSession::keep(documents);
}

void AppProxy::start(const QString &file)
{
    // A file that cannot be read leaves the empty editor after the notice.
    if (!file.isEmpty())
        openPath(file);
    offerRecovery(file);
    if (file.isEmpty())
        restoreSession();
}

// Text brought back from the recovery stays: the session only fills an
// untouched editor. One document is open at a time: the first that is
// still there comes back, with its caret.
void AppProxy::restoreSession()
{
    if (!AppSession::isEnabled() || !manager->record()->markdownPath().isEmpty()
        || !splitter->markdownText().isEmpty())
        return;
    QStringList missing;
    bool opened = false;
    for (const AppSession::Document &document : AppSession::kept()) {
        if (!QFileInfo(document.path).isFile()) {
            missing << QFileInfo(document.path).fileName();
            continue;
        }
        if (opened || !openPath(document.path))
            continue;
        opened = true;
        BppMarkDown *editor = splitter->markdownEditor();
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(qMin(document.caret, editor->document()->characterCount() - 1));
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();
    }
    if (!missing.isEmpty())
        statusBar->showNote(QObject::tr("Not reopened, no longer there: %1")
                                .arg(missing.join(QStringLiteral(", "))));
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
