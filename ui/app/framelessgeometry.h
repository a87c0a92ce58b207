#ifndef FRAMELESSGEOMETRY_H
#define FRAMELESSGEOMETRY_H

#include <QObject>
#include <QPoint>
#include <QRect>

class QMouseEvent;
class QWidget;

// What a window frame would do for the frameless main window: the title
// area moves it, its edges resize it (with their cursors), a double click
// on the title area maximises and restores it, and full screen covers the
// screen. Maximised is the available area filled by the window itself, not
// the platform's state. It watches the window's mouse events, which it
// keeps to itself.
class FramelessGeometry : public QObject
{
    Q_OBJECT

public:
    // Starts the window maximised.
    explicit FramelessGeometry(QWidget *window);

    bool isMaximized() const { return maximized; }
    bool isFullScreen() const { return fullScreen; }
    // The window's place and size when neither maximised nor full screen.
    QRect restoredGeometry() const;
    // As the last run left it: `restored` is taken where it fits the screen.
    void restore(const QRect &restored, bool maximizedBefore);
    void toggleMaximized();
    // The whole screen, panels included; leaving it puts the window back
    // exactly.
    void setFullScreen(bool on);

signals:
    void maximizedChangedSignal(bool maximized);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void press(const QMouseEvent *event);
    void release(const QMouseEvent *event);
    void doubleClick(const QMouseEvent *event);
    void move(const QMouseEvent *event);
    int hitTestEdges(int x, int y);
    void setEdgeCursor(int zone);
    void resizeByEdges(int globalX, int globalY, int zone);

    QWidget *window;
    bool fullScreen = false;
    QRect beforeFullScreen;
    bool leftPressed = false;
    bool moveArea = false;
    bool resizing = false;
    bool maximized = false;
    int edgeZone = 0;
    QRect normalGeometry;
    QPoint lastGlobalPos;
};

#endif // FRAMELESSGEOMETRY_H
