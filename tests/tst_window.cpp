// The main window as it is assembled: parts, looks, menu, title and the
// live preview behind every keystroke.
#include "document/fileinfo.h"
#include "markdown/pagetemplate.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appstatusbar.h"
#include "ui/app/appui.h"
#include "ui/editor/bppmarkdown.h"

#include "testsupport.h"

#include <QAbstractButton>
#include <QGlyphRun>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QResource>
#include <QScreen>
#include <QStatusBar>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>
#include <QWebElement>
#include <QWebFrame>
#include <QWebView>
#include <QWindow>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The handler and the filter below are plain functions with no room for a context pointer, so what
// they share with keystrokeRendersPreview() has to live at file scope. That test sets the count
// back to zero before it starts.
int previewLogLines = 0;
QString previewLogSource;
QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// The test run silences the page log through QT_LOGGING_RULES, which
// outranks setFilterRules; a filter turns it back on here.
void enablePreviewLog(QLoggingCategory *category)
{
    // installFilter() runs the new filter before it hands back the old one.
    if (previousFilter)
        previousFilter(category);
    // Other categories keep what the previous filter gave them. During the very first run
    // previousFilter is still null, and they simply stay as they are.
    if (qstrcmp(category->categoryName(), "nodrel.preview") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Counts the rendered-page log lines: one per conversion that reached the
// preview.
void countPreviewLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Page lines are swallowed here, so the counting adds nothing to the test output. The rest
    // goes on to the handler that was there before, or to stderr when there was none.
    if (qstrcmp(context.category, "nodrel.preview") == 0) {
        ++previewLogLines;
        // Qt fills in file and function in debug builds, and in release builds only when
        // QT_MESSAGELOGCONTEXT is defined. Without them both parts are empty and the check on
        // previewLogSource fails.
        previewLogSource = QStringLiteral("%1 %2").arg(
            QLatin1String(context.file), QLatin1String(context.function));
    } else if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// Writes a menu as one line that a test can compare in one go: "Save As|Ctrl+Shift+S" for an
// entry, "Theme|" for one without a shortcut, "-" for a separator, joined with semicolons.
// shortcut() gives the first key sequence of an action, so further ones do not show. PortableText
// keeps the key names the same in every interface language.
QString menuLayout(const QMenu *menu)
{
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        entries << (action->isSeparator() ? QStringLiteral("-")
                                          : action->text() + QLatin1Char('|')
                    + action->shortcut().toString(QKeySequence::PortableText));
    }
    return entries.join(QLatin1Char(';'));
}

// What the screen shows of the open menu, read back from the X server: each
// entry on the style sheet's white with its text drawn in dark. Empty when
// it does.
QString menuPaintFaults(QMenu *menu)
{
    // A popup's geometry() is in screen coordinates, as the grab of window 0, the whole screen,
    // expects. Inside the picture the menu starts at 0,0, so the rectangles of actionGeometry()
    // fit without a shift.
    const QRect area = menu->geometry();
    const QImage shot
        = menu->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    QStringList faults;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        // Clipped to the picture, because pixel() must not be asked for a point outside it. An
        // entry that lies wholly outside ends up with no pixels and is reported through the all ==
        // 0 check.
        const QRect item = menu->actionGeometry(action) & shot.rect();
        int white = 0;
        int dark = 0;
        for (int y = item.top(); y <= item.bottom(); ++y) {
            for (int x = item.left(); x <= item.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                // A comparison adds 1 or 0. White has to match exactly; the blended edges of
                // letters are not white, and they are dark only below a grey of 100.
                white += pixel == qRgb(255, 255, 255);
                dark += qGray(pixel) < 100;
            }
        }
        // At least seven tenths of the entry must be white and 20 pixels dark. An entry of 398 by
        // 30 pixels has 11940, so it needs 8358 white ones. Too little white means a wrong
        // background, too little dark means that the text is not drawn.
        const int all = item.width() * item.height();
        if (all == 0 || white < all * 7 / 10 || dark < 20) {
            faults << QStringLiteral("%1: %2 of %3 white, %4 dark")
                          .arg(action->text())
                          .arg(white)
                          .arg(all)
                          .arg(dark);
        }
    }
    return faults.join(QStringLiteral("; "));
}

