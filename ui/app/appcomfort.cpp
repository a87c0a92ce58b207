/*
 * Builds a block of entries in the command menu and ties them to the theme object, the editor and
 * the preview. A click arrives as an action's triggered signal and goes to a set method, which
 * applies the value and marks the matching entry. The set methods can also be called from code,
 * because setChecked() does not emit triggered and so cannot loop back. Entries in a choice group
 * are known by their position, which is cast to or from an enum value. The theme object holds the
 * theme and preview choice, while the checked actions hold the focus, typewriter and reading width
 * switches that keep() reads back.
 */
#include "ui/app/appcomfort.h"

#include "settings/appsettings.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appstatusbar.h"
#include "ui/app/filedialogs.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/focusdimmer.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMenu>
#include <QWebView>

namespace {

// Turns a stored number into an enum value and falls back to the value 0 when it is out of range.
// With a last value of 2, the number 2 is kept, while 3 and -1 both become 0. This keeps a damaged
// setting from becoming an index past the end of a menu group.
template <typename Choice> Choice choiceAt(int index, Choice last)
{
    return index >= 0 && index <= int(last) ? Choice(index) : Choice(0);
}

} // namespace

AppComfort::AppComfort(AppSetupMenu *menu, AppSplitter *splitter, QObject *parent)
    : QObject(parent)
    , splitter(splitter)
    , m_theme(new AppTheme(splitter, this))
{
    // After the three views, as a block of its own.
    QAction *before = nullptr;
    // The new block goes before the menu's first separator. With no separator, before stays null
    // and Qt appends the entries at the end instead.
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            before = action;
            break;
        }
    }
    const auto addMenu = [menu, before](const QString &text, const char *name) {
        auto *submenu = new QMenu(text, menu);
        submenu->setObjectName(QLatin1String(name));
        submenu->setMinimumWidth(menu->minimumWidth());
        menu->insertMenu(before, submenu);
        return submenu;
    };
    fullScreen = addCheckable(menu, before, QObject::tr("Full Screen"), QObject::tr("F11"));
    menu->insertSeparator(before);
    QMenu *themeMenu = addMenu(QObject::tr("Theme"), "app_comfort_theme_menu");
    // The order of these texts must follow the values of AppTheme::Choice, since an entry's index
    // is cast straight to that enum.
    themes = addChoices(
        themeMenu, {QObject::tr("Light"), QObject::tr("Dark"), QObject::tr("As the System")});
    QMenu *previewMenu = addMenu(QObject::tr("Preview Style"), "app_comfort_preview_menu");
    // The order here must follow AppTheme::Preview in the same way. The entry that maps to File is
    // handled apart below, as it needs a path before it can be applied.
    previewStyles = addChoices(previewMenu,
        {QObject::tr("As the Theme"), QObject::tr("Classic"), QObject::tr("GitHub"),
            QObject::tr("Dark"), QObject::tr("Style Sheet File...")});
    focusMode = addCheckable(menu, before, QObject::tr("Focus Mode"), QObject::tr("F8"));
    QMenu *unitMenu = addMenu(QObject::tr("Focus On"), "app_comfort_focus_menu");
    focusUnits = addChoices(unitMenu, {QObject::tr("Paragraph"), QObject::tr("Sentence")});
    typewriter = addCheckable(menu, before, QObject::tr("Typewriter Scrolling"), QObject::tr("F9"));
    readingWidthAlways = addCheckable(menu, before, QObject::tr("Reading Width in Every View"));

    connect(themes, &QActionGroup::triggered, this,
        [this](QAction *action) { setTheme(AppTheme::Choice(themes->actions().indexOf(action))); });
    connect(previewStyles, &QActionGroup::triggered, this, [this](QAction *action) {
        const auto style = AppTheme::Preview(previewStyles->actions().indexOf(action));
        if (style == AppTheme::Preview::File)
            chooseStyleSheet();
        else
            setPreviewStyle(style);
    });
    connect(focusUnits, &QActionGroup::triggered, this,
        [this](QAction *action) { setFocusSentence(focusUnits->actions().indexOf(action) == 1); });
    connect(focusMode, &QAction::triggered, this, &AppComfort::setFocusMode);
    connect(typewriter, &QAction::triggered, this, &AppComfort::setTypewriter);
    connect(readingWidthAlways, &QAction::triggered, this, &AppComfort::setReadingWidthAlways);
    // Showing or hiding the preview changes whether the editor is alone, so the reading width is
    // worked out again on those events.
    splitter->previewView()->installEventFilter(this);
    m_theme->setChoice(AppTheme::Choice::Light);
    showChoices();
}

