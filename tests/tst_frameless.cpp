/*
 * Sends hand-made mouse events to the frameless main window and checks its geometry, cursor and
 * maximise icon after each gesture. Each test row gets a fresh AppUi, which starts out filling the
 * available screen area, so most tests first click the maximise button to reach the Restored
 * rectangle. Mouse fixes its receiver and global point when it is built, then works out the window
 * position again for each event, because the window may have moved in between. A new gesture after
 * a change of geometry therefore needs a new Mouse. The expected numbers rely on a primary screen
 * with 1920 x 1080 available.
 */
#include "ui/app/appui.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The geometry after the first click on the maximise button. At 800 x 600 the last column is 799
// and the last row 599, which the test rows count from.
const QRect Restored(50, 50, 800, 600);
const QString MaxIcon = QStringLiteral(":/images/max");
const QString NormalIcon = QStringLiteral(":/images/normal");

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The widget Qt delivers a mouse event at this window point to: the deepest child there, or
// the window itself on its margin.
QWidget *receiverAt(QWidget *window, const QPoint &windowPoint)
{
    QWidget *child = window->childAt(windowPoint);
    return child ? child : window;
}

// A mouse that sends events the way the window system does: to the widget under the mouse at
// the press, which keeps them until the release (the implicit grab), with global positions
// that stay put while the window moves under them.
class Mouse
{
public:
    Mouse(QWidget *window, const QPoint &windowPoint)
        : window(window)
        , receiver(receiverAt(window, windowPoint))
        , global(window->geometry().topLeft() + windowPoint)
    { }

    // Qt's button mask gives the state after the event: a press includes its own button, a release
    // leaves it out. A move has no button of its own, only those held.
    void press(Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonPress, button, button);
    }
    void release(Qt::MouseButton button = Qt::LeftButton)
    {
        send(QEvent::MouseButtonRelease, button, Qt::NoButton);
    }
    void moveBy(const QPoint &delta, Qt::MouseButtons held = Qt::LeftButton)
    {
        global += delta;
        send(QEvent::MouseMove, Qt::NoButton, held);
    }
    void hover() { send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton); }
    // The second press goes out ahead of the double-click event, so the window may toggle with the
    // button still down, and the last release then arrives in the new geometry.
    void doubleClick(Qt::MouseButton button = Qt::LeftButton)
    {
        press(button);
        release(button);
        press(button);
        send(QEvent::MouseButtonDblClick, button, button);
        release(button);
    }
    // A press, a move step for each half of `delta`, and the release.
    void drag(const QPoint &delta)
    {
        press();
        moveBy(delta / 2);
        // Dividing a QPoint rounds, so the second step is the remainder and not another half: 5
        // would split into 3 and 2. The steps add up to exactly delta.
        moveBy(delta - delta / 2);
        release();
    }

private:
    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // Dragging from column 400 by 30 shows why this is worked out each time: the first step
        // moves the window from x 50 to 65, so the second, at global x 480, is at 415 inside it.
        const QPoint inWindow = global - window->geometry().topLeft();
        QMouseEvent event(type, receiver->mapFrom(window, inWindow), inWindow, global, button,
            buttons, Qt::NoModifier);
        // sendEvent() returns once the event is handled, so tests can compare the geometry at
        // once. A mouse event that a child ignores goes on to its parent, which is how a press on
        // a label can reach the window.
        QApplication::sendEvent(receiver, &event);
    }

    QWidget *window;
    QWidget *receiver;
    QPoint global;
};

bool showsIcon(const QToolButton *button, const QString &path)
{
    // QIcon has no comparison, so both icons are drawn at one size and their pixels compared.
    const QSize size(24, 24);
    return button->icon().pixmap(size).toImage() == QIcon(path).pixmap(size).toImage();
}

} // namespace

// Lets a test column hold a mouse button. The macro has to stand outside any namespace and ahead
// of the column that uses the type.
Q_DECLARE_METATYPE(Qt::MouseButton)

class TestFrameless : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void maximisedWindowIgnoresMoves_data();
    void maximisedWindowIgnoresMoves();
    void maximButtonRestoresLastGeometry_data();
    void maximButtonRestoresLastGeometry();
    void titleAreaDrag_data();
    void titleAreaDrag();
    void titleAreaDoubleClick_data();
    void titleAreaDoubleClick();
    void edgeZones_data();
    void edgeZones();
    void refusedStepEndsGesture_data();
    void refusedStepEndsGesture();
    void childrenKeepOrPassTheMouse_data();
    void childrenKeepOrPassTheMouse();

