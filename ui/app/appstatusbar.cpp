#include "ui/app/appstatusbar.h"

namespace {
constexpr int ThinHeight = 10;
constexpr int NotePadding = 8;
constexpr int NoteMs = 15000;
} // namespace

AppStatusBar::AppStatusBar(QWidget *parent)
    : BaseStatusBar(parent)
{
    initComponent();
}

void AppStatusBar::initComponent()
{
    setMaximumHeight(ThinHeight);
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background-color:transparent"));
    connect(this, &QStatusBar::messageChanged, this, &AppStatusBar::messageChanged);
}

void AppStatusBar::showNote(const QString &note)
{
    showMessage(note, NoteMs);
}

void AppStatusBar::showProgress(const QString &text)
{
    if (text.isEmpty())
        clearMessage();
    else
        showMessage(text);
}

void AppStatusBar::endNote()
{
    if (currentMessage().isEmpty() || currentMessage() == standing)
        return;
    if (standing.isEmpty())
        clearMessage();
    else
        showMessage(standing);
}

void AppStatusBar::setStandingMessage(const QString &message)
{
    // A new state is news and shows at once; the same state told again is
    // not, and leaves a note (an export's progress) in view. A state that
    // ends takes only its own words away, never a note.
    if (message == standing)
        return;
    const bool ownWordsShown = !standing.isEmpty() && currentMessage() == standing;
    standing = message;
    if (!message.isEmpty())
        showMessage(message);
    else if (ownWordsShown)
        clearMessage();
}

void AppStatusBar::addPermanentPart(QWidget *part)
{
    addPermanentWidget(part);
    hasPermanentPart = true;
    fitHeight();
}

void AppStatusBar::messageChanged(const QString &message)
{
    // A note's time is up: the standing state shows again.
    if (message.isEmpty() && !standing.isEmpty()) {
        showMessage(standing);
        return;
    }
    fitHeight();
}

// The band is a thin line until it has something to show.
void AppStatusBar::fitHeight()
{
    const bool empty = currentMessage().isEmpty() && !hasPermanentPart;
    setMaximumHeight(empty ? ThinHeight : fontMetrics().height() + NotePadding);
}
