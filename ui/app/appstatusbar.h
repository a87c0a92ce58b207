#ifndef APPSTATUSBAR_H
#define APPSTATUSBAR_H

#include "ui/app/basestatusbar.h"

// The thin transparent band at the bottom of the main window; it grows to
// show a message while there is one. It holds two kinds: a note about what a
// command just did, shown for a while, and a standing state (the preview's).
// The newer of the two shows; a state that ends never takes a note with it,
// and a state that still holds comes back when a note's time is up.
class AppStatusBar : public BaseStatusBar
{
    Q_OBJECT

public:
    explicit AppStatusBar(QWidget *parent = nullptr);

    void showNote(const QString &note);
    // What a command under way is doing (an export), for as long as it is;
    // an empty text clears the band.
    void showProgress(const QString &text);
    // A note about the document before leaves with it; a standing state
    // stays.
    void endNote();
    // An empty text takes the standing state away.
    void setStandingMessage(const QString &message);
    // A part shown at the right end all the time (the counts); the band
    // stays one line of text high from then on.
    void addPermanentPart(QWidget *part);

private:
    void initComponent();
    void messageChanged(const QString &message);
    void fitHeight();

    QString standing;
    bool hasPermanentPart = false;
};

#endif // APPSTATUSBAR_H