private:
    QToolButton *maximButton() const;
    void clickMaximButton();

    // Made in init() and dropped in cleanup(), which QtTest runs around each data row, so no row
    // sees the geometry left by another.
    std::unique_ptr<AppUi> window;
};

void TestFrameless::init()
{
    window = std::make_unique<AppUi>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void TestFrameless::cleanup()
{
    // The preview's web view must go before the application object.
    window.reset();
}

QToolButton *TestFrameless::maximButton() const
{
    return window->findChild<QToolButton *>(QStringLiteral("app_dock_bar_name_maxim_button"));
}

void TestFrameless::clickMaximButton()
{
    QTest::mouseClick(maximButton(), Qt::LeftButton);
}

void TestFrameless::maximisedWindowIgnoresMoves_data()
{
    QTest::addColumn<bool>("toggledTwice");

    QTest::newRow("right after start") << false;
    QTest::newRow("maximised again with the button") << true;
}

void TestFrameless::maximisedWindowIgnoresMoves()
{
    QFETCH(bool, toggledTwice);

    if (toggledTwice) {
        clickMaximButton();
        clickMaximButton();
    }
    QCOMPARE(window->geometry(), available());
    // The geometry is the same in both rows but the icon is not: the button begins with the max
    // icon and shows the normal one only after a click has maximised the window.
    QVERIFY(showsIcon(maximButton(), toggledTwice ? NormalIcon : MaxIcon));

    // Column 1919 is the last one of the maximised window; at the same edge of a restored window
    // the hover would show a resize cursor.
    Mouse(window.get(), QPoint(1919, 500)).hover();
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);

    Mouse(window.get(), QPoint(500, 20)).drag(QPoint(100, 100));
    QCOMPARE(window->geometry(), available());

    // The press still shows the edge it landed on, but nothing follows the mouse.
    Mouse edge(window.get(), QPoint(0, 500));
    edge.press();
    QCOMPARE(window->cursor().shape(), Qt::SizeHorCursor);
    edge.moveBy(QPoint(200, 0));
    QCOMPARE(window->geometry(), available());
    QCOMPARE(window->cursor().shape(), Qt::SizeHorCursor);
    edge.release();
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);

    // The ignored drags must leave no trace: the click still gives Restored, and the title drag
    // that did nothing before now moves the window.
    clickMaximButton();
    QCOMPARE(window->geometry(), Restored);
    QVERIFY(showsIcon(maximButton(), MaxIcon));
    Mouse(window.get(), QPoint(500, 20)).drag(QPoint(100, 100));
    QCOMPARE(window->geometry(), Restored.translated(100, 100));
}

void TestFrameless::maximButtonRestoresLastGeometry_data()
{
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("before");

    // The press lands well inside the window, away from title and edges, so this drag changes
    // nothing.
    QTest::newRow("untouched") << QPoint(400, 300) << QPoint(10, 10) << Restored;
    QTest::newRow("moved") << QPoint(300, 20) << QPoint(-100, 250) << QRect(-50, 300, 800, 600);
    QTest::newRow("moved partly off the screen")
        << QPoint(300, 20) << QPoint(1500, 900) << QRect(1550, 950, 800, 600);
    // The corner follows the mouse and the opposite one stays: 50 - 20 = 30 and 800 + 20 = 820
    // keep the right side at 850, and 20 + 630 keeps the bottom at 650.
    QTest::newRow("resized at the top-left corner")
        << QPoint(0, 0) << QPoint(-20, -30) << QRect(30, 20, 820, 630);
}

void TestFrameless::maximButtonRestoresLastGeometry()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, delta);
    QFETCH(QRect, before);

    clickMaximButton();
    Mouse(window.get(), pressAt).drag(delta);
    QCOMPARE(window->geometry(), before);
    QVERIFY(showsIcon(maximButton(), MaxIcon));

    clickMaximButton();
    QCOMPARE(window->geometry(), available());
    QVERIFY(showsIcon(maximButton(), NormalIcon));

    // The button must bring back the geometry the drag left, not the rectangle from before it.
    clickMaximButton();
    QCOMPARE(window->geometry(), before);
    QVERIFY(showsIcon(maximButton(), MaxIcon));
    // The window system's answers to the changes must leave it there.
    QTest::qWait(50);
    QCOMPARE(window->geometry(), before);
}