// Every translated text of the Chinese translation, as plain text lines.
QStringList chineseTexts()
{
    // Read from the source tree at the path set at build time, not from the compiled translation.
    // If it cannot be opened the list is empty, which chineseTextsHaveGlyphs() catches by asking
    // for more than 40 lines.
    QFile file(QStringLiteral(NODREL_SOURCE_DIR "/translations/lang_zh_CN.ts"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement
            && xml.name() == QLatin1String("translation")) {
            QString text = xml.readElementText();
            if (Qt::mightBeRichText(text))
                text = QTextDocumentFragment::fromHtml(text).toPlainText();
            // U+2028 and U+2029 are Unicode's line and paragraph separators. Each piece must be a
            // single line because missingGlyphs() lays out one line and no more.
            for (const QString &line :
                text.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}\\x{2029}]")),
                    Qt::SkipEmptyParts))
                lines << line;
        }
    }
    return lines;
}

// The characters of `text` for which Qt, laying it out in `font` with its
// fallback fonts, finds no glyph (and would draw a box).
QString missingGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QString missing;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        // Glyph index 0 is by convention a font's "missing glyph". The layout makes separate runs
        // for separate fonts, so the message names the font that failed, next to the full text and
        // not the single character.
        if (run.glyphIndexes().contains(0))
            missing += QStringLiteral("[%1 in %2]").arg(text, run.rawFont().familyName());
    }
    return missing;
}

} // namespace

// Each test gets its own window: Qt Test calls init() before and cleanup() after every test
// function and every data row. The functions ending in _data only fill the rows for their
// namesakes. Parts are looked up by object name, so renaming an object in the window breaks the
// tests that ask for it.
class TestWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void partsAndLayout();
    void windowCoversAvailableArea();
    void styleSheetAndBackground();
    void resourcesAsBundled_data();
    void resourcesAsBundled();
    void pageTemplateBytes();
    void menuEntries();
    void menuSignalsOncePerTrigger();
    void menuOpensUnderSetupButton();
    void openMenuPaintsEveryEntryOnWhite();
    void titleText_data();
    void titleText();
    void statusBand();
    void panesStayEvenWhenResized();
    void keystrokeRendersPreview();
    void editingTheEndKeepsTheEndInView();
    void chineseWithTranslation();
    void chineseTextsHaveGlyphs();

private:
    // Searches the whole tree below the window and gives null when no object has both this name
    // and this type. The window must exist, so part() cannot be used between window.reset() and
    // the next make_unique.
    template <typename T> T *part(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    void type(const QString &text);

    // Sole owner of the window. A few tests empty or replace it themselves, so it may be null when
    // cleanup() runs; resetting it again then does nothing.
    std::unique_ptr<AppUi> window;
};

void TestWindow::init()
{
    window = std::make_unique<AppUi>();
}

void TestWindow::cleanup()
{
    window.reset();
}

void TestWindow::type(const QString &text)
{
    TestSupport::typeInto(part<BppMarkDown>("app_splitter_markdown"), text);
}

void TestWindow::partsAndLayout()
{
    QCOMPARE(window->objectName(), QStringLiteral("app_window_name_self_name"));
    auto *layout = qobject_cast<QVBoxLayout *>(window->layout());
    QVERIFY(layout);
    QCOMPARE(layout->objectName(), QStringLiteral("app_window_name_layout"));
    QCOMPARE(layout->contentsMargins(), QMargins(1, 1, 1, 1));
    QCOMPARE(layout->spacing(), 0);

    // The tab bar shows only while several documents are open.
    const QStringList order = {QStringLiteral("app_window_name_dock_bar"),
        QStringLiteral("app_window_name_tab_bar"), QStringLiteral("app_window_name_splitter"),
        QStringLiteral("app_window_name_status_bar")};
    QCOMPARE(layout->count(), order.size());
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(layout->itemAt(i)->widget()->objectName(), order.at(i));
    QVERIFY(qobject_cast<AppDockBar *>(layout->itemAt(0)->widget()));
    QVERIFY(layout->itemAt(1)->widget()->isHidden());
    QVERIFY(qobject_cast<AppSplitter *>(layout->itemAt(2)->widget()));
    QVERIFY(qobject_cast<AppStatusBar *>(layout->itemAt(3)->widget()));

    const auto flags = window->windowFlags();
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(window->hasMouseTracking());

    auto *dockBar = part<AppDockBar>("app_window_name_dock_bar");
    QCOMPARE(dockBar->height(), 55);
    for (const char *name : {"app_dock_bar_name_close_button", "app_dock_bar_name_maxim_button",
             "app_dock_bar_name_minim_button", "app_dock_bar_name_setup_button"})
        QVERIFY2(dockBar->findChild<QToolButton *>(QLatin1String(name)), name);
    for (const char *name : {"app_dock_bar_name_logo_label", "app_dock_bar_name_text_label",
             "app_dock_bar_name_title_label"})
        QVERIFY2(dockBar->findChild<QLabel *>(QLatin1String(name)), name);
    QVERIFY(!dockBar->findChild<QLabel *>(QStringLiteral("app_dock_bar_name_logo_label"))
                 ->pixmap(Qt::ReturnByValue)
                 .isNull());
}

