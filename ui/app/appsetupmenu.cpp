/*
 * Builds the command menu in three passes: the constructor creates the actions and submenus,
 * places them in display order, then forwards their triggered signals as signals of the menu. The
 * show methods set ticks and language entries from outside. They use setChecked(), which does not
 * emit triggered, so showing a state never sends it back as a command. The Pandoc submenu is
 * adjusted again each time it opens.
 */
#include "ui/app/appsetupmenu.h"

#include "ui/app/appformatmenu.h"
#include "ui/export/pandocconverter.h"

#include <QAction>
#include <QActionGroup>

AppSetupMenu::AppSetupMenu(QWidget *parent)
    : QMenu(parent)
{
    // Equal minimum and maximum fix the width, whatever the length of the translated texts.
    setMinimumWidth(400);
    setMaximumWidth(400);

    // Shortcut strings are translated too, so a translation may change a key.
    editViewAction = createAction(QObject::tr("Editor View"), QObject::tr("Ctrl+Alt+E"));
    previewAction = createAction(QObject::tr("Preview View"), QObject::tr("Ctrl+Alt+P"));
    doubleViewAction = createAction(QObject::tr("Double View"), QObject::tr("Ctrl+Alt+D"));
    newAction = createAction(QObject::tr("New"), QObject::tr("Ctrl+N"));
    openAction = createAction(QObject::tr("Open"), QObject::tr("Ctrl+O"));
    closeAction = createAction(QObject::tr("Close"), QObject::tr("Ctrl+W"));
    // Without a second argument createAction() sets no shortcut.
    reopenAction = createAction(QObject::tr("Reopen Documents at Start"));
    // Being checkable, the action flips before it emits triggered, so reopenSignal carries the new
    // state.
    reopenAction->setCheckable(true);
    saveAction = createAction(QObject::tr("Save"), QObject::tr("Ctrl+S"));
    saveAsAction = createAction(QObject::tr("Save As"), QObject::tr("Ctrl+Shift+S"));
    saveHtmlAction = createAction(QObject::tr("Save To Html"), QObject::tr("Ctrl+H"));
    aboutAction = createAction(QObject::tr("About"));
    exitAction = createAction(QObject::tr("Exit"), QObject::tr("Ctrl+Q"));
    // The key it always had stays.
    exitAction->setShortcuts({exitAction->shortcut(),
        QKeySequence(QObject::tr("Ctrl+Alt+X"), QKeySequence::NativeText)});
    exportPdfAction = createAction(QObject::tr("Export To Pdf"), QObject::tr("Ctrl+Shift+E"));
    printAction = createAction(QObject::tr("Print"), QObject::tr("Ctrl+P"));
    spellCheckAction = createAction(QObject::tr("Check Spelling"));
    spellCheckAction->setCheckable(true);
    languageMenu = new QMenu(QObject::tr("Spelling Language"), this);
    languageMenu->setObjectName(QStringLiteral("app_setup_menu_name_language_menu"));
    // A QActionGroup is exclusive by default: picking one dictionary unticks the former. Its one
    // triggered signal also covers the entries showSpelling() adds later.
    languageGroup = new QActionGroup(this);
    findAction = createAction(QObject::tr("Find and Replace"), QObject::tr("Ctrl+F"));
    outlineAction = createAction(QObject::tr("Outline"), QObject::tr("Ctrl+Shift+O"));
    zoomInAction = createAction(QObject::tr("Zoom In"), QObject::tr("Ctrl+="));
    // Ctrl++ as well: on most keyboards "+" is Shift with "=".
    zoomInAction->setShortcuts(
        {zoomInAction->shortcut(), QKeySequence(QObject::tr("Ctrl++"), QKeySequence::NativeText)});
    zoomOutAction = createAction(QObject::tr("Zoom Out"), QObject::tr("Ctrl+-"));
    zoomResetAction = createAction(QObject::tr("Actual Size"), QObject::tr("Ctrl+0"));
    shortcutsAction = createAction(QObject::tr("Keyboard Shortcuts"), QObject::tr("F1"));
    // As wide as the menu, with the menu's looks from the application sheet.
    m_recentMenu = new QMenu(QObject::tr("Recent Files"), this);
    m_recentMenu->setObjectName(QStringLiteral("app_setup_menu_recent_menu"));
    m_recentMenu->setMinimumWidth(400);
    m_recentMenu->setMaximumWidth(400);
    // Has to run before the placing below: it sets exportOdtAction, pandocMenu and copyMenu, which
    // have no value until then.
    createExportEntries();
    m_formatMenu = new AppFormatMenu(this);
    mathAction = createAction(QObject::tr("Math"), QObject::tr("Ctrl+Shift+M"));
    mathAction->setCheckable(true);
    // Bound to triggered, not toggled, so showMath() can move the tick without emitting
    // mathSignal.
    connect(mathAction, &QAction::triggered, this, &AppSetupMenu::mathSignal);

    // The order of the calls from here on is the order on screen. An entry created above but not
    // added here would not appear in the menu.
    addAction(doubleViewAction);
    addAction(editViewAction);
    addAction(previewAction);
    addSeparator();
    addAction(newAction);
    addAction(openAction);
    addAction(saveAction);
    addAction(saveAsAction);
    addAction(saveHtmlAction);
    addAction(exportPdfAction);
    addAction(printAction);
    addAction(exportOdtAction);
    addMenu(pandocMenu);
    addMenu(copyMenu);
    addMenu(m_recentMenu);
    addAction(closeAction);
    addAction(reopenAction);
    addSeparator();
    addAction(findAction);
    addAction(outlineAction);
    addMenu(m_formatMenu);
    addSeparator();
    addAction(spellCheckAction);
    addMenu(languageMenu);
    addSeparator();
    addAction(mathAction);
    addSeparator();
    addAction(zoomInAction);
    addAction(zoomOutAction);
    addAction(zoomResetAction);
    addSeparator();
    addAction(shortcutsAction);
    addAction(aboutAction);
    addSeparator();
    addAction(exitAction);

    // Signals without a parameter simply drop the checked flag of triggered; reopenSignal and
    // spellCheckSignal take it as their `enabled`.
    connect(previewAction, &QAction::triggered, this, &AppSetupMenu::previewSignal);
    connect(editViewAction, &QAction::triggered, this, &AppSetupMenu::editViewSignal);
    connect(doubleViewAction, &QAction::triggered, this, &AppSetupMenu::doubleViewSignal);
    connect(openAction, &QAction::triggered, this, &AppSetupMenu::openFileSignal);
    connect(newAction, &QAction::triggered, this, &AppSetupMenu::newFileSignal);
    connect(closeAction, &QAction::triggered, this, &AppSetupMenu::closeFileSignal);
    connect(reopenAction, &QAction::triggered, this, &AppSetupMenu::reopenSignal);
    connect(saveAction, &QAction::triggered, this, &AppSetupMenu::saveMarkdownSignal);
    connect(saveAsAction, &QAction::triggered, this, &AppSetupMenu::saveAsSignal);
    connect(saveHtmlAction, &QAction::triggered, this, &AppSetupMenu::saveHtmlSignal);
    connect(aboutAction, &QAction::triggered, this, &AppSetupMenu::aboutSignal);
    connect(exitAction, &QAction::triggered, this, &AppSetupMenu::exitSignal);
    connect(findAction, &QAction::triggered, this, &AppSetupMenu::findSignal);
    connect(outlineAction, &QAction::triggered, this, &AppSetupMenu::outlineSignal);
    connect(zoomInAction, &QAction::triggered, this, &AppSetupMenu::zoomInSignal);
    connect(zoomOutAction, &QAction::triggered, this, &AppSetupMenu::zoomOutSignal);
    connect(zoomResetAction, &QAction::triggered, this, &AppSetupMenu::zoomResetSignal);
    connect(shortcutsAction, &QAction::triggered, this, &AppSetupMenu::shortcutsSignal);
    connect(exportPdfAction, &QAction::triggered, this, &AppSetupMenu::exportPdfSignal);
    connect(printAction, &QAction::triggered, this, &AppSetupMenu::printSignal);
    connect(spellCheckAction, &QAction::triggered, this, &AppSetupMenu::spellCheckSignal);
    // Connected once to the group rather than to each entry, since the entries are replaced on
    // every showSpelling(). The signal carries the code stored as the entry's data, not the name
    // the user sees.
    connect(languageGroup, &QActionGroup::triggered, this,
        [this](QAction *language) { emit spellLanguageSignal(language->data().toString()); });
}

