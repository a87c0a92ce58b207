#ifndef FIRSTPAINT_H
#define FIRSTPAINT_H

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

// Tells once a widget has been painted showing what `shows` asks for, when
// that paint has ended: at the first other event the application handles
// after it, by when the window's pixels have gone to the screen. Watches
// the application's events only until then.
class FirstPaint : public QObject
{
    Q_OBJECT

public:
    FirstPaint(QWidget *widget, std::function<bool()> shows, QObject *parent = nullptr);

signals:
    void painted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> widget;
    std::function<bool()> shows;
    bool seen = false;
};

#endif // FIRSTPAINT_H