void TestWindow::windowCoversAvailableArea()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The two checks belong together: a maximized window could have the same geometry, but here
    // the size has to come from the window's normal state.
    QCOMPARE(window->geometry(), QGuiApplication::primaryScreen()->availableGeometry());
    QVERIFY(!window->isMaximized());
}

void TestWindow::styleSheetAndBackground()
{
    const QString sheet = qApp->styleSheet();
    QVERIFY(sheet.contains(QStringLiteral("#app_window_name_splitter")));
    QVERIFY(sheet.contains(QStringLiteral("#dialog_message_check_box")));

    const QBrush brush = window->palette().brush(QPalette::Window);
    // The brush is a strip one pixel wide and 100 high, which repeats across the width; the colour
    // is checked halfway down, at row 50.
    QCOMPARE(brush.texture().size(), QSize(1, 100));
    QCOMPARE(brush.texture().toImage().pixelColor(0, 50), QColor(0x2f, 0x37, 0x3d));
    QVERIFY(window->autoFillBackground());

    // What a person sees in the 1-pixel margin around the content.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QImage shot = window->grab().toImage();
    QCOMPARE(shot.pixelColor(0, shot.height() / 2), QColor(0x2f, 0x37, 0x3d));
    // This point is in the dock bar and not in the margin: the bar is 55 pixels high below a
    // 1-pixel margin, so row 30 lies within it. The same colour has to show there as well.
    QCOMPARE(shot.pixelColor(shot.width() / 2, 30), QColor(0x2f, 0x37, 0x3d));
}

void TestWindow::resourcesAsBundled_data()
{
    // An invalid QSize() marks a resource that is no picture; its size is then not looked at.
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<QSize>("imageSize");

    QTest::newRow("style sheet") << ":/qss/default" << true << QSize();
    QTest::newRow("page template") << ":/html/default" << false << QSize();
    QTest::newRow("marked") << ":/script/marked" << true << QSize();
    QTest::newRow("title_bg") << ":/images/title_bg" << false << QSize(1, 100);
    QTest::newRow("logo") << ":/images/logo_m_t" << false << QSize(16, 16);
    for (const char *name : {"close", "max", "normal", "mini", "setup"})
        QTest::newRow(name) << QStringLiteral(":/images/%1").arg(QLatin1String(name)) << false
                            << QSize(24, 24);
    QTest::newRow("close_dialog") << ":/images/close_dialog" << false << QSize(14, 14);
    QTest::newRow("page_process") << ":/images/page_process" << false << QSize(64, 64);
    QTest::newRow("about_icon") << ":/images/about_icon" << false << QSize(200, 200);
}

void TestWindow::resourcesAsBundled()
{
    QFETCH(QString, path);
    QFETCH(bool, compressed);
    QFETCH(QSize, imageSize);

    const QResource resource(path);
    QVERIFY(resource.isValid());
    // Any algorithm but zlib counts as not compressed, so a row with true fails also when the
    // resource is packed in another way.
    QCOMPARE(resource.compressionAlgorithm() == QResource::ZlibCompression, compressed);
    if (imageSize.isValid())
        QCOMPARE(QImage(path).size(), imageSize);
}

