#ifndef APPPROXY_H
#define APPPROXY_H

#include "document/markdownengine.h"

#include <QObject>
#include <memory>

class AppDockBar;
class AppSplitter;
class DocumentWatcher;
class FileInfo;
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
    // A termination signal: unsaved text is kept, then the program ends.
    void terminateSlots();
    void commitDataSlots(QSessionManager &manager);

private:
    enum class Leaving
    {
        Leave,
        Stay,
        Unanswered
    };

    void updateBrowserHtml();
    bool loadFile(QString path);
    bool saveFile(QString path, SaveKind kind);
    bool writeDocument(const QString &path);
    bool replaceDocument(const QString &path);
    void fileChangedOnDisk();
    void modificationChanged(bool modified);
    bool isUnsaved() const;
    Leaving settleBeforeLeaving();
    bool askToOverwriteChangedFile();
    void restore(const QString &file);
    void showNote(const QString &note);
    int askToSaveCurrent();
    bool settleBeforeReplacing();
    bool saveNewDocument();
    bool titleShowsSaved(bool saved);

    // The engine comes first so that V8 and marked are ready before anything
    // else is set up.
    MarkDownEngine engine;
    AppDockBar *dockBar;
    AppSplitter *splitter;
    QStatusBar *statusBar;
    std::unique_ptr<FileInfo> m_fileInfo;
    DocumentWatcher *watcher;
    RecoveryKeeper *recovery;
};

#endif // APPPROXY_H
