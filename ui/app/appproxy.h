#ifndef APPPROXY_H
#define APPPROXY_H

#include <QObject>

class AppSplitter;
class DocumentManager;
class DocumentTabs;
class FileInfo;
class QSessionManager;
class QTabBar;

// The controller: the commands of the menu, the title bar and the session
// arrive here. The open documents' file life goes to their tabs and the
// current document's manager; the preview follows the editor by itself.
class AppProxy : public QObject
{
    Q_OBJECT

public:
    AppProxy(QTabBar *tabBar, AppSplitter *splitter);
    ~AppProxy() override;

    // The current document's.
    FileInfo *fileInfo() const;
    DocumentManager *documentManager() const;
    DocumentTabs *documentTabs() const { return tabs; }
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

    // What a start does once the window shows: opens `files`, each in a
    // tab, offers unsaved text of earlier runs (of those files only, when
    // there are any), and without a file, when nothing was restored, brings
    // back the documents of the last exit.
    void start(const QStringList &files);
    void restoreSession();

signals:
    void exitSignals(bool);
    // A note for the status band.
    void noteSignal(const QString &note);

public slots:
    void openFileSlots();
    void newFileSlots();
    void closeFileSlots();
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
    void keepSession();

    AppSplitter *splitter;
    DocumentTabs *tabs;
};

#endif // APPPROXY_H
