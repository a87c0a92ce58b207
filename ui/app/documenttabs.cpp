/*
 * Keeps a list of open documents and lets a single editor and preview serve them all. Each entry
 * pairs a document with the manager of its file and holds the caret, scroll position and preview
 * page stored when another document takes over. A change of tab goes through switchTo, which
 * stores the outgoing place, and then show, which puts the chosen document into the editor;
 * opening, closing, recovery and leaving build on these two. Entry i of the list and tab i of the
 * bar must be the same document, so both change together, with the bar's signals blocked.
 */
#include "ui/app/documenttabs.h"

#include "document/fileinfo.h"
#include "document/filewriter.h"
#include "ui/app/appsplitter.h"
#include "ui/editor/bppmarkdown.h"

#include <QFile>
#include <QFileInfo>
#include <QPlainTextDocumentLayout>
#include <QScrollBar>
#include <QTabBar>
#include <QTextDocument>
#include <algorithm>

DocumentTabs::DocumentTabs(QTabBar *bar, AppSplitter *splitter, QObject *parent)
    : QObject(parent)
    , bar(bar)
    , splitter(splitter)
{
    bar->setDocumentMode(true);
    bar->setTabsClosable(true);
    bar->setExpanding(false);
    bar->setElideMode(Qt::ElideMiddle);
    bar->setUsesScrollButtons(true);
    bar->setFocusPolicy(Qt::NoFocus);
    bar->hide();
    // The editor's own document is the first one. The documents belong to
    // the editor, which may hold any of them until it goes; taken from its
    // text control, the first is not deleted when another is shown.
    QTextDocument *first = splitter->markdownEditor()->document();
    first->setParent(splitter->markdownEditor());
    addTab(first);
    connect(bar, &QTabBar::currentChanged, this, &DocumentTabs::switchTo);
    connect(bar, &QTabBar::tabCloseRequested, this, &DocumentTabs::close);
}

// The managers are children of this object, so QObject's destructor deletes them.
DocumentTabs::~DocumentTabs() = default;

// Appends the entry without making it current; the caller switches to it. The slot is chosen
// before the append, so the new entry's default slot 0 does not count as taken.
int DocumentTabs::addTab(QTextDocument *document)
{
    Tab tab;
    tab.document = document;
    tab.slot = freeSlot();
    tab.manager = new DocumentManager(splitter, document, tab.slot, this);
    tab.manager->setMath(math);
    tab.caret = QTextCursor(document);
    // The lambdas capture the manager and not an index, because indexes shift when an earlier tab
    // is removed.
    DocumentManager *manager = tab.manager;
    connect(manager, &DocumentManager::fileUsedSignal, this, &DocumentTabs::fileUsedSignal);
    connect(manager, &DocumentManager::nameChangedSignal, this,
        [this, manager] { updateLabel(indexOf(manager)); });
    connect(manager, &DocumentManager::documentFolderChangedSignal, this, [this, manager] {
        if (manager == current())
            emit documentFolderChangedSignal();
    });
    connect(manager, &DocumentManager::titleSignal, this,
        [this, manager](const QString &path, bool saved) {
            if (manager == current())
                emit titleSignal(path, saved);
        });
    connect(manager, &DocumentManager::noteSignal, this, &DocumentTabs::noteSignal);
    connect(manager, &DocumentManager::endNoteSignal, this, &DocumentTabs::endNoteSignal);
    connect(manager, &DocumentManager::progressSignal, this, &DocumentTabs::progressSignal);
    tabs.append(tab);
    const QSignalBlocker quiet(bar);
    bar->addTab(manager->name());
    updateLabel(tabs.size() - 1);
    bar->setVisible(tabs.size() > 1);
    return tabs.size() - 1;
}

