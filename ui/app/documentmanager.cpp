#include "ui/app/documentmanager.h"

#include "document/documentwatcher.h"
#include "document/fileinfo.h"
#include "document/filewriter.h"
#include "document/recoverykeeper.h"
#include "document/textcodec.h"
#include "document/textfile.h"
#include "markdown/markdownexcerpt.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appsplitter.h"
#include "ui/app/filedialogs.h"
#include "ui/dialogs/filenotice.h"
#include "ui/dialogs/messagebox.h"
#include "ui/dialogs/recoveryquestion.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/plaintextmirror.h"

#include <QDebug>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool hasMarkdownExtension(const QString &name)
{
    return name.endsWith(QLatin1String(".md")) || name.endsWith(QLatin1String(".markdown"));
}

constexpr int MaxNameInQuestion = 24;

bool askYesNo(const QString &question)
{
    return MessageBox::ask(question) == MessageBoxResult::Yes;
}

} // namespace

DocumentManager::DocumentManager(
    AppSplitter *splitter, QTextDocument *document, int slot, QObject *parent)
    : QObject(parent)
    , splitter(splitter)
    , document(document)
    , m_record(std::make_unique<FileInfo>())
    , watcher(new DocumentWatcher(this))
    , recovery(new RecoveryKeeper(
          [this](RecoveryFile::Content *content) {
              if (!isUnsaved())
                  return false;
              content->text = text();
              const QString path = m_record->markdownPath();
              // Absolute: the next start may be in another folder.
              content->documentPath = path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
              content->fileDigest = path.isEmpty() ? QByteArray() : watcher->knownDigest();
              content->format = m_record->format();
              return true;
          },
          RecoveryFile::ownPath(slot), this))
    , exporter(new PageExporter(this))
{
    connect(document, &QTextDocument::contentsChanged, recovery, &RecoveryKeeper::schedule);
    connect(
        document, &QTextDocument::modificationChanged, this, &DocumentManager::modificationChanged);
    connect(watcher, &DocumentWatcher::changedSignal, this, &DocumentManager::fileChangedOnDisk);
    connect(exporter, &PageExporter::progressSignal, this, &DocumentManager::progressSignal);
    connect(exporter, &PageExporter::noteSignal, this, &DocumentManager::noteSignal);
}

DocumentManager::~DocumentManager() = default;

bool DocumentManager::isShown() const
{
    return splitter->markdownEditor()->document() == document;
}

QString DocumentManager::text() const
{
    return isShown() ? splitter->markdownText() : PlainTextMirror::textOf(document);
}

bool DocumentManager::isUntouched() const
{
    return m_record->markdownPath().isEmpty() && !document->isModified() && document->isEmpty();
}

QString DocumentManager::name() const
{
    const QString path = m_record->markdownPath();
    return path.isEmpty() ? AppDockBar::untitledName() : QFileInfo(path).fileName();
}

void DocumentManager::setTitle(bool saved)
{
    emit titleSignal(m_record->markdownPath(), saved);
    emit nameChangedSignal();
}

void DocumentManager::showTitle()
{
    // As New titles it: a new document counts as never saved.
    setTitle(m_record->isSaved() && !document->isModified());
}

void DocumentManager::takeText(
    const QString &text, const TextFormat &format, bool keepPlace, bool modified)
{
    m_record->setFormat(format);
    if (isShown() && keepPlace)
        splitter->reloadMarkdownText(text);
    else if (isShown())
        splitter->setMarkdownText(text);
    else
        document->setPlainText(PlainTextMirror::toEditorText(text));
    document->setModified(modified);
}

void DocumentManager::retitle()
{
    setTitle(!document->isModified());
}

// The editor's modified state is the one answer to "is there unsaved
// work": the record and the title follow it.
void DocumentManager::modificationChanged(bool modified)
{
    m_record->setSaved(!modified);
    setTitle(!modified);
    if (!modified)
        recovery->discard();
}

