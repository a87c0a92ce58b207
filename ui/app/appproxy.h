#ifndef APPPROXY_H
#define APPPROXY_H

#include <QObject>

class AppDockBar;
class AppSplitter;
class AppStatusBar;
class DocumentManager;
class FileInfo;
class QSessionManager;

// The controller: the commands of the menu, the title bar and the session
// arrive here. The document's file life goes to the document manager; the
// editor's text goes to the preview.
class AppProxy : public QObject
{
    Q_OBJECT

public:
    AppProxy(AppDockBar *dockBar, AppSplitter *splitter, AppStatusBar *statusBar);
    ~AppProxy() override;

    FileInfo *fileInfo() const;
    DocumentManager *documentManager() const { return manager; }
    // Blocks until the preview shows the current text.
    void waitForPreview();
    // The page of the last conversion, as the preview shows it.
    QString htmlPage() const;

    // Opens `path` as Open does once its dialog has chosen it; false (after
    // the notice) when it cannot be read.
    bool openPath(const QString &path);

    // The answer a session logout gets: true lets it go on. `mayAsk` is
    // false when the session allows no question.
    bool settleForLogout(bool mayAsk);

    // What a start does once the window shows: opens `file` (empty for
    // none), offers unsaved text of earlier runs, and without a file, when
    // nothing was restored, brings back the documents of the last exit.
    void start(const QString &file);
    void restoreSession();

signals:
    void exitSignals(bool);

public slots:
    void openFileSlots();
    void newFileSlots();
    void saveHtmlSlots();
    void saveAsSlots();
    void saveMarkdownSlots();
    void exportPdfSlots();
    void printSlots();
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

private:
    void requestPreview();
    void keepSession();

    AppSplitter *splitter;
    AppStatusBar *statusBar;
    DocumentManager *manager;
};

#endif // APPPROXY_H