// The action is owned by the menu. The shortcut text comes translated, so it is parsed as native
// text; an empty one leaves the action without a shortcut.
QAction *AppComfort::addCheckable(
    QMenu *menu, QAction *before, const QString &text, const QString &shortcut)
{
    auto *action = new QAction(text, menu);
    menu->insertAction(before, action);
    action->setCheckable(true);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    return action;
}

// A QActionGroup is exclusive by default, so checking one entry unchecks the one before it. The
// set methods rely on this and never uncheck anything in a group themselves.
QActionGroup *AppComfort::addChoices(QMenu *menu, const QStringList &texts)
{
    auto *group = new QActionGroup(menu);
    for (const QString &text : texts) {
        QAction *action = menu->addAction(text);
        action->setCheckable(true);
        group->addAction(action);
    }
    return group;
}

// The width is taken over before setReadingWidthAlways() runs at the end, because that call
// applies it to the editor. Theme and preview numbers pass through choiceAt(), so values out of
// range become the first choice.
void AppComfort::restore(const AppSettings &settings)
{
    readingWidth = settings.readingWidth;
    m_theme->setChoice(choiceAt(settings.theme, AppTheme::Choice::System));
    m_theme->setPreview(
        choiceAt(settings.previewStyle, AppTheme::Preview::File), settings.previewStyleFile);
    setFocusSentence(settings.focusSentence);
    setFocusMode(settings.focusMode);
    setTypewriter(settings.typewriter);
    setReadingWidthAlways(settings.readingWidthAlways);
}

// Index 1 of the focus group is Sentence, the same position setFocusSentence() checks. The reading
// width has no menu entry here and goes back as restore() received it.
void AppComfort::keep(AppSettings &settings) const
{
    settings.theme = int(m_theme->choice());
    settings.previewStyle = int(m_theme->preview());
    settings.previewStyleFile = m_theme->previewFile();
    settings.focusMode = focusMode->isChecked();
    settings.focusSentence = focusUnits->actions().at(1)->isChecked();
    settings.typewriter = typewriter->isChecked();
    settings.readingWidthAlways = readingWidthAlways->isChecked();
    settings.readingWidth = readingWidth;
}

void AppComfort::setTheme(AppTheme::Choice choice)
{
    m_theme->setChoice(choice);
    showChoices();
}

void AppComfort::setPreviewStyle(AppTheme::Preview preview, const QString &file)
{
    m_theme->setPreview(preview, file);
    showChoices();
}

void AppComfort::chooseStyleSheet()
{
    // The click has already checked the file entry by the time the dialog opens. If the user
    // cancels, showChoices() moves the mark back to the style still in force.
    const QString file = FileDialogs(QString()).askStyleSheet();
    if (file.isEmpty())
        showChoices();
    else
        setPreviewStyle(AppTheme::Preview::File, file);
}

void AppComfort::setFocusMode(bool on)
{
    splitter->markdownEditor()->focusDimmer()->setEnabled(on);
    focusMode->setChecked(on);
}

void AppComfort::setFocusSentence(bool sentence)
{
    splitter->markdownEditor()->focusDimmer()->setUnit(
        sentence ? FocusDimmer::Unit::Sentence : FocusDimmer::Unit::Paragraph);
    focusUnits->actions().at(sentence ? 1 : 0)->setChecked(true);
}

void AppComfort::setTypewriter(bool on)
{
    splitter->markdownEditor()->setTypewriter(on);
    typewriter->setChecked(on);
}

void AppComfort::setReadingWidthAlways(bool always)
{
    // The check mark must be set first, since applyReadingWidth() reads it from the action.
    readingWidthAlways->setChecked(always);
    applyReadingWidth();
}

// The editor alone on a wide screen gets a column; beside the preview it
// has one already, unless the column is wanted everywhere.
void AppComfort::applyReadingWidth()
{
    // isHidden() asks about the preview itself, so hiding the whole window does not count as the
    // editor being alone. With a width of 80, a hidden preview gives 80, a shown one gives 0, and
    // a shown one with the entry checked gives 80 again.
    const bool editorAlone = splitter->previewView()->isHidden();
    splitter->markdownEditor()->setReadingWidth(
        editorAlone || readingWidthAlways->isChecked() ? readingWidth : 0);
}

// Only observes: the event is passed on to the base class, so the preview still receives its show
// and hide events.
bool AppComfort::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
        applyReadingWidth();
    return QObject::eventFilter(watched, event);
}

void AppComfort::showChoices()
{
    themes->actions().at(int(m_theme->choice()))->setChecked(true);
    previewStyles->actions().at(int(m_theme->preview()))->setChecked(true);
}
