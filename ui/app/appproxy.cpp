/*
 * Receives the application's commands and passes them to the current document, the tabs or the
 * splitter's views. Beyond passing calls on, it runs the start and the end of a session: start()
 * opens files, offers recovery and may bring back the last documents, while the leaving paths
 * settle unsaved documents before exitSignals is emitted or the logout goes on. keepSession() and
 * restoreSession() are the two halves of one list of paths and carets.
 */
#include "ui/app/appproxy.h"

#include "document/fileinfo.h"
#include "ui/app/appsession.h"
#include "ui/app/appsplitter.h"
#include "ui/app/documentmanager.h"
#include "ui/app/documenttabs.h"
#include "ui/app/filedialogs.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/preview/livepreview.h"

#include <QFileInfo>
#include <QSessionManager>
#include <QTextCursor>

AppProxy::AppProxy(QTabBar *tabBar, AppSplitter *splitter)
    : QObject(nullptr)
    , splitter(splitter)
    , tabs(new DocumentTabs(tabBar, splitter, this))
{ }

AppProxy::~AppProxy() = default;

DocumentManager *AppProxy::documentManager() const
{
    return tabs->current();
}

FileInfo *AppProxy::fileInfo() const
{
    return tabs->current()->record();
}

// The preview follows the editor by itself; the title is the controller's.
void AppProxy::textChangeSlots()
{
    tabs->current()->retitle();
}

void AppProxy::waitForPreview()
{
    // Waits for the conversion under way, so that the preview matches the text afterwards.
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
    return tabs->openPath(path);
}

void AppProxy::openFileSlots()
{
    tabs->openPath(FileDialogs(fileInfo()->markdownPath()).askOpen());
}

void AppProxy::newFileSlots()
{
    tabs->newTab();
}

void AppProxy::closeFileSlots()
{
    tabs->closeCurrent();
}

void AppProxy::dropMarkdownSlots(QString path)
{
    tabs->openPath(path);
}

void AppProxy::saveMarkdownSlots()
{
    tabs->current()->save();
}

void AppProxy::saveAsSlots()
{
    tabs->current()->saveAs();
}

void AppProxy::saveHtmlSlots()
{
    tabs->current()->exportHtml();
}

void AppProxy::exportPdfSlots()
{
    tabs->current()->exportPdf();
}

void AppProxy::printSlots()
{
    tabs->current()->print();
}

void AppProxy::exitSlots()
{
    // Leave and Stay are both reported through exitSignals; Unanswered emits nothing, so a
    // listener must not count on a reply to each request.
    switch (tabs->settleBeforeLeaving()) {
    case DocumentManager::Leaving::Leave:
        // The session is written while the tabs are still open, before anyone acts on the signal.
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
    // The session is kept only when leaving was agreed; a refused logout leaves the earlier list
    // alone.
    const bool leaving = tabs->settleForLogout(mayAsk);
    if (leaving)
        keepSession();
    return leaving;
}

void AppProxy::keepSession()
{
    QVector<AppSession::Document> documents;
    for (int i = 0; i < tabs->count(); ++i) {
        const QString path = tabs->at(i)->record()->markdownPath();
        // Documents without a file are left out, as the session reopens by path. Paths are made
        // absolute so that they still hold when the next run starts in another folder.
        if (!path.isEmpty())
            documents.append({QFileInfo(path).absoluteFilePath(), tabs->caretOf(i)});
    }
    AppSession::keep(documents);
}

void AppProxy::start(const QStringList &files)
{
    // A file that cannot be read leaves no tab, after the notice.
    int first = -1;
    // Remembers the tab of the first file that opened: if the first of three files fails, it is
    // the second one's. It stays -1 when none opened.
    for (const QString &file : files) {
        if (openPath(file) && first < 0)
            first = tabs->currentTab();
    }
    // Recovery is offered after all files were tried, and also for those that did not open.
    for (const QString &file : files)
        offerRecovery(file);
    // Recovery has to come before the session: restoreSession() checks for an untouched editor,
    // and recovered text makes it hold back.
    if (files.isEmpty()) {
        offerRecovery(QString());
        restoreSession();
    }
    tabs->switchTo(first);
}

// Text brought back from the recovery stays: the session only comes back
// into an untouched editor. The documents that are still there open in
// their order, each with its caret, and the first is shown.
void AppProxy::restoreSession()
{
    if (!AppSession::isEnabled() || tabs->count() > 1 || !tabs->current()->isUntouched())
        return;
    QStringList missing;
    int first = -1;
    for (const AppSession::Document &document : AppSession::kept()) {
        // Files that are gone are collected for one note at the end instead of a message each.
        if (!QFileInfo(document.path).isFile()) {
            missing << QFileInfo(document.path).fileName();
            continue;
        }
        if (!openPath(document.path))
            continue;
        // The caret is set right after openPath(), while the document just opened is the one in
        // the editor.
        BppMarkDown *editor = splitter->markdownEditor();
        QTextCursor cursor = editor->textCursor();
        // The file may have become shorter since the caret was kept. characterCount() includes the
        // closing paragraph mark, so the last valid position is one less: for "abc" it is 4, and a
        // kept caret of 10 becomes 3.
        cursor.setPosition(qMin(document.caret, editor->document()->characterCount() - 1));
        editor->setTextCursor(cursor);
        editor->ensureCursorVisible();
        if (first < 0)
            first = tabs->currentTab();
    }
    tabs->switchTo(first);
    if (!missing.isEmpty())
        emit noteSignal(QObject::tr("Not reopened, no longer there: %1")
                            .arg(missing.join(QStringLiteral(", "))));
}

void AppProxy::commitDataSlots(QSessionManager &session)
{
    // Questions may be shown only if the session manager grants interaction. The answer is kept
    // because a granted interaction must be handed back with release() below, after the last
    // question.
    const bool mayAsk = session.allowsInteraction();
    if (!settleForLogout(mayAsk))
        session.cancel();
    if (mayAsk)
        session.release();
}

void AppProxy::terminateSlots()
{
    // Asks nothing: the unsaved text is kept first, then the exit is announced. The session list
    // is not rewritten on this path.
    tabs->keepUnsavedNow();
    emit exitSignals(true);
}

void AppProxy::offerRecovery(const QString &documentPath)
{
    tabs->offerRecovery(documentPath);
}

void AppProxy::offerRecoverySlots()
{
    // An empty path stands for no particular document, as in a start without files.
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
