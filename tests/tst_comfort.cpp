// Comfort for long writing in the real window: the themes as the screen
// shows them, full screen, focus mode, typewriter scrolling, the reading
// width and the preview's style with a user's style sheet, against a web
// server of the test's own that notes every request.
#include "settings/appidentity.h"
#include "testsupport.h"
#include "ui/app/appcomfort.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appwritingtools.h"
#include "ui/dialogs/shortcutsdialog.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/focusdimmer.h"
#include "ui/writing/findbar.h"
#include "windowfixture.h"

#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBlock>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QtTest>

namespace {

// Notes the path of every request and answers with a style sheet that turns
// paragraphs red, or a red picture.
class Server : public QObject
{
public:
    Server()
    {
        server.listen(QHostAddress::LocalHost);
        connect(&server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket]() {
                    requested << QString::fromLatin1(socket->readAll().split(' ').value(1));
                    const QByteArray body = "p { color: rgb(255, 0, 0) !important }";
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/css\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
        });
    }

    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()); }

    QStringList requested;

private:
    QTcpServer server;
};

// The share of an area's pixels that are dark, and of those that are light.
struct Shares
{
    double dark = 0;
    double light = 0;
};

Shares shares(const QImage &image)
{
    int dark = 0;
    int light = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            dark += lightness < 90;
            light += lightness > 170;
        }
    }
    const double all = qMax(1, image.width() * image.height());
    return {dark / all, light / all};
}

// What the screen shows of `widget`.
QImage onScreen(QWidget *widget)
{
    const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage();
}

// The darkest pixel of the editor's line `line` left of `right`, as the
// screen shows it.
int darkestOfLine(BppMarkDown *editor, int line, int right = -1)
{
    QTextCursor cursor(editor->document()->findBlockByNumber(line));
    const QRect rect = editor->cursorRect(cursor);
    const QImage image
        = onScreen(editor->viewport())
              .copy(0, rect.top() + 2, right < 0 ? editor->viewport()->width() : right,
                  qMax(1, rect.height() - 4));
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkest = qMin(darkest, QColor(image.pixel(x, y)).lightness());
    return darkest;
}

} // namespace

Q_DECLARE_METATYPE(AppTheme::Choice)
Q_DECLARE_METATYPE(AppTheme::Preview)

class TestComfort : public WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { AppIdentity::registerNames(); }
    void themesReachEverything_data();
    void themesReachEverything();
    void fullScreenRestoresTheWindow();
    void focusModeDimsAllButTheCaretsPart_data();
    void focusModeDimsAllButTheCaretsPart();
    void typewriterKeepsTheCaretLine();
    void readingWidth();
    void previewStyles_data();
    void previewStyles();
    void userStyleSheets_data();
    void userStyleSheets();

private:
    void showText(const QString &text);
    QString pageStyle(const QString &selector, const QString &property) const;
};

void TestComfort::showText(const QString &text)
{
    showWindow();
    part<AppSplitter>("app_window_name_splitter")->setMarkdownText(text);
    window->appProxy()->waitForPreview();
    QTest::qWait(200);
}

QString TestComfort::pageStyle(const QString &selector, const QString &property) const
{
    const QWebElement root = browser()->page()->mainFrame()->documentElement();
    return (selector == QLatin1String("html") ? root : root.findFirst(selector))
        .styleProperty(property, QWebElement::ComputedStyle);
}

void TestComfort::themesReachEverything_data()
{
    QTest::addColumn<AppTheme::Choice>("choice");
    QTest::addColumn<bool>("dark");

    QTest::newRow("light") << AppTheme::Choice::Light << false;
    QTest::newRow("dark") << AppTheme::Choice::Dark << true;
    QTest::newRow("as the system") << AppTheme::Choice::System << AppTheme::systemIsDark();
}