// An empty new document has nothing to lose, even after edits.
bool DocumentManager::isUnsaved() const
{
    if (!document->isModified())
        return false;
    return !m_record->markdownPath().isEmpty() || !document->isEmpty();
}

// A file that cannot be read gives the file error notice and false.
bool DocumentManager::loadFile(
    const QString &path, QString *text, QByteArray *bytes, TextFormat *format)
{
    if (path.isEmpty())
        return false;
    QString reason;
    if (!TextFile::read(path, text, format, &reason, bytes)) {
        FileNotice::show(FileNotice::Action::Open, path, reason);
        return false;
    }
    return true;
}

// The record's file and the folder the preview resolves relative URLs
// against. True when that folder changed.
bool DocumentManager::setDocumentFile(const QString &path)
{
    const QString filePath = path.isEmpty() ? QString() : QFileInfo(path).filePath();
    m_record->setMarkdownPath(filePath);
    return isShown() && splitter->setDocumentPath(filePath);
}

// Open, the drop and a file named at start: the file's text replaces the
// editor's and counts as unchanged.
bool DocumentManager::openPath(const QString &path)
{
    QString text;
    QByteArray bytes;
    TextFormat format;
    if (!loadFile(path, &text, &bytes, &format))
        return false;
    emit endNoteSignal();
    setDocumentFile(path);
    m_record->setSaved(true);
    watcher->watch(m_record->markdownPath(), bytes);
    if (format.encoding == TextFormat::Encoding::Windows1252)
        emit noteSignal(QObject::tr("Not UTF-8: read as Windows-1252 and saved the same way"));
    else if (const int kept = TextCodec::keptByteCount(text))
        emit noteSignal(
            QObject::tr("%1 bytes are not UTF-8: they show as %2 and are saved unchanged")
                .arg(kept)
                .arg(QChar(QChar::ReplacementCharacter)));
    // Renders the preview on the way.
    takeText(text, format, false, false);
    m_record->setSaved(true);
    titleShowsSaved(true);
    emit fileUsedSignal(m_record->markdownPath());
    offerInterruptedSaveCopy(path);
    return true;
}

// A save that writes a hard-linked file in place keeps the old content
// beside it until the new one is on the disk. Found at the next open, that
// copy means the save was cut short and the file may hold a mixture: the
// old content comes back as an unsaved change, which the next save writes.
void DocumentManager::offerInterruptedSaveCopy(const QString &path)
{
    const QString copy = FileWriter::interruptedSaveCopy(path);
    if (copy.isEmpty())
        return;
    const QString question
        = QObject::tr("A save of %1 was cut short.").arg(QFileInfo(path).fileName())
        + QLatin1Char('\n') + QObject::tr("Restore its content from before?");
    if (MessageBox::ask(question) != MessageBoxResult::Yes) {
        FileWriter::removeInterruptedSaveCopies(path);
        return;
    }
    QString text;
    QByteArray bytes;
    TextFormat format;
    if (loadFile(copy, &text, &bytes, &format))
        takeText(text, format, true, true);
}

bool DocumentManager::saveFile(QString path, SaveKind kind)
{
    if (path.isEmpty())
        return false;
    if (kind == SaveKind::SaveMarkdown && !hasMarkdownExtension(path))
        path += QLatin1String(".md");
    if (!writeDocument(path))
        return false;

    const bool folderChanged = setDocumentFile(path);
    m_record->setSaved(true);
    document->setModified(false);
    recovery->discard();
    // Relative pictures show once the preview knows the new folder.
    if (folderChanged)
        emit documentFolderChangedSignal();
    emit fileUsedSignal(path);
    return true;
}

