#include "ui/app/appproxy.h"

#include "document/documentwatcher.h"
#include "document/fileinfo.h"
#include "document/filewriter.h"
#include "document/recoverykeeper.h"
#include "document/textcodec.h"
#include "document/textfile.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appsplitter.h"
#include "ui/app/filedialogs.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/filenotice.h"
#include "ui/dialogs/messagebox.h"
#include "ui/dialogs/recoveryquestion.h"
#include "ui/export/pageexporter.h"

#include <QDebug>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSessionManager>
#include <QStatusBar>

// Every rendered page can be logged; it is off by default, since on a big
// document each keystroke would write megabytes into the session's log.
// QT_LOGGING_RULES="nodrel.preview.debug=true" turns it on.
Q_LOGGING_CATEGORY(lcPreview, "nodrel.preview", QtInfoMsg)

namespace {

bool hasMarkdownExtension(const QString &name)
{
    return name.endsWith(QLatin1String(".md")) || name.endsWith(QLatin1String(".markdown"));
}

} // namespace

AppProxy::AppProxy(AppDockBar *dockBar, AppSplitter *splitter, QStatusBar *statusBar)
    : QObject(nullptr)
    , dockBar(dockBar)
    , splitter(splitter)
    , statusBar(statusBar)
    , m_fileInfo(std::make_unique<FileInfo>(nullptr))
    , watcher(new DocumentWatcher(this))
    , recovery(new RecoveryKeeper(
          [this](RecoveryFile::Content *content) {
              if (!isUnsaved())
                  return false;
              content->text = this->splitter->markdownText();
              const QString path = m_fileInfo->markdownPath();
              // Absolute: the next start may be in another folder.
              content->documentPath = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
              content->fileDigest = path.isEmpty() ? QByteArray() : watcher->knownDigest();
              content->format = m_fileInfo->format();
              return true;
          },
          this))
    , exporter(new PageExporter(statusBar, this))
{
    connect(&converter, &BackgroundConverter::converted, this, &AppProxy::updateBrowserHtml);
    connect(splitter, &AppSplitter::textChangedSignal, recovery, &RecoveryKeeper::schedule);
    connect(
        splitter, &AppSplitter::modificationChangedSignal, this, &AppProxy::modificationChanged);
    connect(watcher, &DocumentWatcher::changedSignal, this, &AppProxy::fileChangedOnDisk);
    connect(splitter, &AppSplitter::noteSignal, this, &AppProxy::showNote);
}

AppProxy::~AppProxy() = default;

void AppProxy::textChangeSlots()
{
    m_fileInfo->setMarkdownContent(splitter->markdownText());
    m_fileInfo->setSaved(!splitter->isModified());
    requestPreview();
    dockBar->setTitleText(m_fileInfo->filePath(), m_fileInfo->isSaved());
}

// The conversion runs in the background; updateBrowserHtml() shows it.
void AppProxy::requestPreview()
{
    if (m_fileInfo->markdownContent().isEmpty())
        m_fileInfo->setMarkdownContent(splitter->markdownText());
    converter.convert(m_fileInfo->markdownContent(), m_fileInfo->pageTemplate());
}

void AppProxy::waitForPreview()
{
    converter.finish();
}

void AppProxy::updateBrowserHtml(const BackgroundConverter::Result &result)
{
    const QString pageTemplate = m_fileInfo->pageTemplate();
    m_fileInfo->setHtmlPage(result.page);
    qCDebug(lcPreview).noquote() << m_fileInfo->htmlPage();
    if (result.outcome == MarkDownEngine::Outcome::TimedOut) {
        // The last page stays in view: better than an empty one.
        showPreviewMessage(
            QObject::tr("The preview is paused: the text takes too long to convert."));
        return;
    }
    if (!splitter->setBrowserContent(pageTemplate, result))
        showPreviewMessage(QObject::tr("The preview is paused: the document is too large."));
    else if (splitter->previewShowsPart())
        showPreviewMessage(
            QObject::tr("Large document: the preview shows the part around the cursor."));
    else
        showPreviewMessage(QString());
}

// The preview's own state in the status band. Clearing it leaves a note of
// the file commands alone.
void AppProxy::showPreviewMessage(const QString &message)
{
    if (!message.isEmpty())
        statusBar->showMessage(message);
    else if (!previewMessage.isEmpty() && statusBar->currentMessage() == previewMessage)
        statusBar->clearMessage();
    previewMessage = message;
}