void TestFrameless::titleAreaDrag_data()
{
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");

    const QPoint delta(30, 20);
    const QRect moved = Restored.translated(delta);
    // Rows 2 to 44 drag the window. Row 1 lies between the top edge, which is row 0 alone, and
    // this area, so it does neither.
    QTest::newRow("y 1") << QPoint(400, 1) << delta << Restored;
    QTest::newRow("y 2") << QPoint(400, 2) << delta << moved;
    QTest::newRow("y 44") << QPoint(400, 44) << delta << moved;
    QTest::newRow("y 45") << QPoint(400, 45) << delta << Restored;
    QTest::newRow("y 46") << QPoint(400, 46) << delta << Restored;
    // The outer columns of the drag area lie in the side edge zones too; moving wins.
    QTest::newRow("x 2") << QPoint(2, 20) << delta << moved;
    QTest::newRow("x width - 2") << QPoint(798, 20) << delta << moved;
    // A side edge follows x only: the left side goes to 50 - 30 = 20, the width to 830, and the 20
    // downwards is ignored.
    QTest::newRow("x 1, the left edge")
        << QPoint(1, 20) << QPoint(-30, 20) << QRect(20, 50, 830, 600);
    QTest::newRow("x width - 1, the right edge")
        << QPoint(799, 20) << delta << QRect(50, 50, 830, 600);
    // Nothing holds a dragged window on the screen.
    QTest::newRow("far off the screen")
        << QPoint(400, 20) << QPoint(-3000, 2000) << Restored.translated(-3000, 2000);
}

void TestFrameless::titleAreaDrag()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);

    clickMaximButton();
    Mouse(window.get(), pressAt).drag(delta);
    QCOMPARE(window->geometry(), expected);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void TestFrameless::titleAreaDoubleClick_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("toggles");

    QTest::newRow("y 1") << QPoint(400, 1) << Qt::LeftButton << false;
    QTest::newRow("y 2") << QPoint(400, 2) << Qt::LeftButton << true;
    QTest::newRow("y 44") << QPoint(400, 44) << Qt::LeftButton << true;
    // Row 45 toggles though it does not drag: the double-click area reaches one row further down.
    QTest::newRow("y 45") << QPoint(400, 45) << Qt::LeftButton << true;
    QTest::newRow("y 46") << QPoint(400, 46) << Qt::LeftButton << false;
    // For a drag column 0 is the left edge, but a double click there still toggles.
    QTest::newRow("x 0, on the margin") << QPoint(0, 30) << Qt::LeftButton << true;
    QTest::newRow("right button") << QPoint(400, 20) << Qt::RightButton << false;
}

void TestFrameless::titleAreaDoubleClick()
{
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, toggles);

    clickMaximButton();
    Mouse(window.get(), at).doubleClick(button);
    QCOMPARE(window->geometry(), toggles ? available() : Restored);
    QVERIFY(showsIcon(maximButton(), toggles ? NormalIcon : MaxIcon));

    // The same spot of the maximised window toggles back.
    Mouse(window.get(), at).doubleClick(button);
    // Rows that do not toggle end here too, since their second double click is ignored like the
    // first.
    QCOMPARE(window->geometry(), Restored);
}

