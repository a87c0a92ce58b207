#ifndef DOCUMENTTABS_H
#define DOCUMENTTABS_H

#include "ui/app/documentmanager.h"
#include "ui/preview/apppreview.h"

#include <QObject>
#include <QTextCursor>
#include <QVector>

class AppSplitter;
class QTabBar;

// The open documents, one tab each. The editor and the preview show the
// current one; each keeps its own text, file, undo history, recovery file
// and caret. The tab bar shows only while more than one is open, so that a
// single document looks as it always did. The title is the current
// document's; the notes of every document are told.
class DocumentTabs : public QObject
{
    Q_OBJECT

public:
    DocumentTabs(QTabBar *bar, AppSplitter *splitter, QObject *parent = nullptr);
    ~DocumentTabs() override;

    DocumentManager *current() const { return tabs.at(currentIndex).manager; }
    int count() const { return tabs.size(); }
    int currentTab() const { return currentIndex; }
    DocumentManager *at(int index) const { return tabs.at(index).manager; }
    // Where the caret of the document in tab `index` stands.
    int caretOf(int index) const;

    // Shows the file at `path`: the tab holding it, else the current tab
    // while it holds an untouched new document, else a new tab. False (after
    // the notice) when it cannot be read.
    bool openPath(const QString &path);
    // An empty new document in a tab of its own.
    void newTab();
    void switchTo(int index);
    void showNext();
    void showPrevious();
    // Close: asks about unsaved work first. The last document closed leaves
    // an empty new one, as New does.
    void close(int index);
    void closeCurrent() { close(currentIndex); }

    // Exit: asks about each document with unsaved work, showing it, until
    // one answer keeps the program open.
    DocumentManager::Leaving settleBeforeLeaving();
    // The answer a session logout gets; without a question every unsaved
    // text goes to its recovery file.
    bool settleForLogout(bool mayAsk);
    // The program ends at once: every unsaved text is kept.
    void keepUnsavedNow();
    // Unsaved text of earlier runs: each accepted one comes back in a tab.
    void offerRecovery(const QString &documentPath);

    // Typesets math in the exports from now on, or not.
    void setMath(bool on);

signals:
    // Another document became the current one.
    void currentChangedSignal();
    void fileUsedSignal(const QString &path);
    // The current document's folder changed.
    void documentFolderChangedSignal();
    // The current document's title (DocumentManager::titleSignal).
    void titleSignal(const QString &path, bool saved);
    // For the status band, from any of the documents.
    void noteSignal(const QString &note);
    void endNoteSignal();
    void progressSignal(const QString &text);

private:
    struct Tab
    {
        DocumentManager *manager = nullptr;
        QTextDocument *document = nullptr;
        // The recovery file's number; the lowest free one is taken.
        int slot = 0;
        QTextCursor caret;
        int scroll = 0;
        // Its preview's page while another document shows: switching back
        // shows it at once, and the next conversion patches what changed.
        std::shared_ptr<AppPreview::Kept> page;
    };

    int addTab(QTextDocument *document);
    int indexOf(const DocumentManager *manager) const;
    int indexOfFile(const QString &path) const;
    void remove(int index);
    void show(int index);
    void keepPlace();
    void updateLabel(int index);
    int freeSlot() const;

    QTabBar *bar;
    AppSplitter *splitter;
    QVector<Tab> tabs;
    int currentIndex = 0;
    bool math = false;
};

#endif // DOCUMENTTABS_H