// The editor's modified state is the one answer to "is there unsaved
// work": the record and the title follow it.
void AppProxy::modificationChanged(bool modified)
{
    m_fileInfo->setSaved(!modified);
    dockBar->setTitleText(m_fileInfo->filePath(), !modified);
    if (!modified)
        recovery->discard();
}

// An empty new document has nothing to lose, even after edits.
bool AppProxy::isUnsaved() const
{
    if (!splitter->isModified())
        return false;
    return !m_fileInfo->markdownPath().isEmpty() || !splitter->markdownText().isEmpty();
}

void AppProxy::showNote(const QString &note)
{
    statusBar->showMessage(note, 15000);
}

bool AppProxy::loadFile(QString path)
{
    if (path.isEmpty())
        return false;
    QString content;
    TextFormat format;
    QString reason;
    QByteArray bytes;
    if (!TextFile::read(path, &content, &format, &reason, &bytes)) {
        FileNotice::show(path, reason);
        return false;
    }

    setDocumentFile(path);
    m_fileInfo->setMarkdownContent(content);
    m_fileInfo->setFileName(QFileInfo(path).baseName());
    m_fileInfo->setSpareText1(QString());
    m_fileInfo->setSpareText2(QString());
    m_fileInfo->setSaved(true);
    m_fileInfo->setFormat(format);
    watcher->watch(m_fileInfo->markdownPath(), bytes);
    if (format.encoding == TextFormat::Encoding::Windows1252)
        showNote(QObject::tr("Not UTF-8: read as Windows-1252 and saved the same way"));
    else if (const int kept = TextCodec::keptByteCount(content))
        showNote(QObject::tr("%1 bytes are not UTF-8: they show as %2 and are saved unchanged")
                     .arg(kept)
                     .arg(QChar(QChar::ReplacementCharacter)));
    return true;
}

// The record's file and the folder the preview resolves relative URLs
// against. True when that folder changed.
bool AppProxy::setDocumentFile(const QString &path)
{
    const QString filePath = path.isEmpty() ? QString() : QFileInfo(path).filePath();
    m_fileInfo->setFilePath(filePath);
    m_fileInfo->setMarkdownPath(filePath);
    m_fileInfo->setHasFile(!filePath.isEmpty());
    return splitter->setDocumentPath(filePath);
}

// Open, the drop and a file named at start: the file's text replaces the
// editor's and counts as unchanged.
bool AppProxy::openPath(const QString &path)
{
    if (!loadFile(path))
        return false;
    // Renders the preview on the way.
    splitter->setMarkdownText(m_fileInfo->markdownContent());
    splitter->setModified(false);
    m_fileInfo->setSaved(true);
    titleShowsSaved(true);
    return true;
}

bool AppProxy::saveFile(QString path, SaveKind kind)
{
    if (path.isEmpty())
        return false;
    if (kind == SaveKind::SaveMarkdown && !hasMarkdownExtension(path))
        path += QLatin1String(".md");
    if (kind == SaveKind::SaveHtml) {
        // The page written is the page of the text as it is now.
        waitForPreview();
        // The page declares no encoding of its own: it is always UTF-8.
        QString reason;
        if (!FileWriter::write(path, m_fileInfo->htmlPage().toUtf8(), &reason)) {
            FileNotice::show(path, reason);
            return false;
        }
        return true;
    }
    if (!writeDocument(path))
        return false;

    const bool folderChanged = setDocumentFile(path);
    m_fileInfo->setFileName(QFileInfo(path).fileName());
    m_fileInfo->setSaved(true);
    splitter->setModified(false);
    recovery->discard();
    // Relative pictures show once the preview knows the new folder.
    if (folderChanged)
        requestPreview();
    return true;
}

// Writes the document in its file's format. False when the write failed
// (after the notice) or the user kept another program's version.
bool AppProxy::writeDocument(const QString &path)
{
    const bool ownFile = watcher->isWatched(path);
    const bool changedBehind = ownFile && watcher->changedOnDisk();
    if (changedBehind && !askToOverwriteChangedFile())
        return false;
    // An untouched document is never written: its file stays as it was,
    // byte for byte.
    if (ownFile && !changedBehind && !splitter->isModified() && QFileInfo::exists(path))
        return true;

    // What the editor shows is what is saved, whenever the record last
    // caught up with it.
    m_fileInfo->setMarkdownContent(splitter->markdownText());
    TextFormat format = m_fileInfo->format();
    if (!TextCodec::canEncode(m_fileInfo->markdownContent(), format)) {
        if (!askToSaveAsUtf8()) {
            showNote(QObject::tr("Not saved: Windows-1252 cannot hold this text"));
            return false;
        }
        format.encoding = TextFormat::Encoding::Utf8;
        format.byteOrderMark = false;
    }
    QString reason;
    QByteArray written;
    if (!TextFile::write(path, m_fileInfo->markdownContent(), &format, &reason, &written)) {
        FileNotice::show(path, reason);
        return false;
    }
    m_fileInfo->setFormat(format);
    watcher->watch(path, written);
    return true;
}