void TestWindow::pageTemplateBytes()
{
    QFile file(QStringLiteral(":/html/default"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("<html>\r\n"));
    QVERIFY(bytes.endsWith("\r\n</html>"));
    // The template is filled in with QString::arg(), which replaces numbered place markers. With a
    // single percent sign in the text there is one marker and nothing else that could be taken for
    // one.
    QCOMPARE(bytes.count('%'), 1);
    // Equal counts mean that each line feed has a carriage return before it: "a\r\nb\n" would give
    // 2 against 1.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QVERIFY(bytes.contains("\t<header>\r\n"));
    QVERIFY(bytes.contains("\r\n%1\r\n") || bytes.contains("\t%1\r\n"));
}

void TestWindow::menuEntries()
{
    auto *menu = part<AppSetupMenu>("app_dock_bar_name_setup_menu");
    if (!menu)
        menu = part<AppDockBar>("app_window_name_dock_bar")->setupMenu();
    QCOMPARE(menu->objectName(), QStringLiteral("app_dock_bar_name_setup_menu"));
    QCOMPARE(menu->minimumWidth(), 400);
    QCOMPARE(menu->maximumWidth(), 400);
    QCOMPARE(menuLayout(menu),
        QStringLiteral("Double View|Ctrl+Alt+D;Editor View|Ctrl+Alt+E;Preview View|Ctrl+Alt+P;"
                       "Full Screen|F11;-;Theme|;Preview Style|;Focus Mode|F8;Focus On|;"
                       "Typewriter Scrolling|F9;Reading Width in Every View|;-;"
                       "New|Ctrl+N;Open|Ctrl+O;Save|Ctrl+S;Save As|Ctrl+Shift+S;"
                       "Save To Html|Ctrl+H;Export To Pdf|Ctrl+Shift+E;Print|Ctrl+P;"
                       "Export To Odt|Ctrl+Alt+O;Export via Pandoc|;Copy As|;"
                       "Recent Files|;Close|Ctrl+W;Reopen Documents at Start|;-;"
                       "Find and Replace|Ctrl+F;Outline|Ctrl+Shift+O;Format|;-;"
                       "Check Spelling|;Spelling Language|;-;Math|Ctrl+Shift+M;-;"
                       "Zoom In|Ctrl+=;Zoom Out|Ctrl+-;Actual Size|Ctrl+0;-;"
                       "Keyboard Shortcuts|F1;About|;-;Exit|Ctrl+Q"));
    // Owned by the window: it goes when the window goes.
    QCOMPARE(menu->window(), static_cast<QWidget *>(menu));
    // A QPointer turns null when its object is deleted, which makes the deletion visible without
    // touching the dead menu.
    const QPointer<AppSetupMenu> owned(menu);
    window.reset();
    QVERIFY(owned.isNull());
}

void TestWindow::menuSignalsOncePerTrigger()
{
    // A menu of its own: the window's is wired to commands that open dialogs.
    AppSetupMenu menu;
    const QVector<QPair<QString, const char *>> routes = {
        {QStringLiteral("Double View"), SIGNAL(doubleViewSignal())},
        {QStringLiteral("Editor View"), SIGNAL(editViewSignal())},
        {QStringLiteral("Preview View"), SIGNAL(previewSignal())},
        {QStringLiteral("New"), SIGNAL(newFileSignal())},
        {QStringLiteral("Open"), SIGNAL(openFileSignal())},
        {QStringLiteral("Close"), SIGNAL(closeFileSignal())},
        {QStringLiteral("Save"), SIGNAL(saveMarkdownSignal())},
        {QStringLiteral("Save As"), SIGNAL(saveAsSignal())},
        {QStringLiteral("Save To Html"), SIGNAL(saveHtmlSignal())},
        {QStringLiteral("Export To Pdf"), SIGNAL(exportPdfSignal())},
        {QStringLiteral("Print"), SIGNAL(printSignal())},
        {QStringLiteral("Export To Odt"), SIGNAL(exportOdtSignal())},
        {QStringLiteral("Check Spelling"), SIGNAL(spellCheckSignal(bool))},
        {QStringLiteral("About"), SIGNAL(aboutSignal())},
        {QStringLiteral("Exit"), SIGNAL(exitSignal())},
    };
    for (const auto &route : routes) {
        // Spies on all 15 signals are made anew for each entry, so after one trigger its own
        // signal must count 1 and the other 14 must count 0. A mistyped signature gives a spy that
        // stays at 0, and fails in its own round.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const auto &any : routes)
            spies.push_back(std::make_unique<QSignalSpy>(&menu, any.second));

        const QList<QAction *> actions = menu.actions();
        auto action = std::find_if(
            actions.begin(), actions.end(), [&](QAction *a) { return a->text() == route.first; });
        QVERIFY(action != actions.end());
        (*action)->trigger();

        for (int i = 0; i < routes.size(); ++i)
            QCOMPARE(spies.at(i)->count(), i == routes.indexOf(route) ? 1 : 0);
    }
}

void TestWindow::menuOpensUnderSetupButton()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *dockBar = part<AppDockBar>("app_window_name_dock_bar");
    auto *button
        = dockBar->findChild<QToolButton *>(QStringLiteral("app_dock_bar_name_setup_button"));
    AppSetupMenu *menu = dockBar->setupMenu();

    QRect shown;
    // The click below does not return while the menu is open, so the reading has to be set up
    // first. The timer fires inside the menu's own loop, notes the geometry and closes the menu to
    // let the click return.
    QTimer::singleShot(300, menu, [&]() {
        shown = menu->geometry();
        menu->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(shown.isValid());

    const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    QCOMPARE(shown.width(), 400);
    QCOMPARE(shown.right(), buttonRect.right());
    // QRect::bottom() is the last row inside the rectangle: a button from row 10 with a height of
    // 30 ends at 39, and the menu must start at 40.
    QCOMPARE(shown.top(), buttonRect.bottom() + 1);
}

void TestWindow::openMenuPaintsEveryEntryOnWhite()
{
    // The test display runs no compositor: a background the style sheet
    // does not give (a transparent one) shows black there.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *dockBar = part<AppDockBar>("app_window_name_dock_bar");
    auto *button
        = dockBar->findChild<QToolButton *>(QStringLiteral("app_dock_bar_name_setup_button"));
    AppSetupMenu *menu = dockBar->setupMenu();

    // The button runs the menu in a loop of its own; the screen is read
    // from inside it until the entries show or time runs out.
    bool shown = false;
    QString faults;
    QElapsedTimer since;
    QTimer probe;
    probe.setInterval(100);
    connect(&probe, &QTimer::timeout, menu, [&]() {
        if (!menu->isVisible())
            return;
        if (!shown) {
            shown = true;
            since.start();
        }
        faults = menuPaintFaults(menu);
        // An early picture may be taken before the entries are drawn, so a fault is final only
        // after five seconds counted from the first sight of the menu. The probe stops before the
        // menu closes, and its being inactive is what the wait below takes as the end.
        if (faults.isEmpty() || since.hasExpired(5000)) {
            probe.stop();
            menu->close();
        }
    });
    probe.start();
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(shown && !probe.isActive(), 10000);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

void TestWindow::titleText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("shown");

    QTest::newRow("new, modified") << "" << false << "*Untitled - Nodrel";
    QTest::newRow("new, saved") << "" << true << "Untitled - Nodrel";
    QTest::newRow("file, modified") << "notes.md" << false << "*notes.md - Nodrel";
    QTest::newRow("file, saved: its name") << "/tmp/notes.md" << true << "notes.md - Nodrel";
    // A name that looks like a finished title is not parsed: the suffix is added a second time,
    // and the star is part of the name, not the unsaved mark.
    QTest::newRow("name kept as is") << "*a - Nodrel" << true << "*a - Nodrel - Nodrel";
    // setWindowTitle() treats "[*]" as the place of its own modified mark; here it must come
    // through as plain characters.
    QTest::newRow("Qt's modified placeholder") << "a[*]b.md" << false << "*a[*]b.md - Nodrel";
}

void TestWindow::titleText()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    QFETCH(QString, shown);

    auto *label = part<QLabel>("app_dock_bar_name_text_label");
    // A new document has nothing unsaved yet.
    QCOMPARE(label->text(), QStringLiteral("Untitled - Nodrel"));
    // The platform window's title is what the taskbar and the window
    // switcher show; winId() creates it.
    window->winId();
    QCOMPARE(window->windowHandle()->title(), label->text());
    part<AppDockBar>("app_window_name_dock_bar")->setTitleText(name, saved);
    QCOMPARE(label->text(), shown);
    QCOMPARE(window->windowHandle()->title(), shown);
    // The whole path is one hover away.
    QCOMPARE(label->toolTip(), name.isEmpty() ? QString() : QFileInfo(name).absoluteFilePath());
}

void TestWindow::statusBand()
{
    auto *statusBar = part<AppStatusBar>("app_window_name_status_bar");
    QVERIFY(!statusBar->isSizeGripEnabled());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The counts keep the band one readable line high, however the window
    // is sized.
    for (const QSize size : {QSize(800, 600), QSize(1900, 1000)}) {
        window->resize(size);
        QTRY_COMPARE(window->size(), size);
        QVERIFY(statusBar->height() >= statusBar->fontMetrics().height());
        QVERIFY(statusBar->height() < 40);
        // The rows run from 0 to height - 1 and the last one is the layout's 1-pixel margin, so in
        // a window 600 pixels high the band ends at row 598.
        QCOMPARE(statusBar->geometry().bottom(), window->height() - 2);
    }
    QVERIFY(statusBar->currentMessage().isEmpty());

    // A note shows in the same line, and goes again.
    const int height = statusBar->height();
    statusBar->showMessage(QStringLiteral("A note"));
    QTRY_COMPARE(statusBar->currentMessage(), QStringLiteral("A note"));
    QCOMPARE(statusBar->height(), height);
    statusBar->clearMessage();
    QCOMPARE(statusBar->height(), height);

    // The preview's state is told after every change; told again, it
    // leaves a note in view.
    statusBar->setStandingMessage(QStringLiteral("A state"));
    QCOMPARE(statusBar->currentMessage(), QStringLiteral("A state"));
    statusBar->showNote(QStringLiteral("A note"));
    statusBar->setStandingMessage(QStringLiteral("A state"));
    QCOMPARE(statusBar->currentMessage(), QStringLiteral("A note"));
    // A state that differs from the last one does replace the note, and an empty one clears the
    // line.
    statusBar->setStandingMessage(QStringLiteral("Another state"));
    QCOMPARE(statusBar->currentMessage(), QStringLiteral("Another state"));
    statusBar->setStandingMessage(QString());
    QVERIFY(statusBar->currentMessage().isEmpty());
}

void TestWindow::panesStayEvenWhenResized()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *splitter = part<AppSplitter>("app_window_name_splitter");
    for (const QRect &geometry : {QRect(50, 50, 800, 600), QRect(0, 0, 1700, 900)}) {
        window->setGeometry(geometry);
        // The layout's margins take one pixel on each side, so 800 becomes 798. What the handle
        // leaves may be an odd number, hence the allowed difference of 1: 793 would split into 396
        // and 397.
        QTRY_COMPARE(splitter->width(), geometry.width() - 2);
        const QList<int> sizes = splitter->sizes();
        QVERIFY2(qAbs(sizes.at(0) - sizes.at(1)) <= 1,
            qPrintable(QStringLiteral("%1 and %2").arg(sizes.at(0)).arg(sizes.at(1))));
    }
}

