#ifndef APPPROXY_H
#define APPPROXY_H

#include "document/backgroundconverter.h"

#include <QObject>
#include <memory>

class AppDockBar;
class AppSplitter;
class DocumentWatcher;
class FileInfo;
class PageExporter;
class QSessionManager;
class QStatusBar;
class RecoveryKeeper;
struct TextFormat;

// The controller: owns the document record and the conversion engine, turns
// the editor text into the preview page and carries out the commands.
class AppProxy : public QObject
{
    Q_OBJECT

public:
    enum class SaveKind
    {
        SaveMarkdown = 1,
        SaveHtml = 2,
        SaveAsIs = 3
    };

    AppProxy(AppDockBar *dockBar, AppSplitter *splitter, QStatusBar *statusBar);
    ~AppProxy() override;

    FileInfo *fileInfo() const { return m_fileInfo.get(); }
    // Blocks until the record's page and the preview show the current text.
    void waitForPreview();

    // Opens the file at `path` as Open does once its dialog has chosen it:
    // reads it, shows its text and preview, and titles it unmodified. A file
    // that cannot be read gives the file error notice and false.
    bool openPath(const QString &path);

    // The answer a session logout gets: true lets it go on. `mayAsk` is
    // false when the session allows no question.
    bool settleForLogout(bool mayAsk);

signals:
    void exitSignals(bool);

public slots:
    void openFileSlots();
    void saveHtmlSlots();
    void saveAsSlots();
    void saveMarkdownSlots();
    void textChangeSlots();
    void previewSlots();
    void editViewSlots();
    void doubleViewSlots();
    void aboutSlots();
    void dropMarkdownSlots(QString path);
    void exitSlots();
    // Unsaved text from an earlier run that ended without saving it.
    void offerRecoverySlots();
    // The same for a start with `documentPath` (empty for none): only that
    // document's text is offered then.
    void offerRecovery(const QString &documentPath);
    // A termination signal: unsaved text is kept, then the program ends.
    void terminateSlots();
    void commitDataSlots(QSessionManager &manager);
    void exportPdfSlots();
    void printSlots();

private:
    void requestPreview();
    void updateBrowserHtml(const BackgroundConverter::Result &result);
    void showPreviewMessage(const QString &message);
    enum class Leaving
    {
        Leave,
        Stay,
        Unanswered
    };
    bool loadFile(QString path);
    bool saveFile(QString path, SaveKind kind);
    bool writeDocument(const QString &path);
    bool setDocumentFile(const QString &path);
    void fileChangedOnDisk();
    void modificationChanged(bool modified);
    bool isUnsaved() const;
    Leaving settleBeforeLeaving();
    bool askToOverwriteChangedFile();
    bool askToSaveAsUtf8();
    void restore(const QString &file);
    void showNote(const QString &note);
    int askToSaveCurrent();
    bool settleBeforeReplacing();
    bool saveNewDocument();
    bool titleShowsSaved(bool saved);

    // Converts off the GUI thread; its V8 starts up while the window does.
    BackgroundConverter converter;
    AppDockBar *dockBar;
    AppSplitter *splitter;
    QStatusBar *statusBar;
    std::unique_ptr<FileInfo> m_fileInfo;
    // The preview's message in the status band, if it shows one.
    QString previewMessage;
    DocumentWatcher *watcher;
    RecoveryKeeper *recovery;
    PageExporter *exporter;
};

#endif // APPPROXY_H
