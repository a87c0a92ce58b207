#ifndef APPFORMATMENU_H
#define APPFORMATMENU_H

#include <QMenu>

// The Format submenu of the command menu: the formatting commands with their
// keys, and the switch for typing brackets and quotes in pairs. It carries
// out nothing itself: every entry ends in one of its signals.
class AppFormatMenu : public QMenu
{
    Q_OBJECT

public:
    enum class Command
    {
        Bold,
        Italic,
        Code,
        Strikethrough,
        HeadingUp,
        HeadingDown,
        Bullets,
        Numbers,
        Quote,
        CodeBlock,
        Link,
        Picture,
        Rule,
        Table
    };

    explicit AppFormatMenu(QWidget *parent = nullptr);

    void showPairing(bool enabled);

signals:
    void commandSignal(AppFormatMenu::Command command);
    void pairingSignal(bool enabled);

private:
    void addCommand(Command command, const QString &text, const QString &shortcut);

    QAction *pairingAction;
};

#endif // APPFORMATMENU_H