void TestWindow::keystrokeRendersPreview()
{
    previewLogLines = 0;
    previousHandler = qInstallMessageHandler(countPreviewLog);
    previousFilter = QLoggingCategory::installFilter(enablePreviewLog);
    // Three keys, so at most three conversions can follow.
    type(QStringLiteral("# T"));
    window->appProxy()->waitForPreview();
    // Both are put back before the first check, since a failing check returns from the function at
    // once and would leave them installed for the tests that follow.
    QLoggingCategory::installFilter(previousFilter);
    qInstallMessageHandler(previousHandler);

    // Keys typed faster than they convert merge into the newest text; every
    // page that reaches the preview is logged with the place it comes from.
    QVERIFY(previewLogLines >= 1 && previewLogLines <= 3);
    QVERIFY2(previewLogSource.contains(QLatin1String("ui/preview/livepreview.cpp"))
            && previewLogSource.contains(QLatin1String("LivePreview::converted")),
        qPrintable(previewLogSource));

    FileInfo *record = window->appProxy()->fileInfo();
    QCOMPARE(part<AppSplitter>("app_window_name_splitter")->markdownText(), QStringLiteral("# T"));
    QVERIFY(!record->isSaved());
    QCOMPARE(window->appProxy()->htmlPage(),
        PageTemplate::text().arg(QStringLiteral("<h1 id=\"t\">T</h1>\n")));

    auto *browser = part<QWebView>("app_splitter_browser");
    QCOMPARE(browser->page()->mainFrame()->toPlainText().trimmed(), QStringLiteral("T"));
    QCOMPARE(
        part<QLabel>("app_dock_bar_name_text_label")->text(), QStringLiteral("*Untitled - Nodrel"));
}