bool AppProxy::askToOverwriteChangedFile()
{
    MessageBox question(nullptr, true, true, false, false, QObject::tr("Note"),
        // Short: the question box does not wrap its text.
        QObject::tr("Overwrite another program's changes ?"), 1, QString());
    return static_cast<MessageBoxResult>(question.exec()) == MessageBoxResult::Yes;
}

// Another program changed the document's file: an untouched document shows
// the new text; a changed one is kept, and its next save asks first.
void AppProxy::fileChangedOnDisk()
{
    const QString path = m_fileInfo->markdownPath();
    if (splitter->isModified()) {
        showNote(QObject::tr("Another program changed %1").arg(path));
        return;
    }
    QString text;
    TextFormat format;
    QString reason;
    QByteArray bytes;
    if (!TextFile::read(path, &text, &format, &reason, &bytes)) {
        qWarning() << "Not reloading" << path << reason;
        return;
    }
    m_fileInfo->setFormat(format);
    splitter->reloadMarkdownText(text);
    splitter->setModified(false);
    watcher->watch(path, bytes);
    showNote(QObject::tr("Reloaded %1: another program changed it").arg(path));
}

// The whole file changes encoding, so the user decides; nothing is
// re-encoded behind their back.
bool AppProxy::askToSaveAsUtf8()
{
    MessageBox question(nullptr, true, true, false, false, QObject::tr("Note"),
        QObject::tr("The text needs UTF-8. Save as UTF-8 ?"), 1, QString());
    return static_cast<MessageBoxResult>(question.exec()) == MessageBoxResult::Yes;
}

int AppProxy::askToSaveCurrent()
{
    MessageBox question(nullptr, true, true, true, false, QObject::tr("Note"),
        QObject::tr("Do you want to save the current file ?"), 1, QString());
    return question.exec();
}

bool AppProxy::saveNewDocument()
{
    const QString name = FileDialogs(m_fileInfo->markdownPath()).askSaveMarkdown();
    return saveFile(name, SaveKind::SaveMarkdown);
}

// Before Open or a drop replaces the document: asks about a new document
// with text, writes back a changed document with a file. False means the
// document must stay.
bool AppProxy::settleBeforeReplacing()
{
    if (!isUnsaved())
        return true;
    if (m_fileInfo->markdownPath().isEmpty()) {
        switch (static_cast<MessageBoxResult>(askToSaveCurrent())) {
        case MessageBoxResult::No:
            return true;
        case MessageBoxResult::Yes:
            return titleShowsSaved(saveNewDocument());
        default:
            return false;
        }
    }
    return titleShowsSaved(saveFile(m_fileInfo->markdownPath(), SaveKind::SaveMarkdown));
}

// After a successful save the title drops the modified mark, also when the
// command that saved goes no further (a cancelled Open).
bool AppProxy::titleShowsSaved(bool saved)
{
    if (saved)
        dockBar->setTitleText(m_fileInfo->filePath(), true);
    return saved;
}

void AppProxy::openFileSlots()
{
    if (!settleBeforeReplacing())
        return;
    const QString name = FileDialogs(m_fileInfo->markdownPath()).askOpen();
    openPath(name);
}

void AppProxy::dropMarkdownSlots(QString path)
{
    if (path.isEmpty() || !settleBeforeReplacing())
        return;
    openPath(path);
}

void AppProxy::saveMarkdownSlots()
{
    if (!m_fileInfo->markdownPath().isEmpty())
        titleShowsSaved(saveFile(m_fileInfo->markdownPath(), SaveKind::SaveMarkdown));
    else
        titleShowsSaved(saveNewDocument());
}

void AppProxy::saveAsSlots()
{
    const QString name = FileDialogs(m_fileInfo->markdownPath()).askSaveAs();
    if (!name.isEmpty())
        titleShowsSaved(saveFile(name, SaveKind::SaveAsIs));
}

void AppProxy::saveHtmlSlots()
{
    const QString name = FileDialogs(m_fileInfo->markdownPath()).askSaveHtml();
    saveFile(name, SaveKind::SaveHtml);
}

