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

    // A part shown at the right end all the time (the counts); the band
    // stays one line of text high from then on.
    void addPermanentPart(QWidget *part);

private:
    void initComponent();
    void fitHeight();

    bool hasPermanentPart = false;
};

#endif // APPSTATUSBAR_H
