/*
 * Filters all application events: a matching paint only sets a flag, and the next event of another
 * type emits the signal.
 */
#include "ui/app/firstpaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

FirstPaint::FirstPaint(QWidget *widget, std::function<bool()> shows, QObject *parent)
    : QObject(parent)
    , widget(widget)
    , shows(std::move(shows))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint) {
        if (!seen && watched == widget && (!shows || shows()))
            seen = true;
    } else if (seen) {
        // Unhooked and cleared before emitting, so events handled inside a slot cannot emit again.
        QCoreApplication::instance()->removeEventFilter(this);
        seen = false;
        emit painted();
    }
    return false;
}