void TestFrameless::edgeZones_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");

    // The points lie on the window's margin, the title bar's empty areas and the status bar,
    // where the mouse reaches the window. The deltas pull on both axes, so that an edge that
    // should stay put shows when it moves.
    QTest::newRow("top, 1") << QPoint(400, 0) << Qt::SizeVerCursor << QPoint(10, -10)
                            << QRect(50, 40, 800, 610);
    QTest::newRow("right, 2") << QPoint(797, 50) << Qt::SizeHorCursor << QPoint(10, 10)
                              << QRect(50, 50, 810, 600);
    QTest::newRow("bottom, 4") << QPoint(400, 597) << Qt::SizeVerCursor << QPoint(10, 10)
                               << QRect(50, 50, 800, 610);
    QTest::newRow("left, 8") << QPoint(2, 50) << Qt::SizeHorCursor << QPoint(-10, 10)
                             << QRect(40, 50, 810, 600);
    QTest::newRow("top-left, 9") << QPoint(2, 0) << Qt::SizeFDiagCursor << QPoint(-10, -10)
                                 << QRect(40, 40, 810, 610);
    QTest::newRow("top-right, 3") << QPoint(797, 0) << Qt::SizeBDiagCursor << QPoint(10, -10)
                                  << QRect(50, 40, 810, 610);
    QTest::newRow("bottom-right, 6")
        << QPoint(797, 597) << Qt::SizeFDiagCursor << QPoint(10, 10) << QRect(50, 50, 810, 610);
    QTest::newRow("bottom-left, 12")
        << QPoint(0, 597) << Qt::SizeBDiagCursor << QPoint(-10, 10) << QRect(40, 50, 810, 610);
    QTest::newRow("row 1 at the left is only the left edge")
        << QPoint(0, 1) << Qt::SizeHorCursor << QPoint(-10, -10) << QRect(40, 50, 810, 600);
    QTest::newRow("column 3 of row 0 is only the top edge")
        << QPoint(3, 0) << Qt::SizeVerCursor << QPoint(-10, -10) << QRect(50, 40, 800, 610);
    QTest::newRow("column width - 4 of row 0 is only the top edge")
        << QPoint(796, 0) << Qt::SizeVerCursor << QPoint(10, -10) << QRect(50, 40, 800, 610);
    QTest::newRow("row height - 4 at the right is only the right edge")
        << QPoint(799, 596) << Qt::SizeHorCursor << QPoint(10, 10) << QRect(50, 50, 810, 600);
    QTest::newRow("inside, no edge")
        << QPoint(400, 50) << Qt::ArrowCursor << QPoint(10, 10) << Restored;
}

void TestFrameless::edgeZones()
{
    QFETCH(QPoint, at);
    QFETCH(Qt::CursorShape, cursor);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);

    clickMaximButton();
    // Sets the arrow first, so that the cursor checked next comes from the hover at the row's own
    // point.
    Mouse(window.get(), QPoint(400, 50)).hover();
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);

    Mouse mouse(window.get(), at);
    mouse.hover();
    QCOMPARE(window->cursor().shape(), cursor);
    mouse.press();
    QCOMPARE(window->cursor().shape(), cursor);
    // With the top or left edge the first step also shifts the window's origin. The second must
    // still add just its own half: -5 and -5 make the width 810.
    mouse.moveBy(delta / 2);
    mouse.moveBy(delta - delta / 2);
    QCOMPARE(window->geometry(), expected);
    QCOMPARE(window->cursor().shape(), cursor);
    mouse.release();
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

void TestFrameless::refusedStepEndsGesture_data()
{
    QTest::addColumn<QPoint>("pressAt");
    QTest::addColumn<QPoint>("grow");
    QTest::addColumn<QRect>("grown");
    QTest::addColumn<QPoint>("refused");
    QTest::addColumn<QPoint>("further");
    QTest::addColumn<QPoint>("pressAgainAt");
    QTest::addColumn<QRect>("resizedAgain");

    // "further" brings the grown window exactly onto the limit, a step that is allowed on its
    // own: a second press shows it.
    QTest::newRow("right edge below the minimum width")
        << QPoint(799, 300) << QPoint(50, 0) << QRect(50, 50, 850, 600) << QPoint(-60, 0)
        << QPoint(-50, 0) << QPoint(849, 300) << QRect(50, 50, 800, 600);
    QTest::newRow("bottom edge below the minimum height")
        << QPoint(400, 599) << QPoint(0, 40) << QRect(50, 50, 800, 640) << QPoint(0, -50)
        << QPoint(0, -40) << QPoint(400, 639) << QRect(50, 50, 800, 600);
    // The maximum is the available area: 900 + 1100 = 2000 is over 1920, while 900 + 1020 just
    // fits. Window coordinates begin at the moving edge, so column 0 serves both presses.
    QTest::newRow("left edge beyond the available width")
        << QPoint(0, 300) << QPoint(-100, 0) << QRect(-50, 50, 900, 600) << QPoint(-1100, 0)
        << QPoint(-1020, 0) << QPoint(0, 300) << QRect(-1070, 50, 1920, 600);
    // Likewise 700 + 400 = 1100 is over 1080, and 700 + 380 just fits.
    QTest::newRow("top edge beyond the available height")
        << QPoint(400, 0) << QPoint(0, -100) << QRect(50, -50, 800, 700) << QPoint(0, -400)
        << QPoint(0, -380) << QPoint(400, 0) << QRect(50, -430, 800, 1080);
}