// Finds the lowest unused number: with slots 0 and 2 taken it gives 1. The loop ends because the
// tabs take only finitely many slots.
int DocumentTabs::freeSlot() const
{
    for (int slot = 0;; ++slot) {
        const bool taken = std::any_of(
            tabs.cbegin(), tabs.cend(), [slot](const Tab &tab) { return tab.slot == slot; });
        if (!taken)
            return slot;
    }
}

int DocumentTabs::indexOf(const DocumentManager *manager) const
{
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs.at(i).manager == manager)
            return i;
    }
    return -1;
}

// Compares absolute paths with links resolved on both sides, so a file reached through a link
// finds the tab that already holds it. Documents without a file are skipped.
int DocumentTabs::indexOfFile(const QString &path) const
{
    const QString wanted = FileWriter::resolveLinks(QFileInfo(path).absoluteFilePath());
    for (int i = 0; i < tabs.size(); ++i) {
        const QString held = tabs.at(i).manager->record()->markdownPath();
        if (!held.isEmpty()
            && FileWriter::resolveLinks(QFileInfo(held).absoluteFilePath()) == wanted)
            return i;
    }
    return -1;
}

// An index out of range is ignored: indexOf gives -1 for a manager that remove has already taken
// from the list.
void DocumentTabs::updateLabel(int index)
{
    if (index < 0 || index >= tabs.size())
        return;
    const DocumentManager *manager = tabs.at(index).manager;
    const QString name = manager->name();
    bar->setTabText(index, tabs.at(index).document->isModified() ? QLatin1Char('*') + name : name);
    const QString path = manager->record()->markdownPath();
    bar->setTabToolTip(index, path.isEmpty() ? name : QFileInfo(path).absoluteFilePath());
}

bool DocumentTabs::openPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    const int held = indexOfFile(path);
    if (held >= 0) {
        // As a file read anew: a note about an earlier moment ends.
        emit endNoteSignal();
        switchTo(held);
        return true;
    }
    if (current()->isUntouched())
        return current()->openPath(path);
    // Stays valid after newTab and the removal below, since new tabs go at the end and shift no
    // earlier index.
    const int before = currentIndex;
    newTab();
    if (current()->openPath(path))
        return true;
    // Unreadable: the notice was shown; the new tab goes again.
    remove(currentIndex);
    switchTo(before);
    return false;
}

void DocumentTabs::newTab()
{
    auto *document = new QTextDocument(splitter->markdownEditor());
    // A plain text edit needs this layout; a new QTextDocument would otherwise get the rich text
    // one.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    switchTo(addTab(document));
}

void DocumentTabs::keepPlace()
{
    Tab &shown = tabs[currentIndex];
    BppMarkDown *editor = splitter->markdownEditor();
    shown.caret = editor->textCursor();
    shown.scroll = editor->verticalScrollBar()->value();
    shown.page = splitter->keepPreview();
}

int DocumentTabs::caretOf(int index) const
{
    if (index == currentIndex)
        return splitter->markdownEditor()->textCursor().position();
    // Qt moves a stored cursor along with edits to its document, so this position holds even if
    // the text changed while hidden.
    return tabs.at(index).caret.position();
}

void DocumentTabs::switchTo(int index)
{
    if (index < 0 || index >= tabs.size())
        return;
    // The place is stored only while the editor really holds the current entry's document;
    // otherwise another document's caret would be stored in this entry.
    if (index != currentIndex
        && splitter->markdownEditor()->document() == tabs.at(currentIndex).document)
        keepPlace();
    show(index);
}

void DocumentTabs::show(int index)
{
    // The index alone is not enough: when tab 1 of three is removed, the former tab 2 becomes tab
    // 1, so the index is unchanged while the document differs.
    const bool changed = index != currentIndex
        || splitter->markdownEditor()->document() != tabs.at(index).document;
    currentIndex = index;
    {
        const QSignalBlocker quiet(bar);
        bar->setCurrentIndex(index);
    }
    if (!changed)
        return;
    Tab &tab = tabs[index];
    BppMarkDown *editor = splitter->markdownEditor();
    // The caret first: the preview follows it to the same place.
    splitter->showDocument(
        tab.document, tab.manager->record()->markdownPath(), std::move(tab.page));
    // The caret goes before the scroll value, because setting it can scroll the view to make it
    // visible.
    editor->setTextCursor(tab.caret);
    editor->verticalScrollBar()->setValue(tab.scroll);
    tab.manager->showTitle();
    emit currentChangedSignal();
}