void TestWindow::editingTheEndKeepsTheEndInView()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *editor = part<BppMarkDown>("app_splitter_markdown");
    QStringList paragraphs;
    for (int i = 0; i < 300; ++i)
        paragraphs << QStringLiteral("Paragraph %1 of a long document.").arg(i);
    editor->setPlainText(paragraphs.join(QStringLiteral("\n\n")));
    // Waiting here makes sure that the position checked next belongs to the long page and not to
    // an earlier, empty one.
    window->appProxy()->waitForPreview();

    QWebFrame *frame = part<QWebView>("app_splitter_browser")->page()->mainFrame();
    QCOMPARE(frame->scrollPosition().y(), 0);
    editor->moveCursor(QTextCursor::End);
    // The empty line matters: with a single line break the words would join the last paragraph
    // instead of making one of their own.
    type(QStringLiteral("\n\nThe end"));
    window->appProxy()->waitForPreview();

    // The new last paragraph is in view, though the reader was at the top.
    const QWebElement end = frame->findFirstElement(QStringLiteral("body > p:last-child"));
    QCOMPARE(end.toPlainText(), QStringLiteral("The end"));
    // Both rectangles are in page coordinates: the scroll position is the top left corner of what
    // is visible.
    const QRect visible(frame->scrollPosition(), frame->geometry().size());
    QVERIFY2(visible.contains(end.geometry()),
        qPrintable(QStringLiteral("%1 not in %2+%3")
                       .arg(end.geometry().top())
                       .arg(visible.top())
                       .arg(visible.height())));
}

