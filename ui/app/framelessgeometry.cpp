#include "ui/app/framelessgeometry.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

namespace {

QRect availableGeometry()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Edge zone bits; a corner is the sum of its two edges.
constexpr int TopEdge = 1;
constexpr int RightEdge = 2;
constexpr int BottomEdge = 4;
constexpr int LeftEdge = 8;

// The top grip is only the layout's 1-pixel margin, so that it does not eat
// into the title bar's drag area.
constexpr int TopGrip = 1;
constexpr int SideGrip = 3;

// The drag area ends above y 45, the double-click area includes it.
constexpr int TitleAreaBottom = 45;

constexpr int MinimumWidth = 800;
constexpr int MinimumHeight = 600;

Qt::CursorShape edgeCursorShape(int zone)
{
    switch (zone) {
    case TopEdge:
    case BottomEdge:
        return Qt::SizeVerCursor;
    case RightEdge:
    case LeftEdge:
        return Qt::SizeHorCursor;
    case TopEdge | RightEdge:
    case BottomEdge | LeftEdge:
        return Qt::SizeBDiagCursor;
    case RightEdge | BottomEdge:
    case TopEdge | LeftEdge:
        return Qt::SizeFDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

bool sizeWithinLimits(const QSize &size)
{
    const QSize available = availableGeometry().size();
    return size.width() >= MinimumWidth && size.height() >= MinimumHeight
        && size.width() <= available.width() && size.height() <= available.height();
}

} // namespace

FramelessGeometry::FramelessGeometry(QWidget *window)
    : QObject(window)
    , window(window)
{
    // Hover moves without a pressed button feed the edge cursors.
    window->setAttribute(Qt::WA_MouseTracking);
    window->installEventFilter(this);
    maximized = true;
    window->setGeometry(availableGeometry());
    normalGeometry = QRect(50, 50, 800, 600);
}

QRect FramelessGeometry::restoredGeometry() const
{
    return maximized ? normalGeometry : (fullScreen ? beforeFullScreen : window->geometry());
}

void FramelessGeometry::restore(const QRect &restored, bool maximizedBefore)
{
    if (sizeWithinLimits(restored.size()) && availableGeometry().intersects(restored))
        normalGeometry = restored;
    if (!maximizedBefore)
        toggleMaximized();
}

// Every press, move and release on the window is its frame's: none is
// handed on, and a double click is not counted as a second press.
bool FramelessGeometry::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        press(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        release(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        doubleClick(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        move(static_cast<QMouseEvent *>(event));
        return true;
    default:
        return false;
    }
}

void FramelessGeometry::press(const QMouseEvent *event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left)
        leftPressed = true;
    if (left && !maximized)
        lastGlobalPos = event->globalPos();
    if (event->x() > 1 && event->x() < window->width() - 1 && event->y() > 1
        && event->y() < TitleAreaBottom)
        moveArea = true;
    // Even while maximised a press on an edge shows its cursor, until the
    // release; only the moves are ignored there.
    if (hitTestEdges(event->x(), event->y()) != 0) {
        setEdgeCursor(edgeZone);
        resizing = true;
    }
}

void FramelessGeometry::release(const QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    leftPressed = false;
    moveArea = false;
    resizing = false;
    edgeZone = 0;
    setEdgeCursor(0);
}

void FramelessGeometry::doubleClick(const QMouseEvent *event)
{
    if (fullScreen)
        return;
    if (event->button() == Qt::LeftButton && event->y() > 1 && event->y() <= TitleAreaBottom)
        toggleMaximized();
}

void FramelessGeometry::move(const QMouseEvent *event)
{
    if (maximized || fullScreen)
        return;

    if (leftPressed && moveArea) {
        // Moving wins over a resize that the same press may have started on
        // the title area's outer columns. No bounds: the window may leave
        // the screen.
        window->move(window->pos() + event->globalPos() - lastGlobalPos);
        lastGlobalPos = event->globalPos();
        resizing = false;
        setEdgeCursor(0);
    } else if (!leftPressed && hitTestEdges(event->x(), event->y()) != 0) {
        setEdgeCursor(edgeZone);
    } else if (leftPressed && resizing) {
        resizeByEdges(event->globalX(), event->globalY(), edgeZone);
        lastGlobalPos = event->globalPos();
    } else {
        setEdgeCursor(0);
    }
}

int FramelessGeometry::hitTestEdges(int x, int y)
{
    int zone = 0;
    if (qAbs(y) < TopGrip)
        zone |= TopEdge;
    if (qAbs(x - (window->width() - 1)) < SideGrip)
        zone |= RightEdge;
    if (qAbs(y - (window->height() - 1)) < SideGrip)
        zone |= BottomEdge;
    if (qAbs(x) < SideGrip)
        zone |= LeftEdge;
    edgeZone = zone;
    return zone;
}

void FramelessGeometry::setEdgeCursor(int zone)
{
    window->setCursor(edgeCursorShape(zone));
}

void FramelessGeometry::resizeByEdges(int globalX, int globalY, int zone)
{
    const int dx = globalX - lastGlobalPos.x();
    const int dy = globalY - lastGlobalPos.y();

    // Only the grabbed edges follow the mouse; the opposite ones stay put.
    QRect rect = window->geometry();
    if (zone & TopEdge)
        rect.setTop(rect.top() + dy);
    if (zone & RightEdge)
        rect.setRight(rect.right() + dx);
    if (zone & BottomEdge)
        rect.setBottom(rect.bottom() + dy);
    if (zone & LeftEdge)
        rect.setLeft(rect.left() + dx);

    if (sizeWithinLimits(rect.size())) {
        window->setGeometry(rect);
        return;
    }
    // A refused step ends the gesture: resizing again takes a new press,
    // so the window never creeps along the limit.
    resizing = false;
    setEdgeCursor(0);
}

void FramelessGeometry::toggleMaximized()
{
    if (fullScreen)
        return;
    if (maximized) {
        window->setGeometry(normalGeometry);
        maximized = false;
    } else {
        normalGeometry = window->geometry();
        window->setGeometry(availableGeometry());
        maximized = true;
    }
    emit maximizedChangedSignal(maximized);
}

void FramelessGeometry::setFullScreen(bool on)
{
    if (on == fullScreen)
        return;
    fullScreen = on;
    if (on) {
        beforeFullScreen = window->geometry();
        // As with maximising, the frameless window sets its geometry itself.
        window->setGeometry(window->screen()->geometry());
    } else {
        window->setGeometry(beforeFullScreen);
    }
}
