#include "ui/app/appsetupmenu.h"

#include <QAction>
#include <QActionGroup>

AppSetupMenu::AppSetupMenu(QWidget *parent)
    : QMenu(parent)
{
    setMinimumWidth(400);
    setMaximumWidth(400);

    // Shortcut strings are translated too, so a translation may change a key.
    editViewAction = createAction(QObject::tr("Editor View"), QObject::tr("Ctrl+Alt+E"));
    previewAction = createAction(QObject::tr("Preview View"), QObject::tr("Ctrl+Alt+P"));
    doubleViewAction = createAction(QObject::tr("Double View"), QObject::tr("Ctrl+Alt+D"));
    openAction = createAction(QObject::tr("Open"), QObject::tr("Ctrl+O"));
    saveAction = createAction(QObject::tr("Save"), QObject::tr("Ctrl+S"));
    saveAsAction = createAction(QObject::tr("Save As"));
    saveHtmlAction = createAction(QObject::tr("Save To Html"), QObject::tr("Ctrl+H"));
    aboutAction = createAction(QObject::tr("About"));
    exitAction = createAction(QObject::tr("Exit"), QObject::tr("Ctrl+Alt+X"));
    exportPdfAction = createAction(QObject::tr("Export To Pdf"), QObject::tr("Ctrl+Shift+E"));
    printAction = createAction(QObject::tr("Print"), QObject::tr("Ctrl+P"));
    spellCheckAction = createAction(QObject::tr("Check Spelling"));
    spellCheckAction->setCheckable(true);
    languageMenu = new QMenu(QObject::tr("Spelling Language"), this);
    languageMenu->setObjectName(QStringLiteral("app_setup_menu_name_language_menu"));
    languageGroup = new QActionGroup(this);

    addAction(doubleViewAction);
    addAction(editViewAction);
    addAction(previewAction);
    addSeparator();
    addAction(openAction);
    addAction(saveAction);
    addAction(saveAsAction);
    addAction(saveHtmlAction);
    addAction(exportPdfAction);
    addAction(printAction);
    addSeparator();
    addAction(spellCheckAction);
    addMenu(languageMenu);
    addSeparator();
    addAction(aboutAction);
    addSeparator();
    addAction(exitAction);

    connect(previewAction, &QAction::triggered, this, &AppSetupMenu::previewSlots);
    connect(editViewAction, &QAction::triggered, this, &AppSetupMenu::editViewSlots);
    connect(doubleViewAction, &QAction::triggered, this, &AppSetupMenu::doubleViewSlots);
    connect(openAction, &QAction::triggered, this, &AppSetupMenu::openFileSlots);
    connect(saveAction, &QAction::triggered, this, &AppSetupMenu::saveMarkdownSlots);
    connect(saveAsAction, &QAction::triggered, this, &AppSetupMenu::saveAsSlots);
    connect(saveHtmlAction, &QAction::triggered, this, &AppSetupMenu::saveHtmlSlots);
    connect(aboutAction, &QAction::triggered, this, &AppSetupMenu::aboutSlots);
    connect(exitAction, &QAction::triggered, this, &AppSetupMenu::exitSlots);
    connect(exportPdfAction, &QAction::triggered, this, &AppSetupMenu::exportPdfSlots);
    connect(printAction, &QAction::triggered, this, &AppSetupMenu::printSlots);
    connect(spellCheckAction, &QAction::triggered, this, &AppSetupMenu::spellCheckSlots);
    connect(languageGroup, &QActionGroup::triggered, this, &AppSetupMenu::spellLanguageSlots);
}

void AppSetupMenu::showSpelling(
    const QMap<QString, QString> &languages, const QString &language, bool enabled)
{
    spellCheckAction->setChecked(enabled);
    languageMenu->clear();
    for (auto entry = languages.constBegin(); entry != languages.constEnd(); ++entry) {
        QAction *choice = languageMenu->addAction(entry.key());
        choice->setData(entry.value());
        choice->setCheckable(true);
        choice->setChecked(entry.value() == language);
        languageGroup->addAction(choice);
    }
    languageMenu->setEnabled(!languages.isEmpty());
}

QAction *AppSetupMenu::createAction(const QString &text, const QString &shortcut)
{
    auto *action = new QAction(text, this);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    return action;
}

void AppSetupMenu::showEvent(QShowEvent *)
{
    emit setupMenuShowSignal();
}

void AppSetupMenu::openFileSlots()
{
    emit openFileSignal();
}

void AppSetupMenu::saveAsSlots()
{
    emit saveAsSignal();
}

void AppSetupMenu::saveHtmlSlots()
{
    emit saveHtmlSignal();
}

void AppSetupMenu::saveMarkdownSlots()
{
    emit saveMarkdownSignal();
}

void AppSetupMenu::previewSlots()
{
    emit previewSignal();
}

void AppSetupMenu::editViewSlots()
{
    emit editViewSignal();
}

void AppSetupMenu::doubleViewSlots()
{
    emit doubleViewSignal();
}

void AppSetupMenu::aboutSlots()
{
    emit aboutSignal();
}

void AppSetupMenu::exitSlots()
{
    emit exitSignal();
}

void AppSetupMenu::exportPdfSlots()
{
    emit exportPdfSignal();
}

void AppSetupMenu::printSlots()
{
    emit printSignal();
}

void AppSetupMenu::spellCheckSlots(bool enabled)
{
    emit spellCheckSignal(enabled);
}

void AppSetupMenu::spellLanguageSlots(QAction *language)
{
    emit spellLanguageSignal(language->data().toString());
}