void AppSetupMenu::showMath(bool on)
{
    mathAction->setChecked(on);
}

// Rebuilds the language submenu from scratch. QMap iterates by key, so the entries stand sorted by
// name. With "English" mapped to "en_US" and `language` "en_US", the English entry is ticked; a
// code that matches no dictionary leaves all of them unticked.
void AppSetupMenu::showSpelling(
    const QMap<QString, QString> &languages, const QString &language, bool enabled)
{
    spellCheckAction->setChecked(enabled);
    // Deletes the old entries, which the submenu owns; a deleted action also leaves languageGroup,
    // so the group does not pile up stale choices.
    languageMenu->clear();
    for (auto entry = languages.constBegin(); entry != languages.constEnd(); ++entry) {
        QAction *choice = languageMenu->addAction(entry.key());
        choice->setData(entry.value());
        choice->setCheckable(true);
        choice->setChecked(entry.value() == language);
        // Without joining the group a click would tick the entry but never reach
        // spellLanguageSignal.
        languageGroup->addAction(choice);
    }
    // Without dictionaries the submenu is greyed out instead of opening empty.
    languageMenu->setEnabled(!languages.isEmpty());
}

// Creates the ODT action and the Pandoc and copy submenus, but does not place them: the
// constructor does that, so their position is decided in one list with the others.
void AppSetupMenu::createExportEntries()
{
    exportOdtAction = createAction(QObject::tr("Export To Odt"), QObject::tr("Ctrl+Alt+O"));
    connect(exportOdtAction, &QAction::triggered, this, &AppSetupMenu::exportOdtSignal);
    // As wide as the menu, with the menu's looks from the application sheet.
    pandocMenu = new QMenu(QObject::tr("Export via Pandoc"), this);
    pandocMenu->setObjectName(QStringLiteral("app_setup_menu_pandoc_menu"));
    pandocMenu->setMinimumWidth(400);
    pandocMenu->setMaximumWidth(400);
    // Each entry's lambda captures its own `format` by value, so it stays right after the loop has
    // ended. A further format needs only to be added to this list.
    for (const auto format : {PageExporter::Format::Docx, PageExporter::Format::Epub,
             PageExporter::Format::Latex, PageExporter::Format::Rst}) {
        QAction *entry = pandocMenu->addAction(PageExporter::formatName(format));
        connect(entry, &QAction::triggered, this,
            [this, format] { emit exportWithPandocSignal(format); });
    }
    pandocMissingAction
        = pandocMenu->addAction(QObject::tr("Needs pandoc: sudo apt install pandoc"));
    // A hint to read, not a command: disabled, it cannot be triggered. showPandocEntries() tells
    // it from the formats by its pointer.
    pandocMissingAction->setEnabled(false);
    // aboutToShow comes before the submenu is on screen, so the visibility is settled by the time
    // the user sees it.
    connect(pandocMenu, &QMenu::aboutToShow, this, &AppSetupMenu::showPandocEntries);
    // One entry for both copies: the menu fits below its button on a
    // screen 1080 pixels high.
    copyMenu = new QMenu(QObject::tr("Copy As"), this);
    copyMenu->setObjectName(QStringLiteral("app_setup_menu_copy_menu"));
    copyMenu->setMinimumWidth(400);
    copyMenu->setMaximumWidth(400);
    // createAction() makes the setup menu the parent, not copyMenu; the addAction() call below is
    // what puts the entry into the submenu.
    copyHtmlAction = createAction(QObject::tr("Copy as HTML"), QObject::tr("Ctrl+Alt+H"));
    copyMenu->addAction(copyHtmlAction);
    connect(copyHtmlAction, &QAction::triggered, this,
        [this] { emit copyAsSignal(PageExporter::Copy::Html); });
    copyRichTextAction = createAction(QObject::tr("Copy as Rich Text"), QObject::tr("Ctrl+Alt+R"));
    copyMenu->addAction(copyRichTextAction);
    connect(copyRichTextAction, &QAction::triggered, this,
        [this] { emit copyAsSignal(PageExporter::Copy::RichText); });
}

// pandoc may be installed or removed while the editor runs: looked up as
// the entries show.
void AppSetupMenu::showPandocEntries()
{
    // Asked once, so that all entries follow the same answer.
    const bool installed = PandocConverter::isInstalled();
    // Shows either the formats or the hint. Installed: a format gives true != false, shown; the
    // hint gives true != true, hidden. Not installed: a format gives false != false, hidden; the
    // hint gives false != true, shown.
    for (QAction *entry : pandocMenu->actions())
        entry->setVisible(installed != (entry == pandocMissingAction));
}

// Only moves the tick; reopenSignal is not emitted, as it hangs on triggered.
void AppSetupMenu::showReopen(bool enabled)
{
    reopenAction->setChecked(enabled);
}

// The menu owns the action, which lives as long as the menu does. The key is parsed as native text
// because it arrives translated and may use localized modifier names.
QAction *AppSetupMenu::createAction(const QString &text, const QString &shortcut)
{
    auto *action = new QAction(text, this);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    return action;
}

// Tells listeners that the menu is being shown, so they can bring its entries up to date.
void AppSetupMenu::showEvent(QShowEvent *)
{
    emit setupMenuShowSignal();
}
