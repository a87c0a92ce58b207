/*
 * Builds a submenu of formatting entries, grouped by separators, and turns clicks into signals.
 * The entries made by addCommand() share commandSignal and differ in the Command value they send,
 * so one receiver can tell them apart. The last entry is a check mark with a signal of its own,
 * and showPairing() sets that mark from outside.
 */
#include "ui/app/appformatmenu.h"

#include <QAction>

AppFormatMenu::AppFormatMenu(QWidget *parent)
    : QMenu(QObject::tr("Format"), parent)
{
    setObjectName(QStringLiteral("app_setup_menu_format_menu"));
    // As wide as the command menu it opens from.
    setMinimumWidth(400);
    setMaximumWidth(400);

    // Shortcut strings are translated too, so a translation may change a key.
    addCommand(Command::Bold, QObject::tr("Bold"), QObject::tr("Ctrl+B"));
    addCommand(Command::Italic, QObject::tr("Italic"), QObject::tr("Ctrl+I"));
    addCommand(Command::Code, QObject::tr("Inline Code"), QObject::tr("Ctrl+Shift+C"));
    addCommand(Command::Strikethrough, QObject::tr("Strikethrough"), QObject::tr("Ctrl+Shift+X"));
    addSeparator();
    addCommand(Command::HeadingUp, QObject::tr("Heading Level Up"), QObject::tr("Ctrl+]"));
    addCommand(Command::HeadingDown, QObject::tr("Heading Level Down"), QObject::tr("Ctrl+["));
    addCommand(Command::Bullets, QObject::tr("Bullet List"), QObject::tr("Ctrl+Shift+L"));
    addCommand(Command::Numbers, QObject::tr("Numbered List"), QObject::tr("Ctrl+Shift+N"));
    addCommand(Command::Quote, QObject::tr("Quote"), QObject::tr("Ctrl+Shift+Q"));
    addCommand(Command::CodeBlock, QObject::tr("Code Block"), QObject::tr("Ctrl+Alt+C"));
    addSeparator();
    addCommand(Command::Link, QObject::tr("Link"), QObject::tr("Ctrl+K"));
    addCommand(Command::Picture, QObject::tr("Picture..."), QObject::tr("Ctrl+Shift+I"));
    addCommand(Command::Rule, QObject::tr("Horizontal Rule"), QObject::tr("Ctrl+Shift+R"));
    addCommand(Command::Table, QObject::tr("Table..."), QObject::tr("Ctrl+Shift+T"));
    addSeparator();
    pairingAction = addAction(QObject::tr("Type Brackets and Quotes in Pairs"));
    pairingAction->setCheckable(true);
    // triggered comes from the user's choice and not from setChecked(), so showPairing() can set
    // the mark without sending pairingSignal back.
    connect(pairingAction, &QAction::triggered, this, &AppFormatMenu::pairingSignal);
}

void AppFormatMenu::showPairing(bool enabled)
{
    pairingAction->setChecked(enabled);
}

void AppFormatMenu::addCommand(Command command, const QString &text, const QString &shortcut)
{
    QAction *action = addAction(text);
    // NativeText, because the string is translated text written the way the user's platform shows
    // keys.
    action->setShortcut(QKeySequence(shortcut, QKeySequence::NativeText));
    // The command is captured by value: the parameter is gone by the time the entry is chosen.
    connect(action, &QAction::triggered, this, [this, command] { emit commandSignal(command); });
}