// Writes the document in its file's format. False when the write failed
// (after the notice) or the user kept another program's version.
bool DocumentManager::writeDocument(const QString &path)
{
    const bool ownFile = watcher->isWatched(path);
    const bool changedBehind = ownFile && watcher->changedOnDisk();
    if (changedBehind && !askToOverwriteChangedFile())
        return false;
    // An untouched document is never written: its file stays as it was,
    // byte for byte.
    if (ownFile && !changedBehind && !document->isModified() && QFileInfo::exists(path))
        return true;

    // What the editor shows is what is saved.
    const QString text = this->text();
    TextFormat format = m_record->format();
    if (!TextCodec::canEncode(text, format)) {
        if (!askToSaveAsUtf8()) {
            emit noteSignal(QObject::tr("Not saved: Windows-1252 cannot hold this text"));
            return false;
        }
        format.encoding = TextFormat::Encoding::Utf8;
        format.byteOrderMark = false;
    }
    QString reason;
    QByteArray written;
    if (!TextFile::write(path, text, &format, &reason, &written)) {
        FileNotice::show(FileNotice::Action::Save, path, reason);
        return false;
    }
    m_record->setFormat(format);
    watcher->watch(path, written);
    // The file holds a whole content again: a copy kept from a save that
    // was cut short has nothing more to give.
    FileWriter::removeInterruptedSaveCopies(path);
    return true;
}

bool DocumentManager::askToOverwriteChangedFile()
{
    // Short: the question box does not wrap its text.
    return askYesNo(QObject::tr("Overwrite another program's changes?"));
}

// The whole file changes encoding, so the user decides; nothing is
// re-encoded behind their back.
bool DocumentManager::askToSaveAsUtf8()
{
    return askYesNo(QObject::tr("The text needs UTF-8. Save as UTF-8?"));
}

// Another program changed the document's file: an untouched document shows
// the new text; a changed one is kept, and its next save asks first.
void DocumentManager::fileChangedOnDisk()
{
    const QString path = m_record->markdownPath();
    if (document->isModified()) {
        emit noteSignal(QObject::tr("Another program changed %1").arg(path));
        return;
    }
    QString text;
    TextFormat format;
    QString reason;
    QByteArray bytes;
    // No notice: the user asked for nothing.
    if (!TextFile::read(path, &text, &format, &reason, &bytes)) {
        qWarning() << "Not reloading" << path << reason;
        return;
    }
    takeText(text, format, true, false);
    watcher->watch(path, bytes);
    emit noteSignal(QObject::tr("Reloaded %1: another program changed it").arg(path));
}

int DocumentManager::askToSaveCurrent()
{
    const QString path = m_record->markdownPath();
    QString name = path.isEmpty() ? AppDockBar::untitledName() : QFileInfo(path).fileName();
    // The question box does not wrap: a long name keeps its ends.
    if (name.size() > MaxNameInQuestion)
        name = name.left(MaxNameInQuestion / 2) + QChar(0x2026) + name.right(MaxNameInQuestion / 2);
    return int(MessageBox::ask(QObject::tr("Save the changes to %1?").arg(name), true));
}

bool DocumentManager::saveNewDocument()
{
    const QString name = FileDialogs(m_record->markdownPath()).askSaveMarkdown();
    return saveFile(name, SaveKind::SaveMarkdown);
}

// To its file, else to one the user names.
bool DocumentManager::saveCurrent()
{
    if (m_record->markdownPath().isEmpty())
        return saveNewDocument();
    return saveFile(m_record->markdownPath(), SaveKind::SaveMarkdown);
}

// After a successful save the title drops the modified mark, also when the
// command that saved goes no further (a cancelled Open).
bool DocumentManager::titleShowsSaved(bool saved)
{
    if (saved)
        setTitle(true);
    return saved;
}

void DocumentManager::clear()
{
    watcher->stop();
    recovery->discard();
    const bool folderMoved = setDocumentFile(QString());
    takeText(QString(), TextFormat(), false, false);
    // Titled as at a fresh start: a document that was never saved.
    m_record->setSaved(false);
    setTitle(false);
    if (folderMoved)
        emit documentFolderChangedSignal();
}

void DocumentManager::save()
{
    titleShowsSaved(saveCurrent());
}

void DocumentManager::saveAs()
{
    const QString name = FileDialogs(m_record->markdownPath()).askSaveAs();
    if (!name.isEmpty())
        titleShowsSaved(saveFile(name, SaveKind::SaveAsIs));
}

