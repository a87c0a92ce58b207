/*
 * Lays out the bar at the top of the window as two rows: logo, labels and window buttons above,
 * the setup button with its menu below. Title changes go through setTitleText(), which fills the
 * label and then emits the new text, so listeners see the same string as the bar. The setup menu
 * announces that it is being shown, and the bar answers by placing it under its button.
 */
#include "ui/app/appdockbar.h"

#include "ui/app/appsetupmenu.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

AppDockBar::AppDockBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("app_dock_bar_name_self_name"));

    m_layout = new QVBoxLayout();
    m_titleLayout = new QHBoxLayout();
    m_toolsLayout = new QHBoxLayout();
    m_layout->setMargin(0);
    m_titleLayout->setMargin(5);
    m_toolsLayout->setMargin(5);
    m_layout->setSpacing(0);
    m_titleLayout->setSpacing(0);
    m_toolsLayout->setSpacing(0);
    m_layout->setObjectName(QStringLiteral("app_dock_bar_name_v_layout"));
    m_titleLayout->setObjectName(QStringLiteral("app_dock_bar_name_title_layout"));
    m_toolsLayout->setObjectName(QStringLiteral("app_dock_bar_name_tools_layout"));

    m_closeButton = createButton(
        QStringLiteral("app_dock_bar_name_close_button"), QStringLiteral(":/images/close"));
    m_maximButton = createButton(
        QStringLiteral("app_dock_bar_name_maxim_button"), QStringLiteral(":/images/max"));
    m_minimButton = createButton(
        QStringLiteral("app_dock_bar_name_minim_button"), QStringLiteral(":/images/mini"));
    // InstantPopup opens the menu as soon as the button is pressed, with no delay and no separate
    // arrow.
    m_setupButton = new QToolButton();
    m_setupButton->setObjectName(QStringLiteral("app_dock_bar_name_setup_button"));
    m_setupButton->setPopupMode(QToolButton::InstantPopup);
    m_setupButton->setIcon(QIcon(QStringLiteral(":/images/setup")));
    m_setupButton->setIconSize(QSize(24, 24));

    m_logoLabel = new QLabel();
    m_logoLabel->setPixmap(QPixmap(QStringLiteral(":/images/logo_m_t")));
    m_logoLabel->setObjectName(QStringLiteral("app_dock_bar_name_logo_label"));

    m_textLabel = new QLabel();
    m_textLabel->setObjectName(QStringLiteral("app_dock_bar_name_text_label"));
    // Needs m_textLabel, so it has to follow the label's creation. The signal it emits reaches
    // nobody yet, as nothing can be connected to the bar during its construction.
    setTitleText(QString(), true);

    m_titleLabel = new QLabel();
    m_titleLabel->setObjectName(QStringLiteral("app_dock_bar_name_title_label"));
    m_titleLabel->setText(QStringLiteral(" "));

    // The menu has no parent, and QToolButton::setMenu() does not take ownership, so the
    // unique_ptr is what keeps it alive and deletes it.
    m_setupMenu = std::make_unique<AppSetupMenu>();
    m_setupMenu->setObjectName(QStringLiteral("app_dock_bar_name_setup_menu"));
    m_setupButton->setMenu(m_setupMenu.get());

    m_titleLayout->addWidget(m_logoLabel);
    m_titleLayout->addWidget(m_titleLabel);
    m_titleLayout->addWidget(m_textLabel);
    // The stretch takes the spare width, which keeps the window buttons at the right edge.
    m_titleLayout->addStretch(0);
    m_titleLayout->addWidget(m_minimButton);
    m_titleLayout->addWidget(m_maximButton);
    m_titleLayout->addWidget(m_closeButton);
    m_toolsLayout->addStretch(0);
    m_toolsLayout->addWidget(m_setupButton);
    m_layout->addLayout(m_titleLayout);
    m_layout->addLayout(m_toolsLayout);
    // Widgets and layouts above were made without a parent. Installing the outer layout makes the
    // widgets children of the bar, which then deletes them.
    setLayout(m_layout);

    connect(
        m_setupMenu.get(), &AppSetupMenu::setupMenuShowSignal, this, &AppDockBar::setSetupMenuPos);

    setFixedHeight(55);
    // Lets the bar receive mouse move events even while no button is pressed.
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);
    // For the bar alone: a rule without a selector would reach the menu too,
    // which then paints black where no compositor runs.
    setStyleSheet(QStringLiteral("AppDockBar { background-color:transparent }"));
}

// Defined here, where AppSetupMenu is a complete type, because destroying the unique_ptr needs its
// full definition.
AppDockBar::~AppDockBar() = default;

// The button is returned without a parent; the caller must put it into a layout of the bar to give
// it an owner.
QToolButton *AppDockBar::createButton(const QString &objectName, const QString &icon)
{
    auto *button = new QToolButton();
    button->setObjectName(objectName);
    button->setIcon(QIcon(icon));
    // The images are drawn for 24 pixels; the default 16 would blur them.
    button->setIconSize(QSize(24, 24));
    return button;
}

// The file's name, as the taskbar has room for; the whole path shows in the
// tooltip.
void AppDockBar::setTitleText(const QString &path, bool saved)
{
    // An empty path stands for a document without a file: it gets the untitled name and no
    // tooltip. An unsaved "docs/notes.md" reads "*notes.md - Nodrel", and the star goes once saved
    // is true.
    const QString name = path.isEmpty() ? untitledName() : QFileInfo(path).fileName();
    const QString suffix = QStringLiteral(" - Nodrel");
    m_textLabel->setText(saved ? name + suffix : QLatin1Char('*') + name + suffix);
    m_textLabel->setToolTip(
        path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    emit titleTextChangedSignal(m_textLabel->text());
}

QString AppDockBar::untitledName()
{
    return QObject::tr("Untitled");
}

// Returns the label as shown, with the star and the program suffix, not the bare file name.
QString AppDockBar::titleText() const
{
    return m_textLabel->text();
}

// The icon shows what a click would lead to: the normal size while maximized, the maximum
// otherwise.
void AppDockBar::setMaximButtonIcon(bool maximized)
{
    m_maximButton->setIcon(
        QIcon(maximized ? QStringLiteral(":/images/normal") : QStringLiteral(":/images/max")));
}

void AppDockBar::setSetupMenuPos()
{
    // Right edges aligned, the menu's top on the button's bottom.
    QPoint position = mapToGlobal(m_setupButton->pos());
    // The button's pos() is relative to the bar, its parent, so the bar's mapToGlobal() fits. With
    // a button 30 wide and a menu 200 wide, the menu starts 170 pixels left of the button, and
    // both end at the same right edge.
    position += QPoint(m_setupButton->width() - m_setupMenu->width(), m_setupButton->height());
    m_setupMenu->popup(position);
}