// Switched while the window shows a document: the page is not loaded again,
// every surface follows, also the menu and a dialog opened afterwards (style
// sheets cascade), and the choice outlasts the window.
void TestComfort::themesReachEverything()
{
    QFETCH(AppTheme::Choice, choice);
    QFETCH(bool, dark);

    showText(QStringLiteral("# Title\n\nSome text with `code` and a [link](http://x.org).\n\n"
                            "| a | b |\n|---|---|\n| 1 | 2 |\n"));
    QSignalSpy loads(browser()->page()->mainFrame(), &QWebFrame::loadStarted);
    window->comfort()->setTheme(AppTheme::Choice::Dark);
    window->comfort()->setTheme(choice);
    QTest::qWait(300);
    QCOMPARE(loads.count(), 0);
    // The text keeps its font through the style sheets applied again.
    QCOMPARE(editor()->document()->defaultFont(), editor()->font());
    QCOMPARE(editor()->font().pixelSize(), 18);

    window->writingTools()->findBar()->open();
    QTest::qWait(200);
    QList<QPair<QString, QImage>> surfaces {
        {QStringLiteral("editor"), onScreen(editor()->viewport())},
        {QStringLiteral("preview"), onScreen(browser())},
        {QStringLiteral("find bar"), onScreen(window->writingTools()->findBar())}};
    menu()->popup(window->mapToGlobal(QPoint(100, 60)));
    QVERIFY(QTest::qWaitForWindowExposed(menu()));
    QTest::qWait(200);
    surfaces.append({QStringLiteral("menu"), onScreen(menu())});
    menu()->hide();
    ShortcutsDialog dialog({{QStringLiteral("Command"), QStringLiteral("Keys")}});
    // Shown, not run: nothing has to answer it.
    dialog.setModal(false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(200);
    surfaces.append({QStringLiteral("dialog"), onScreen(&dialog)});
    dialog.hide();

    for (const auto &surface : qAsConst(surfaces)) {
        const Shares share = shares(surface.second);
        const QString seen = QStringLiteral("%1: %2 dark, %3 light")
                                 .arg(surface.first)
                                 .arg(share.dark)
                                 .arg(share.light);
        // Mostly the background, with some text of the other kind on it.
        if (dark)
            QVERIFY2(
                share.dark > 0.6 && share.light > 0.0003 && share.light < 0.2, qPrintable(seen));
        else
            QVERIFY2(
                share.light > 0.6 && share.dark > 0.0003 && share.dark < 0.2, qPrintable(seen));
    }
    // The chrome is dark in both.
    QVERIFY(shares(onScreen(part<QWidget>("app_window_name_dock_bar"))).dark > 0.6);
    // Exports stay light: the page itself never gets the theme.
    QVERIFY(!window->appProxy()->htmlPage().contains(QLatin1String("1e1f22")));

    window.reset();
    window = std::make_unique<AppUi>();
    QCOMPARE(window->comfort()->theme()->choice(), choice);
}

void TestComfort::fullScreenRestoresTheWindow()
{
    showWindow();
    window->showMaxRestore();
    window->setGeometry(QRect(120, 90, 900, 650));
    const QRect before = window->geometry();
    auto *dockBar = part<QWidget>("app_window_name_dock_bar");
    const QRect screen = window->screen()->geometry();

    for (const bool escape : {false, true}) {
        press(QStringLiteral("F11"));
        QTRY_COMPARE(window->geometry(), screen);
        QVERIFY(dockBar->isHidden());
        QVERIFY(window->comfort()->fullScreenAction()->isChecked());
        // Escape as the editor, which has the focus, passes it on.
        if (escape)
            QTest::keyClick(editor(), Qt::Key_Escape);
        else
            press(QStringLiteral("F11"));
        QVERIFY2(!window->comfort()->fullScreenAction()->isChecked(), escape ? "Escape" : "F11");
        QVERIFY(!dockBar->isHidden());
        QTRY_COMPARE(window->geometry(), before);
    }
}

void TestComfort::focusModeDimsAllButTheCaretsPart_data()
{
    QTest::addColumn<bool>("sentence");
    // The lines kept bright with the caret on line 3, of 7.
    QTest::addColumn<QVector<int>>("bright");

    QTest::newRow("paragraph") << false << QVector<int> {2, 3, 4};
    // Line 2 holds the end of the first sentence and the start of the
    // caret's.
    QTest::newRow("sentence") << true << QVector<int> {2, 3, 4};
}

void TestComfort::focusModeDimsAllButTheCaretsPart()
{
    QFETCH(bool, sentence);
    QFETCH(QVector<int>, bright);

    showText(QStringLiteral("First paragraph here.\n\nSecond one starts. Its second\n"
                            "sentence runs on\nover lines.\n\nThird paragraph.\n"));
    window->comfort()->setFocusSentence(sentence);
    window->comfort()->setFocusMode(true);
    QTextCursor cursor(editor()->document()->findBlockByNumber(3));
    editor()->setTextCursor(cursor);
    QTest::qWait(200);

    for (int line = 0; line < 7; ++line) {
        if (editor()->document()->findBlockByNumber(line).text().isEmpty())
            continue;
        const int darkest = darkestOfLine(editor(), line);
        // The text is #2f2f2f; dimmed it lies two thirds of the way to white.
        if (bright.contains(line))
            QVERIFY2(
                darkest < 90, qPrintable(QStringLiteral("line %1: %2").arg(line).arg(darkest)));
        else
            QVERIFY2(
                darkest > 140, qPrintable(QStringLiteral("line %1: %2").arg(line).arg(darkest)));
    }
    // Only the caret's sentence of line 2 is bright.
    const QTextBlock second = editor()->document()->findBlockByNumber(2);
    QTextCursor its(second);
    its.setPosition(second.position() + second.text().indexOf(QLatin1String("Its")));
    const int firstSentence = darkestOfLine(editor(), 2, editor()->cursorRect(its).left() - 4);
    QVERIFY2(sentence ? firstSentence > 140 : firstSentence < 90,
        qPrintable(QString::number(firstSentence)));
    QCOMPARE(editor()->focusDimmer()->range().start, sentence ? its.position() : second.position());
    window->comfort()->setFocusMode(false);
    QTest::qWait(200);
    QVERIFY(darkestOfLine(editor(), 0) < 90);
}

// Fifty lines typed key by key into the middle of a long text: the caret's
// line stays in the middle of the view.
void TestComfort::typewriterKeepsTheCaretLine()
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("Line %1 of the text.\n").arg(i);
    showText(text);
    window->comfort()->setTypewriter(true);
    editor()->setTextCursor(QTextCursor(editor()->document()->findBlockByNumber(100)));
    const int middle = editor()->viewport()->height() / 2;
    QVERIFY(qAbs(editor()->cursorRect().center().y() - middle) < 20);
    const int first = editor()->cursorRect().center().y();
    for (int i = 0; i < 50; ++i) {
        type(QStringLiteral("typed %1\n").arg(i));
        QVERIFY2(qAbs(editor()->cursorRect().center().y() - first) <= 3,
            qPrintable(QStringLiteral("line %1 at %2, not %3")
                           .arg(i)
                           .arg(editor()->cursorRect().center().y())
                           .arg(first)));
    }
    // Off, the view stays where it is while typing.
    window->comfort()->setTypewriter(false);
    const int value = editor()->verticalScrollBar()->value();
    type(QStringLiteral("x"));
    QCOMPARE(editor()->verticalScrollBar()->value(), value);
}

