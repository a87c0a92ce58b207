#ifndef APPSTATUSBAR_H
#define APPSTATUSBAR_H

#include "ui/app/basestatusbar.h"

// The thin transparent band at the bottom of the main window; it grows to
// show a message while there is one.
class AppStatusBar : public BaseStatusBar
{
    Q_OBJECT

public:
    explicit AppStatusBar(QWidget *parent = nullptr);

private:
    void initComponent();
};

#endif // APPSTATUSBAR_H