// The PDF and the print are of the text as the editor holds it now.
void AppProxy::exportPdfSlots()
{
    const QString name = FileDialogs(m_fileInfo->markdownPath()).askExportPdf();
    if (name.isEmpty())
        return;
    exporter->exportPdf(
        {splitter->markdownText(), m_fileInfo->pageTemplate(), m_fileInfo->markdownPath()}, name);
}

void AppProxy::printSlots()
{
    exporter->print(
        {splitter->markdownText(), m_fileInfo->pageTemplate(), m_fileInfo->markdownPath()});
}

// Exit and a session logout: asks about unsaved work and saves it on Yes.
AppProxy::Leaving AppProxy::settleBeforeLeaving()
{
    if (!isUnsaved()) {
        recovery->discard();
        return Leaving::Leave;
    }
    const bool hasPath = !m_fileInfo->markdownPath().isEmpty();
    switch (static_cast<MessageBoxResult>(askToSaveCurrent())) {
    case MessageBoxResult::Yes:
        // A failed save keeps the program, and the text, open.
        return (hasPath ? saveFile(m_fileInfo->markdownPath(), SaveKind::SaveMarkdown)
                        : saveNewDocument())
            ? Leaving::Leave
            : Leaving::Stay;
    case MessageBoxResult::No:
        recovery->discard();
        return Leaving::Leave;
    case MessageBoxResult::Cancel:
        return Leaving::Stay;
    default:
        // Closing the question answers nothing.
        return Leaving::Unanswered;
    }
}

void AppProxy::exitSlots()
{
    switch (settleBeforeLeaving()) {
    case Leaving::Leave:
        emit exitSignals(true);
        break;
    case Leaving::Stay:
        emit exitSignals(false);
        break;
    case Leaving::Unanswered:
        break;
    }
}

bool AppProxy::settleForLogout(bool mayAsk)
{
    if (mayAsk)
        return settleBeforeLeaving() == Leaving::Leave;
    // No question possible: the work outlives the session in the recovery
    // file.
    recovery->keepNow();
    return true;
}

void AppProxy::commitDataSlots(QSessionManager &manager)
{
    const bool mayAsk = manager.allowsInteraction();
    if (!settleForLogout(mayAsk))
        manager.cancel();
    if (mayAsk)
        manager.release();
}

void AppProxy::terminateSlots()
{
    recovery->keepNow();
    emit exitSignals(true);
}

void AppProxy::offerRecovery(const QString &documentPath)
{
    for (const QString &file : RecoveryFile::leftBehind()) {
        RecoveryFile::Content header;
        QString reason;
        if (!RecoveryFile::readHeader(file, &header, &reason)) {
            RecoveryFile::setAside(file, reason);
            continue;
        }
        // A start with a file offers that file's text only; the text of
        // other documents waits for a start without one.
        if (!documentPath.isEmpty()
            && (header.documentPath.isEmpty()
                || FileWriter::resolveLinks(header.documentPath)
                    != FileWriter::resolveLinks(documentPath)))
            continue;
        switch (RecoveryQuestion::ask(RecoveryQuestion::restoreText(header))) {
        case MessageBoxResult::Yes:
            restore(file);
            return;
        case MessageBoxResult::No:
            RecoveryFile::remove(file);
            break;
        default:
            // Unanswered: asked again at the next start.
            return;
        }
    }
}

void AppProxy::offerRecoverySlots()
{
    offerRecovery(QString());
}

// The kept text comes back as an unsaved document, under its file's path
// when it had one; this program keeps it from now on.
void AppProxy::restore(const QString &file)
{
    RecoveryFile::Content content;
    QString reason;
    if (!RecoveryFile::read(file, &content, &reason)) {
        RecoveryFile::setAside(file, reason);
        showNote(QObject::tr("The kept text could not be read: %1").arg(reason));
        return;
    }
    const QString path = content.documentPath;
    // A file that changed after the text was kept holds another program's
    // (or run's) work.
    QByteArray current;
    if (!path.isEmpty() && DocumentWatcher::digestOfFile(path, &current)
        && current != content.fileDigest
        && RecoveryQuestion::ask(RecoveryQuestion::changedFileText(content))
            != MessageBoxResult::Yes)
        return;
    setDocumentFile(path);
    m_fileInfo->setFileName(path.isEmpty() ? QString() : QFileInfo(path).baseName());
    m_fileInfo->setFormat(content.format);
    splitter->setMarkdownText(content.text);
    splitter->setModified(true);
    // The file as the text knew it: Save asks before replacing a newer one.
    if (!path.isEmpty())
        watcher->watchDigest(path, content.fileDigest);
    recovery->keepNow();
    RecoveryFile::remove(file);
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