void TestComfort::readingWidth()
{
    showText(QString(300, QLatin1Char('x')) + QLatin1Char('\n'));
    const auto columnCharacters = [this]() {
        return double(editor()->viewport()->width() - 8)
            / editor()->fontMetrics().averageCharWidth();
    };
    const QWidget *gutter = editor()->findChild<QWidget *>(QStringLiteral("app_markdown_border"));
    // The full width: the text starts right after the gutter.
    const auto fullWidth = [this, gutter]() {
        return editor()->viewport()->mapTo(editor(), QPoint(0, 0)).x() < gutter->width() + 10;
    };
    QVERIFY(fullWidth());

    run(QStringLiteral("menu:Editor View"));
    QTest::qWait(100);
    QVERIFY2(qAbs(columnCharacters() - 80) < 1.5, qPrintable(QString::number(columnCharacters())));
    // Centred, with the gutter right beside the column.
    const QRect column(
        editor()->viewport()->mapTo(editor(), QPoint(0, 0)), editor()->viewport()->size());
    const int left = column.left();
    const int right = editor()->width() - column.right();
    QVERIFY2(qAbs(left - right) < 40, qPrintable(QStringLiteral("%1, %2").arg(left).arg(right)));
    QVERIFY(qAbs(gutter->geometry().right() - column.left()) < 10);

    run(QStringLiteral("menu:Double View"));
    QTest::qWait(100);
    QVERIFY(fullWidth());
    // Beside the preview the pane may be narrower than the column.
    window->comfort()->setReadingWidthAlways(true);
    QVERIFY2(columnCharacters() < 81.5, qPrintable(QString::number(columnCharacters())));
}