void TestFrameless::refusedStepEndsGesture()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, grow);
    QFETCH(QRect, grown);
    QFETCH(QPoint, refused);
    QFETCH(QPoint, further);
    QFETCH(QPoint, pressAgainAt);
    QFETCH(QRect, resizedAgain);

    clickMaximButton();
    Mouse mouse(window.get(), pressAt);
    mouse.press();
    mouse.moveBy(grow);
    QCOMPARE(window->geometry(), grown);

    // A step past the limit is dropped as a whole, not cut down to the limit. The window keeps its
    // last size, and the arrow returns with the button still down.
    mouse.moveBy(refused);
    QCOMPARE(window->geometry(), grown);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);

    // The button is still held, but the gesture is over: only a new press can resize again.
    mouse.moveBy(further);
    QCOMPARE(window->geometry(), grown);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
    mouse.release();

    Mouse(window.get(), pressAgainAt).drag(further);
    QCOMPARE(window->geometry(), resizedAgain);
}

void TestFrameless::childrenKeepOrPassTheMouse_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");

    // Negative coordinates count from the child's right and bottom (-1 is the last column).
    const QPoint delta(30, 20);
    const QRect moved = Restored.translated(delta);
    QTest::newRow("title text") << QStringLiteral("app_dock_bar_name_text_label") << QPoint(5, 5)
                                << delta << moved;
    QTest::newRow("logo") << QStringLiteral("app_dock_bar_name_logo_label") << QPoint(5, 5) << delta
                          << moved;
    QTest::newRow("space label") << QStringLiteral("app_dock_bar_name_title_label") << QPoint(1, 5)
                                 << delta << moved;
    QTest::newRow("title bar's empty area")
        << QStringLiteral("app_window_name_dock_bar") << QPoint(400, 20) << delta << moved;
    // The last row belongs to the bottom edge, so the height grows by 20 and the 30 sideways is
    // ignored.
    QTest::newRow("status bar's bottom row") << QStringLiteral("app_window_name_status_bar")
                                             << QPoint(100, -1) << delta << QRect(50, 50, 800, 620);
    // The three buttons keep the mouse, unlike the labels above, which let the title bar drag
    // start on them.
    QTest::newRow("minimise button")
        << QStringLiteral("app_dock_bar_name_minim_button") << QPoint(5, 5) << delta << Restored;
    QTest::newRow("maximise button")
        << QStringLiteral("app_dock_bar_name_maxim_button") << QPoint(5, 5) << delta << Restored;
    QTest::newRow("close button") << QStringLiteral("app_dock_bar_name_close_button")
                                  << QPoint(5, 5) << delta << Restored;
    // The preview reaches into the 3-pixel right edge zone.
    QTest::newRow("preview's right column")
        << QStringLiteral("app_splitter_browser") << QPoint(-1, 100) << QPoint(30, 0) << Restored;
}

void TestFrameless::childrenKeepOrPassTheMouse()
{
    QFETCH(QString, child);
    QFETCH(QPoint, at);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);

    clickMaximButton();
    auto *named = window->findChild<QWidget *>(child);
    QVERIFY(named);
    // Adding the size before the remainder turns -1 into the last index: at a height of 30, (-1 +
    // 30) % 30 = 29, while 5 stays 5. An offset must be smaller than the child, or it wraps round.
    const QPoint local(
        (at.x() + named->width()) % named->width(), (at.y() + named->height()) % named->height());
    const QPoint windowPoint = named->mapTo(window.get(), local);
    QWidget *receiver = receiverAt(window.get(), windowPoint);
    // The point has to hit the named child or a widget inside it; if something else covered it,
    // the geometry check would say nothing about this child. On failure the class of the widget
    // found is printed.
    QVERIFY2(receiver == named || named->isAncestorOf(receiver),
        qPrintable(receiver->metaObject()->className()));

    // The release lands off the button, so a button press never becomes a click.
    Mouse(window.get(), windowPoint).drag(delta);
    QCOMPARE(window->geometry(), expected);
}

QTEST_MAIN(TestFrameless)
#include "tst_frameless.moc"