// Exports and the print are of the text as the editor holds it now.
PageExporter::Source DocumentManager::exportSource() const
{
    return {text(), m_record->markdownPath(), math};
}

void DocumentManager::exportAs(PageExporter::Format format)
{
    if (noteExportUnderWay())
        return;
    const QString path = askExportPath(format);
    if (!path.isEmpty())
        exporter->exportTo(exportSource(), format, path);
}

QString DocumentManager::askExportPath(PageExporter::Format format) const
{
    const FileDialogs dialogs(m_record->markdownPath());
    switch (format) {
    case PageExporter::Format::Html:
        return dialogs.askSaveHtml();
    case PageExporter::Format::Pdf:
        return dialogs.askExportPdf();
    default:
        return dialogs.askExportAs(
            PageExporter::formatName(format), PageExporter::extension(format));
    }
}

void DocumentManager::print()
{
    if (noteExportUnderWay())
        return;
    exporter->print(exportSource());
}

void DocumentManager::copyAs(PageExporter::Copy kind)
{
    if (noteExportUnderWay())
        return;
    PageExporter::Source source = exportSource();
    const QTextCursor cursor = splitter->markdownEditor()->textCursor();
    if (cursor.hasSelection()) {
        source.markdown = MarkdownExcerpt::blocksAround(
            source.markdown, cursor.selectionStart(), cursor.selectionEnd());
    }
    exporter->copy(source, kind);
}

// One export or print at a time: a second is refused with a note, and waits
// for the user to ask again.
bool DocumentManager::noteExportUnderWay()
{
    if (exporter->isBusy())
        emit noteSignal(QObject::tr("An export or a print is still under way"));
    return exporter->isBusy();
}

DocumentManager::Leaving DocumentManager::settleBeforeLeaving()
{
    if (!isUnsaved()) {
        recovery->discard();
        return Leaving::Leave;
    }
    switch (static_cast<MessageBoxResult>(askToSaveCurrent())) {
    case MessageBoxResult::Yes:
        // A failed save keeps the program, and the text, open.
        return saveCurrent() ? Leaving::Leave : Leaving::Stay;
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

bool DocumentManager::settleForLogout(bool mayAsk)
{
    if (mayAsk)
        return settleBeforeLeaving() == Leaving::Leave;
    // No question possible: the work outlives the session in the recovery
    // file.
    recovery->keepNow();
    return true;
}

void DocumentManager::keepUnsavedNow()
{
    recovery->keepNow();
}

QString DocumentManager::askRecovery(const QString &documentPath)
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
        switch (MessageBox::ask(RecoveryQuestion::restoreText(header))) {
        case MessageBoxResult::Yes:
            return file;
        case MessageBoxResult::No:
            RecoveryFile::remove(file);
            break;
        default:
            // Unanswered: asked again at the next start.
            return QString();
        }
    }
    return QString();
}

// The kept text comes back as an unsaved document, under its file's path
// when it had one; this program keeps it from now on.
bool DocumentManager::restore(const QString &file)
{
    RecoveryFile::Content content;
    QString reason;
    if (!RecoveryFile::read(file, &content, &reason)) {
        RecoveryFile::setAside(file, reason);
        emit noteSignal(QObject::tr("The kept text could not be read: %1").arg(reason));
        return false;
    }
    const QString path = content.documentPath;
    // A file that changed after the text was kept holds another program's
    // (or run's) work.
    QByteArray current;
    if (!path.isEmpty() && DocumentWatcher::digestOfFile(path, &current)
        && current != content.fileDigest
        && MessageBox::ask(RecoveryQuestion::changedFileText(content)) != MessageBoxResult::Yes)
        return false;
    setDocumentFile(path);
    takeText(content.text, content.format, false, true);
    // The file as the text knew it: Save asks before replacing a newer one.
    if (!path.isEmpty())
        watcher->watchDigest(path, content.fileDigest);
    recovery->keepNow();
    RecoveryFile::remove(file);
    return true;
}