void DocumentTabs::showNext()
{
    if (tabs.size() > 1)
        switchTo((currentIndex + 1) % tabs.size());
}

void DocumentTabs::showPrevious()
{
    // Adding the size keeps the remainder from going negative: from tab 0 of three, (0 + 3 - 1) %
    // 3 gives 2.
    if (tabs.size() > 1)
        switchTo((currentIndex + tabs.size() - 1) % tabs.size());
}

void DocumentTabs::close(int index)
{
    if (index < 0 || index >= tabs.size())
        return;
    // The question names the document; it is shown while it is asked.
    switchTo(index);
    // Both Stay and Unanswered keep the tab open.
    if (current()->settleBeforeLeaving() != DocumentManager::Leaving::Leave)
        return;
    if (tabs.size() == 1)
        current()->clear();
    else
        remove(index);
}

// Needs at least two tabs, since show must have a neighbour to turn to. Removing the last of three
// leaves currentIndex at 2, which qMin lowers to 1.
void DocumentTabs::remove(int index)
{
    const Tab gone = tabs.takeAt(index);
    {
        const QSignalBlocker quiet(bar);
        bar->removeTab(index);
    }
    bar->setVisible(tabs.size() > 1);
    if (index < currentIndex)
        --currentIndex;
    currentIndex = qMin(currentIndex, tabs.size() - 1);
    // The neighbour shows before the document goes: the editor never holds
    // a deleted document.
    show(currentIndex);
    // The manager goes first, as it holds a pointer to the document.
    delete gone.manager;
    delete gone.document;
}

DocumentManager::Leaving DocumentTabs::settleBeforeLeaving()
{
    const int before = currentIndex;
    for (int i = 0; i < tabs.size(); ++i) {
        DocumentManager *manager = tabs.at(i).manager;
        // Only the documents with something to ask about are shown.
        if (manager->textDocument()->isModified())
            switchTo(i);
        // Unmodified documents are settled too, just without being shown. An answer other than
        // Leave ends the loop with the asked document still in view; the earlier tab returns only
        // when all agree.
        const DocumentManager::Leaving answer = manager->settleBeforeLeaving();
        if (answer != DocumentManager::Leaving::Leave)
            return answer;
    }
    switchTo(before);
    return DocumentManager::Leaving::Leave;
}

bool DocumentTabs::settleForLogout(bool mayAsk)
{
    if (mayAsk)
        return settleBeforeLeaving() == DocumentManager::Leaving::Leave;
    keepUnsavedNow();
    return true;
}

void DocumentTabs::keepUnsavedNow()
{
    for (const Tab &tab : qAsConst(tabs))
        tab.manager->keepUnsavedNow();
}

void DocumentTabs::offerRecovery(const QString &documentPath)
{
    for (;;) {
        const QString file = DocumentManager::askRecovery(documentPath);
        if (file.isEmpty())
            return;
        // True when the current document is in use, so the text needs a tab of its own; that tab
        // is removed again if the restore fails.
        const bool fresh = !current()->isUntouched();
        if (fresh)
            newTab();
        if (current()->restore(file))
            continue;
        if (fresh)
            remove(currentIndex);
        // A file still there was declined for now; the rest wait with it.
        if (QFile::exists(file))
            return;
    }
}

void DocumentTabs::setMath(bool on)
{
    // Remembered as well as passed on, so that addTab can give it to managers created later.
    math = on;
    for (const Tab &tab : qAsConst(tabs))
        tab.manager->setMath(on);
}