void TestWindow::chineseWithTranslation()
{
    window.reset();
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NODREL_BUILD_DIR "/lang_zh_CN.qm")));
    // The texts are looked up while the window is built, so the translator goes in between the old
    // window and the new one.
    qApp->installTranslator(&translator);
    window = std::make_unique<AppUi>();
    const QString title = part<QLabel>("app_dock_bar_name_text_label")->text();
    const QString menu = menuLayout(part<AppDockBar>("app_window_name_dock_bar")->setupMenu());
    window.reset();
    qApp->removeTranslator(&translator);

    QCOMPARE(title, QStringLiteral("未命名 - Nodrel"));
    // The bar closes the entry text in menuLayout(), so "Open|" is looked for as the end of an
    // entry and is not found in the middle of a longer text.
    for (const char *english :
        {"Double View", "Editor View", "Preview View", "New", "Open", "Save", "Save As",
            "Save To Html", "Export To Pdf", "Print", "Close", "Reopen Documents at Start",
            "Format", "Check Spelling", "Spelling Language", "About", "Exit"})
        QVERIFY2(!menu.contains(QLatin1String(english) + QLatin1Char('|')), qPrintable(menu));
    QVERIFY(menu.contains(QStringLiteral("Ctrl+Alt+D")));
}

void TestWindow::chineseTextsHaveGlyphs()
{
    const QStringList texts = chineseTexts();
    QVERIFY(texts.size() > 40);
    QVERIFY(texts.join(QString()).contains(QStringLiteral("打开")));

    // The fonts the Chinese interface really uses: each part's, after the
    // style sheet has been applied.
    window.reset();
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NODREL_BUILD_DIR "/lang_zh_CN.qm")));
    qApp->installTranslator(&translator);
    window = std::make_unique<AppUi>();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The menu is added by hand, as the loop below takes labels, buttons, editors and status bars
    // only. Equal fonts are listed once, because every text is laid out in every font.
    QList<QFont> fonts
        = {QApplication::font(), part<AppDockBar>("app_window_name_dock_bar")->setupMenu()->font()};
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if ((qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
                || qobject_cast<QPlainTextEdit *>(widget) || qobject_cast<QStatusBar *>(widget))
            && !fonts.contains(widget->font()))
            fonts << widget->font();
    }
    const QString title = part<QLabel>("app_dock_bar_name_text_label")->text();
    // The fonts are copies, so they can still be used after the window is gone.
    window.reset();
    qApp->removeTranslator(&translator);

    QString missing = missingGlyphs(title, fonts.constFirst());
    for (const QFont &font : qAsConst(fonts)) {
        for (const QString &text : texts)
            missing += missingGlyphs(text, font);
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.left(2000)));
}

// QTEST_MAIN writes a main() that creates the QApplication and runs the slots. The moc output is
// included by hand because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestWindow)
#include "tst_window.moc"
