/*
 * Builds the tools on the one editor and its shared text, and lists the keyboard shortcuts on
 * request. The tools get what they work on through their constructors; their signals are left for
 * the window to connect. The shortcut list joins rows read from the live menu with fixed rows for
 * keys handled elsewhere.
 */
#include "ui/app/appwritingtools.h"

#include "document/fileinfo.h"
#include "ui/app/appformatting.h"
#include "ui/app/apppictures.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/dialogs/shortcutsdialog.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/writing/apprecentfiles.h"
#include "ui/writing/apptextcounts.h"
#include "ui/writing/appzoom.h"
#include "ui/writing/findbar.h"
#include "ui/writing/outlinepopup.h"

#include <QAction>

namespace {

// Walks the menu depth first, so a submenu's rows land where the submenu stands. It appends to
// `rows` and leaves earlier entries alone.
void addMenuRows(const QMenu *menu, ShortcutsDialog::Rows &rows)
{
    for (const QAction *action : menu->actions()) {
        if (action->menu())
            addMenuRows(action->menu(), rows);
        QStringList keys;
        for (const QKeySequence &sequence : action->shortcuts())
            keys << sequence.toString(QKeySequence::NativeText);
        // One row per action, however many keys it has: Ctrl+F and F3 give "Ctrl+F, F3". An action
        // without keys gets none, which also drops separators and plain submenu titles.
        if (!keys.isEmpty())
            rows.append({action->text(), keys.join(QStringLiteral(", "))});
    }
}

// The menu's shortcuts as the menu shows them, then the keys of the typing
// help, of the find bar and of the editor's spelling.
ShortcutsDialog::Rows shortcutRows(const QMenu *menu)
{
    ShortcutsDialog::Rows rows;
    addMenuRows(menu, rows);
    rows.append({QObject::tr("Continue a list or a quote"), QObject::tr("Enter")});
    rows.append({QObject::tr("Indent list items"), QObject::tr("Tab")});
    rows.append({QObject::tr("Outdent list items"), QObject::tr("Shift+Tab")});
    // This row and the next repeat the keys set in AppUi::addTabKeys(); a change there needs one
    // here.
    rows.append({QObject::tr("Next document"), QObject::tr("Ctrl+Tab, Ctrl+PgDown")});
    rows.append({QObject::tr("Previous document"), QObject::tr("Ctrl+Shift+Tab, Ctrl+PgUp")});
    rows.append({QObject::tr("Next match"), QObject::tr("Enter, F3")});
    rows.append({QObject::tr("Previous match"), QObject::tr("Shift+Enter, Shift+F3")});
    rows.append({QObject::tr("Close the find bar"), QObject::tr("Escape")});
    rows.append({QObject::tr("Next misspelling"), QObject::tr("F7")});
    rows.append({QObject::tr("Spelling suggestions at the caret"), QObject::tr("Menu, Shift+F10")});
    return rows;
}

} // namespace

// The formatting tool gets a function instead of a path, so each call reads the document's path as
// it is then, also after a Save As or a tab switch.
AppWritingTools::AppWritingTools(
    AppSetupMenu *menu, AppSplitter *splitter, AppProxy *controller, QObject *parent)
    : QObject(parent)
    , menu(menu)
    , m_findBar(new FindBar(splitter->markdownEditor(), splitter->sharedText()))
    , m_textCounts(new AppTextCounts(splitter->markdownEditor(), splitter->sharedText(), this))
    , m_outline(new OutlinePopup(splitter->markdownEditor(), splitter->sharedText()))
    , m_recentFiles(new AppRecentFiles(menu->recentMenu(), this))
    , m_zoom(new AppZoom(splitter->markdownEditor(), splitter->previewView(), this))
    , m_formatting(new AppFormatting(
          menu->formatMenu(), splitter->markdownEditor(),
          [controller] { return controller->fileInfo()->markdownPath(); }, this))
    , m_pictures(new AppPictures(splitter->markdownEditor(), controller->documentTabs(), this))
{ }

void AppWritingTools::showShortcuts()
{
    // Collected anew on each call, so the rows follow the menu's present actions; exec() returns
    // once the dialog is closed.
    ShortcutsDialog dialog(shortcutRows(menu));
    dialog.exec();
}
