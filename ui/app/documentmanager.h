#ifndef DOCUMENTMANAGER_H
#define DOCUMENTMANAGER_H

#include "ui/export/pageexporter.h"

#include <QObject>
#include <memory>

class AppSplitter;
class DocumentWatcher;
class FileInfo;
class RecoveryKeeper;
class QTextDocument;
struct TextFormat;

// One open document's life as a file: open, save, save as, export, drop,
// the watch on its file, the recovery of unsaved text, and every question
// about its unsaved work. Its text is `document`, which the editor shows
// while it is the current document. It tells the title, its notes and its
// progress by signal; who shows them decides whether they are the current
// document's.
class DocumentManager : public QObject
{
    Q_OBJECT

public:
    enum class Leaving
    {
        Leave,
        Stay,
        Unanswered
    };

    // `slot` numbers the document among the program's open ones for its
    // recovery file (RecoveryFile::ownPath).
    DocumentManager(
        AppSplitter *splitter, QTextDocument *document, int slot, QObject *parent = nullptr);
    ~DocumentManager() override;

    FileInfo *record() const { return m_record.get(); }
    QTextDocument *textDocument() const { return document; }
    // The document's text, shown or not.
    QString text() const;
    // A new document nobody has typed in: what Open may fill.
    bool isUntouched() const;
    // The name the title bar and the tab show: the file's, or "Untitled".
    QString name() const;
    // Tells the title anew: the editor now shows this document.
    void showTitle();

    // An empty document without a file in place of this one, whatever it
    // held: Close of the last document, once its unsaved work is settled.
    void clear();
    // Opens the file at `path` as Open does once its dialog has chosen it:
    // reads it, shows its text and preview, and titles it unmodified. A file
    // that cannot be read gives the file error notice and false.
    bool openPath(const QString &path);
    void save();
    void saveAs();
    // The whole document as the preview shows it, into a file of `format`
    // or on paper; the status band tells the progress.
    void exportAs(PageExporter::Format format);
    // Exports typeset math from now on, or not.
    void setMath(bool on) { math = on; }
    void exportHtml() { exportAs(PageExporter::Format::Html); }
    void exportPdf() { exportAs(PageExporter::Format::Pdf); }
    void print();
    // The document, or the blocks the editor's selection touches, onto the
    // clipboard.
    void copyAs(PageExporter::Copy kind);

    // Exit, Close and a session logout: asks about unsaved work and saves it
    // on Yes; a document left without saving keeps no recovery file.
    Leaving settleBeforeLeaving();
    // The answer a session logout gets: true lets it go on. `mayAsk` is
    // false when the session allows no question.
    bool settleForLogout(bool mayAsk);
    // The program ends at once: the unsaved text is kept for the next start.
    void keepUnsavedNow();
    // Asks about unsaved text of earlier runs, with `documentPath` only that
    // document's, until one is to come back: its recovery file, else empty.
    static QString askRecovery(const QString &documentPath);
    // The kept text of `file` comes back as this document, unsaved; false
    // when it does not.
    bool restore(const QString &file);

    // A key changed the text: the title follows.
    void retitle();

signals:
    // The folder relative links and pictures resolve against moved.
    void documentFolderChangedSignal();
    // The document was read from or written to the file at `path`.
    void fileUsedSignal(const QString &path);
    // Its name or its modified mark changed.
    void nameChangedSignal();
    // The title: the file's path (empty for a new document) and whether the
    // text is saved there.
    void titleSignal(const QString &path, bool saved);
    // A note about the document for the status band, shown for a while.
    void noteSignal(const QString &note);
    // A note about what the document held before leaves with it.
    void endNoteSignal();
    // What an export or a print is doing; empty once it is over.
    void progressSignal(const QString &text);

private:
    enum class SaveKind
    {
        SaveMarkdown,
        SaveAsIs
    };

    bool loadFile(const QString &path, QString *text, QByteArray *bytes, TextFormat *format);
    // Takes `text`, read in `format`, as the document's: the editor shows it
    // (keeping the caret and the view where they are when `keepPlace`, for
    // the same document read again) and it counts as `modified` or not.
    void takeText(const QString &text, const TextFormat &format, bool keepPlace, bool modified);
    bool saveFile(QString path, SaveKind kind);
    bool saveCurrent();
    bool writeDocument(const QString &path);
    bool setDocumentFile(const QString &path);
    void fileChangedOnDisk();
    void modificationChanged(bool modified);
    bool noteExportUnderWay();
    PageExporter::Source exportSource() const;
    QString askExportPath(PageExporter::Format format) const;
    bool isUnsaved() const;
    bool askToOverwriteChangedFile();
    bool askToSaveAsUtf8();
    int askToSaveCurrent();
    bool saveNewDocument();
    bool titleShowsSaved(bool saved);
    void setTitle(bool saved);
    bool isShown() const;
    void offerInterruptedSaveCopy(const QString &path);

    AppSplitter *splitter;
    QTextDocument *document;
    std::unique_ptr<FileInfo> m_record;
    DocumentWatcher *watcher;
    RecoveryKeeper *recovery;
    PageExporter *exporter;
    bool math = false;
};

#endif // DOCUMENTMANAGER_H
