#ifndef LIVEPREVIEW_H
#define LIVEPREVIEW_H

#include "markdown/backgroundconverter.h"

#include <QObject>
#include <QTimer>
#include <memory>

class AppPreview;
class BppMarkDown;
class SharedText;

// The road from the editor's text to the preview's pixels: hands the text
// to the worker, which converts it and fills the page template; patches the
// view with the result; and takes the preview to where the caret is.
class LivePreview : public QObject
{
    Q_OBJECT

public:
    // `text` is the editor's text as its changes keep it: the worker copies
    // it when a conversion starts, so a keystroke copies nothing. Every
    // change of the editor's text, in whichever document it shows, asks for
    // a conversion.
    LivePreview(BppMarkDown *editor, std::shared_ptr<const SharedText> text, AppPreview *view,
        QObject *parent = nullptr);

    // Converts the text as it is now; the newest text wins. The editor's
    // changes call it; others for a text that reads differently now (another
    // document, another folder for its pictures).
    void refresh();
    // Typesets math from now on, or not, and converts the text again.
    void setMath(bool on);
    // Blocks until the view shows the current text: by default as the
    // whole conversion has it, with Wait::Shown as soon as any shows it.
    void finish(BackgroundConverter::Wait wait = BackgroundConverter::Wait::Confirmed);
    // Pages shown from converting only what changed, and whole conversions
    // that then changed the page.
    struct Counts
    {
        int quick = 0;
        int corrected = 0;
    };
    Counts counts() const { return shownCounts; }
    // The preview's page of the last conversion.
    QString page() const;
    // What the last conversion shown cost on the worker, in ms.
    double lastConvertMs() const { return convertMs; }
    double lastSplitMs() const { return splitMs; }
    // Shows a conversion in the view and brings the changed part into view.
    void show(const QString &pageTemplate, const BackgroundConverter::Result &result);

signals:
    // The preview's standing state for the status band; empty when there is
    // nothing to say.
    void stateChangedSignal(const QString &message);

private:
    void converted(const BackgroundConverter::Result &result);
    void followCaret();
    double caretFraction() const;

    // Converts off the GUI thread; its V8 starts up while the window does.
    BackgroundConverter converter;
    BppMarkDown *editor;
    std::shared_ptr<const SharedText> text;
    AppPreview *view;
    // The page the conversions fill: it never changes while the program runs.
    const QString pageTemplate;
    QString lastPage;
    QString lastBody;
    double convertMs = 0;
    double splitMs = 0;
    Counts shownCounts;
    bool part = false;
    // Runs followCaret() once the event that moved the caret is over.
    QTimer caretMoved;
    // The text changed since the caret was last followed: its move is typing.
    bool typed = false;
    // The caret was moved, not by typing, while a conversion was on its way.
    bool movedMeanwhile = false;
};

#endif // LIVEPREVIEW_H
