#ifndef DOCUMENTMANAGER_H
#define DOCUMENTMANAGER_H

#include "ui/export/pageexporter.h"

#include <QObject>
#include <memory>

class AppDockBar;
class AppSplitter;
class AppStatusBar;
class DocumentWatcher;
class FileInfo;
class RecoveryKeeper;

// The document's life as a file: open, save, save as, export, drop, the
// watch on its file, the recovery of unsaved text, and every question about
// unsaved work. It reaches the editor through the splitter, and names the
// document in the title bar.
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

    DocumentManager(AppDockBar *dockBar, AppSplitter *splitter, AppStatusBar *statusBar,
        QObject *parent = nullptr);
    ~DocumentManager() override;

    FileInfo *record() const { return m_record.get(); }

    void open();
    // An empty document without a file in place of this one, once unsaved
    // work is settled: New and Close.
    void newDocument();
    // Opens the file at `path` as Open does once its dialog has chosen it:
    // reads it, shows its text and preview, and titles it unmodified. A file
    // that cannot be read gives the file error notice and false.
    bool openPath(const QString &path);
    void drop(const QString &path);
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

    // Exit and a session logout: asks about unsaved work and saves it on Yes.
    Leaving settleBeforeLeaving();
    // The answer a session logout gets: true lets it go on. `mayAsk` is
    // false when the session allows no question.
    bool settleForLogout(bool mayAsk);
    // The program ends at once: the unsaved text is kept for the next start.
    void keepUnsavedNow();
    // Unsaved text of earlier runs; with `documentPath` only that document's.
    void offerRecovery(const QString &documentPath);

    // A key changed the text: the title follows.
    void textChanged();

signals:
    // The folder relative links and pictures resolve against moved.
    void documentFolderChangedSignal();
    // The document was read from or written to the file at `path`.
    void fileUsedSignal(const QString &path);

private:
    enum class SaveKind
    {
        SaveMarkdown,
        SaveAsIs
    };

    bool loadFile(const QString &path, QString *text);
    bool saveFile(QString path, SaveKind kind);
    bool saveCurrent();
    bool writeDocument(const QString &path);
    bool setDocumentFile(const QString &path);
    void fileChangedOnDisk();
    void modificationChanged(bool modified);
    bool noteExportUnderWay() const;
    PageExporter::Source exportSource() const;
    QString askExportPath(PageExporter::Format format) const;
    bool isUnsaved() const;
    bool askToOverwriteChangedFile();
    bool askToSaveAsUtf8();
    int askToSaveCurrent();
    bool settleBeforeReplacing();
    bool saveNewDocument();
    bool titleShowsSaved(bool saved);
    void restore(const QString &file);
    void offerInterruptedSaveCopy(const QString &path);

    AppDockBar *dockBar;
    AppSplitter *splitter;
    AppStatusBar *statusBar;
    std::unique_ptr<FileInfo> m_record;
    DocumentWatcher *watcher;
    RecoveryKeeper *recovery;
    PageExporter *exporter;
    bool math = false;
};

#endif // DOCUMENTMANAGER_H