void TestComfort::previewStyles_data()
{
    QTest::addColumn<AppTheme::Preview>("style");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("font");

    QTest::newRow("classic") << AppTheme::Preview::Classic << "rgba(0, 0, 0, 0)"
                             << "Georgia";
    QTest::newRow("github") << AppTheme::Preview::GitHub << "rgb(255, 255, 255)"
                            << "Segoe UI";
    QTest::newRow("dark") << AppTheme::Preview::Dark << "rgb(30, 31, 34)"
                          << "Georgia";
}

void TestComfort::previewStyles()
{
    QFETCH(AppTheme::Preview, style);
    QFETCH(QString, background);
    QFETCH(QString, font);

    showText(QStringLiteral("# Title\n\nText.\n"));
    QSignalSpy loads(browser()->page()->mainFrame(), &QWebFrame::loadStarted);
    window->comfort()->setPreviewStyle(style);
    QCOMPARE(pageStyle(QStringLiteral("html"), QStringLiteral("background-color")), background);
    QVERIFY(pageStyle(QStringLiteral("html"), QStringLiteral("font-family")).contains(font));
    QCOMPARE(loads.count(), 0);
}

void TestComfort::userStyleSheets_data()
{
    QTest::addColumn<QByteArray>("css");
    // The colour of a paragraph; empty: the file is not used, and said so.
    QTest::addColumn<QString>("color");

    const QByteArray green = "p { color: rgb(0, 128, 0) !important }\n";
    QTest::newRow("used") << green << "rgb(0, 128, 0)";
    QTest::newRow("data picture") << green + "body { background: url(data:image/png;base64,AA==) }"
                                  << "rgb(0, 128, 0)";
    QTest::newRow("missing") << QByteArray() << "";
    QTest::newRow("binary") << QByteArray("p { color: red }\0\x01\xff", 19) << "";
    QTest::newRow("huge") << green + QByteArray(PreviewStyle::MaxFileBytes, ' ') << "";
    QTest::newRow("import") << "@import url({http}import.css);\n" + green << "";
    QTest::newRow("import string") << "@import \"{http}import.css\";\n" + green << "";
    QTest::newRow("picture") << green + "body { background: url({http}picture.png) }"
                             << "";
    QTest::newRow("escaped url") << green + "body { background: \\75 rl({http}escaped.png) }"
                                 << "";
    QTest::newRow("image set") << green
            + "body { background: -webkit-image-set(\"{http}set.png\" 1x) }"
                               << "";
    QTest::newRow("font") << green + "@font-face { font-family: x; src: url('{http}f.ttf') }"
                          << "";
}

void TestComfort::userStyleSheets()
{
    QFETCH(QByteArray, css);
    QFETCH(QString, color);

    Server server;
    const QString file = path(QStringLiteral("style.css"));
    if (!css.isEmpty())
        write(QStringLiteral("style.css"), css.replace("{http}", server.url().toLatin1()));
    showText(QStringLiteral("# Title\n\nText.\n"));
    window->comfort()->setPreviewStyle(AppTheme::Preview::File, file);
    QTest::qWait(500);

    auto *statusBar = part<QStatusBar>("app_window_name_status_bar");
    if (color.isEmpty()) {
        // The readable style stays.
        QCOMPARE(pageStyle(QStringLiteral("p"), QStringLiteral("color")),
            QStringLiteral("rgb(47, 47, 47)"));
        QVERIFY2(statusBar->currentMessage().contains(QLatin1String("style.css")),
            qPrintable(statusBar->currentMessage()));
    } else {
        QCOMPARE(pageStyle(QStringLiteral("p"), QStringLiteral("color")), color);
    }
    QCOMPARE(server.requested, QStringList());
}

QTEST_MAIN(TestComfort)
#include "tst_comfort.moc"
