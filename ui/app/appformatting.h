#ifndef APPFORMATTING_H
#define APPFORMATTING_H

#include "ui/app/appformatmenu.h"

#include <QObject>
#include <functional>

class BppMarkDown;

// Carries out the Format menu's commands on the editor. The link takes an
// address from the clipboard, the picture asks for a file and writes it
// relative to the document, the table asks for its size. Typing in pairs is
// kept between runs.
class AppFormatting : public QObject
{
    Q_OBJECT

public:
    // `documentPath` gives the current document's file, empty for a new one.
    AppFormatting(AppFormatMenu *menu, BppMarkDown *editor, std::function<QString()> documentPath,
        QObject *parent = nullptr);

    void run(AppFormatMenu::Command command);
    void setPairing(bool enabled);

private:
    void insertLink();
    void insertPicture();
    void insertTable();

    AppFormatMenu *menu;
    BppMarkDown *editor;
    std::function<QString()> documentPath;
};

#endif // APPFORMATTING_H
