/*
 * Tests a splitter that holds a Markdown editor on the left and its web preview on the right. Each
 * test builds its own SplitterFixture, so no widget or text passes from one table row to the next.
 * Text goes in through setMarkdownText, key clicks or the clipboard, and pages go in through the
 * fixture's load or straight into the live preview; results are read back from the widgets, the
 * web frame and signal spies. Spies are made after the setup and before the step under test, since
 * a spy made earlier would count the setup's own signals.
 */
#include "splitterfixture.h"

#include "markdown/htmlblocks.h"
#include "ui/app/appsplitter.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/preview/apppreview.h"
#include "ui/preview/livepreview.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QSplitterHandle>
#include <QTest>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QWindow>

#include <memory>

namespace {

// Names the pane a row of the drop table aims at; drops() turns it into the widget whose centre
// receives the drag.
enum class Pane
{
    Editor,
    Preview
};

// One kind of edit per table row, so that one test body can hold the same checks against the
// different ways text can change.
enum class Edit
{
    SetText,
    TypeLetter,
    TypeReturn,
    Backspace,
    Undo,
    Paste
};

// Builds a page whose height grows with the count. Numbers start at 0, so longPage(280) ends with
// "Paragraph 279".
QString longPage(int paragraphs)
{
    QString html = QStringLiteral("<html><body>");
    for (int i = 0; i < paragraphs; ++i)
        html += QStringLiteral("<p>Paragraph %1</p>").arg(i);
    return html + QStringLiteral("</body></html>");
}

// Shows a long page with the reader scrolled to `from` (-1: the bottom).
bool readLongPageAt(const SplitterFixture &panes, int from)
{
    // The window and the page come first because a frame has a range to scroll only when it has a
    // size and a page taller than that. A failure of either is returned for the caller's QVERIFY.
    if (!QTest::qWaitForWindowExposed(panes.splitter.get()) || !panes.load(longPage(300)))
        return false;
    QWebFrame *frame = panes.frame();
    frame->setScrollPosition(QPoint(0, from < 0 ? frame->scrollBarMaximum(Qt::Vertical) : from));
    // A frame clamps the position to its range. A page too short to scroll would stay at 0, and a
    // later check for 0 would then prove nothing, so that case is reported as false.
    return frame->scrollPosition().y() > 0;
}

// Where the reader was before the preview got a new page.
void addReaderPlaces()
{
    // -1 stands for the bottom of the page.
    QTest::addColumn<int>("from");

    QTest::newRow("middle") << 1000;
    QTest::newRow("bottom") << -1;
}

} // namespace

// Lets both enums be table columns: addColumn and QFETCH pass cells through Qt's meta type system.
// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Pane)
Q_DECLARE_METATYPE(Edit)

class TestSplitter : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs these private slots in the order they are declared. A slot ending in _data is no
    // test of its own: it fills the table, and the slot it is named after then runs once per row.
    void structure();
    void viewModes_data();
    void viewModes();
    void doubleViewSplitsEvenly_data();
    void doubleViewSplitsEvenly();
    void textChangedOncePerChange_data();
    void textChangedOncePerChange();
    void drops_data();
    void drops();
    void scriptsDoNotRun_data();
    void scriptsDoNotRun();
    void newTextStartsAtTop_data();
    void newTextStartsAtTop();
};

// Checks the splitter as it is built, without waiting for its window, so the sizes here come from
// the construction and not from a later layout.
void TestSplitter::structure()
{
    SplitterFixture panes;
    // QVERIFY leaves the function when it fails, so the pointers are checked before anything uses
    // them.
    QVERIFY(panes.editor);
    QVERIFY(panes.browser);
    AppSplitter &splitter = *panes.splitter;

    QCOMPARE(splitter.orientation(), Qt::Horizontal);
    QCOMPARE(splitter.count(), 2);
    QCOMPARE(splitter.widget(0), panes.editor);
    QCOMPARE(splitter.widget(1), panes.browser);
    QCOMPARE(splitter.handleWidth(), 1);
    // Handle 1 is the one between the two panes; QSplitter keeps handle 0 hidden at the edge.
    // Being disabled, it cannot be dragged, and the split changes by code alone.
    QVERIFY(!splitter.handle(1)->isEnabled());

    // Halves of the unshown splitter's width; the handle's pixel comes off the right pane.
    const QList<int> sizes = splitter.sizes();
    // The count is checked first because at() asserts on an index out of range.
    QCOMPARE(sizes.size(), 2);
    // With a width of 640 the halves are 320 and 320, and the handle leaves the right one 319,
    // hence a tolerance of one pixel.
    QVERIFY2(qAbs(sizes.at(0) - sizes.at(1)) <= 1,
        qPrintable(QStringLiteral("%1 and %2").arg(sizes.at(0)).arg(sizes.at(1))));
}

// Each row is a sequence of view changes and the state after the last of them. The empty list
// checks the state a new splitter starts in.
void TestSplitter::viewModes_data()
{
    QTest::addColumn<QStringList>("modes");
    QTest::addColumn<bool>("editorShown");
    QTest::addColumn<bool>("previewShown");

    QTest::newRow("initial") << QStringList() << true << true;
    QTest::newRow("preview") << QStringList {"preview"} << false << true;
    // Asking twice for the same view must not toggle it back.
    QTest::newRow("preview twice") << QStringList {"preview", "preview"} << false << true;
    QTest::newRow("editor") << QStringList {"editor"} << true << false;
    QTest::newRow("preview, then editor") << QStringList {"preview", "editor"} << true << false;
    QTest::newRow("editor, then preview") << QStringList {"editor", "preview"} << false << true;
    QTest::newRow("preview, then both") << QStringList {"preview", "double"} << true << true;
    QTest::newRow("editor, then both") << QStringList {"editor", "double"} << true << true;
}

void TestSplitter::viewModes()
{
    QFETCH(QStringList, modes);
    QFETCH(bool, editorShown);
    QFETCH(bool, previewShown);

    SplitterFixture panes(QSize(1001, 600));
    QVERIFY(QTest::qWaitForWindowExposed(panes.splitter.get()));
    AppSplitter &splitter = *panes.splitter;
    const QString text = QStringLiteral("# Title\n\nSome *text*.");
    splitter.setMarkdownText(text);
    // Gives the undo history an entry to lose. The cursor stands at the start after
    // setMarkdownText, so the text becomes "x# Title" and so on, which is what the comparison at
    // the end expects.
    QTest::keyClick(panes.editor, Qt::Key_X);
    // The preview follows the text by itself: its page is in before the
    // page the views are checked with.
    splitter.livePreview()->finish();
    QVERIFY(panes.load(QStringLiteral("<p>The page</p>")));
    QSignalSpy changed(&splitter, &AppSplitter::textChangedSignal);

    // A name other than "preview" and "editor" asks for both panes, so a misspelt row would
    // silently test the double view.
    for (const QString &mode : modes) {
        if (mode == QLatin1String("preview"))
            splitter.showPreview();
        else if (mode == QLatin1String("editor"))
            splitter.showEditView();
        else
            splitter.showDoubleView();
    }
    // Delivers what the view changes have posted, such as layout requests, before visibility and
    // widths are read.
    QCoreApplication::processEvents();

    QCOMPARE(panes.editor->isVisible(), editorShown);
    QCOMPARE(panes.browser->isVisible(), previewShown);
    // A pane shown alone takes the whole splitter.
    if (editorShown != previewShown) {
        // The cast gives the two branches a common type; the pane pointers are of different
        // classes.
        QWidget *shown = editorShown ? static_cast<QWidget *>(panes.editor) : panes.browser;
        // All 1001 pixels go to the one pane, with none held back for the handle.
        QCOMPARE(shown->width(), splitter.width());
    }

    // Switching views leaves the contents, and the history of edits, alone.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(splitter.markdownText(), QStringLiteral("x") + text);
    // Replacing the text on a view change could leave the same characters and still wipe the undo
    // history, so comparing the text alone would miss it.
    QVERIFY(panes.editor->document()->isUndoAvailable());
    // The loaded page differs from what the text converts to, so a preview refilled from the text
    // by a view change would show here.
    QCOMPARE(panes.frame()->toPlainText(), QStringLiteral("The page"));
}

// Each row brings the panes to a different state before the double view is asked for.
void TestSplitter::doubleViewSplitsEvenly_data()
{
    QTest::addColumn<QStringList>("before");

    QTest::newRow("from the editor alone") << QStringList {"editor"};
    QTest::newRow("from the preview alone") << QStringList {"preview"};
    QTest::newRow("from an uneven split") << QStringList {"uneven"};
    // Catches a return to the 150 and 850 pixels the panes had before one of them was hidden.
    QTest::newRow("from the editor alone after an uneven split")
        << QStringList {"uneven", "editor"};
}

void TestSplitter::doubleViewSplitsEvenly()
{
    QFETCH(QStringList, before);

    // 1001 pixels: two halves of 500 and the 1-pixel handle.
    SplitterFixture panes(QSize(1001, 600));
    QVERIFY(QTest::qWaitForWindowExposed(panes.splitter.get()));
    AppSplitter &splitter = *panes.splitter;
    for (const QString &step : before) {
        // A step that names neither view sets the uneven split. 150 + 850 is 1000, the width
        // without the handle, so setSizes has nothing to scale.
        if (step == QLatin1String("editor"))
            splitter.showEditView();
        else if (step == QLatin1String("preview"))
            splitter.showPreview();
        else
            splitter.setSizes({150, 850});
    }

    splitter.showDoubleView();
    // Read without processing events first: the halves, (1001 - 1) / 2 = 500, must be in place
    // when showDoubleView returns.
    QCOMPARE(splitter.sizes(), QList<int>({500, 500}));
    QCOMPARE(panes.editor->width(), 500);
    QCOMPARE(panes.browser->width(), 500);
}

void TestSplitter::textChangedOncePerChange_data()
{
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<QString>("expected");

    // The editor holds "abcd", the cursor at its end, "d" typed so there is something to undo.
    QTest::newRow("setMarkdownText") << Edit::SetText << QStringLiteral("# New text");
    QTest::newRow("typed letter") << Edit::TypeLetter << QStringLiteral("abcde");
    QTest::newRow("typed Return") << Edit::TypeReturn << QStringLiteral("abcd\n");
    QTest::newRow("Backspace") << Edit::Backspace << QStringLiteral("abc");
    // Undo takes back the typed "d" alone; the "abc" set before it stays.
    QTest::newRow("undo") << Edit::Undo << QStringLiteral("abc");
    QTest::newRow("paste") << Edit::Paste << QStringLiteral("abcdpasted\ntext");
}

void TestSplitter::textChangedOncePerChange()
{
    QFETCH(Edit, edit);
    QFETCH(QString, expected);

    SplitterFixture panes(QSize(800, 400));
    QVERIFY(QTest::qWaitForWindowExposed(panes.splitter.get()));
    AppSplitter &splitter = *panes.splitter;
    BppMarkDown *editor = panes.editor;
    splitter.setMarkdownText(QStringLiteral("abc"));
    // setMarkdownText leaves the cursor at the start, where the next key would give "dabc" and not
    // "abcd".
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_D);

    QSignalSpy changed(&splitter, &AppSplitter::textChangedSignal);
    // What a receiver reading the text sees while the signal is delivered.
    QStringList seen;
    // The lambda runs inside the emission, as sender and receiver live in one thread. A signal
    // sent before the new text is readable would record the old "abcd" here.
    connect(&splitter, &AppSplitter::textChangedSignal, &splitter,
        [&]() { seen << splitter.markdownText(); });

    switch (edit) {
    case Edit::SetText:
        splitter.setMarkdownText(expected);
        break;
    case Edit::TypeLetter:
        QTest::keyClick(editor, Qt::Key_E);
        break;
    case Edit::TypeReturn:
        QTest::keyClick(editor, Qt::Key_Return);
        break;
    case Edit::Backspace:
        QTest::keyClick(editor, Qt::Key_Backspace);
        break;
    case Edit::Undo:
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        break;
    case Edit::Paste:
        // The clipboard has to be filled before Ctrl+V. Two lines make the paste span two text
        // blocks, which must still give one signal.
        QApplication::clipboard()->setText(QStringLiteral("pasted\ntext"));
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        break;
    }

    // Counted before any event is processed: the signal has come and gone synchronously.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(seen, QStringList {expected});
    QCoreApplication::processEvents();
    // A second signal that was queued rather than sent at once would raise the count here.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(splitter.markdownText(), expected);
}

// `accepted` is the expected answer to the drag entering, and `emitted` lists the paths expected
// from dropMarkdownSignal, in order.
void TestSplitter::drops_data()
{
    QTest::addColumn<Pane>("pane");
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("emitted");

    const QList<QUrl> threeFiles {QUrl::fromLocalFile(QStringLiteral("/tmp/first.md")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/second.md")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/third.markdown"))};
    // File managers offer the paths as text too; a pane that took the drop would insert it.
    const QString threePaths = QStringLiteral("/tmp/first.md\n/tmp/second.md\n/tmp/third.markdown");
    const QList<QUrl> webLink {QUrl(QStringLiteral("http://example.com/readme.md"))};

    const QStringList eachOfThree {QStringLiteral("/tmp/first.md"),
        QStringLiteral("/tmp/second.md"), QStringLiteral("/tmp/third.markdown")};
    QTest::newRow("three files on the editor: each opens")
        << Pane::Editor << threeFiles << threePaths << false << true << eachOfThree;
    QTest::newRow("three files on the preview: each opens")
        << Pane::Preview << threeFiles << threePaths << false << true << eachOfThree;
    // The link is accepted and then has no effect: no signal, as it names no local file, and no
    // text inserted, although the drag offers its address as text too.
    QTest::newRow("web link on the editor: left alone")
        << Pane::Editor << webLink << webLink.first().toString() << false << true << QStringList();
    QTest::newRow("web link on the preview: left alone")
        << Pane::Preview << webLink << QString() << false << true << QStringList();
    // The drag announces a URL list with nothing in it. It is still accepted, and the drop emits
    // nothing.
    QTest::newRow("empty URL list")
        << Pane::Editor << QList<QUrl>() << QString() << false << true << QStringList();
    QTest::newRow("plain text on the editor")
        << Pane::Editor << QList<QUrl>() << QStringLiteral("dragged words") << false << false
        << QStringList();
    QTest::newRow("image on the preview")
        << Pane::Preview << QList<QUrl>() << QString() << true << false << QStringList();
}

void TestSplitter::drops()
{
    QFETCH(Pane, pane);
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(bool, image);
    QFETCH(bool, accepted);
    QFETCH(QStringList, emitted);

    SplitterFixture panes(QSize(1001, 600));
    QVERIFY(QTest::qWaitForWindowExposed(panes.splitter.get()));
    AppSplitter &splitter = *panes.splitter;
    splitter.setMarkdownText(QStringLiteral("kept"));
    QSignalSpy dropped(&splitter, &AppSplitter::dropMarkdownSignal);
    QSignalSpy changed(&splitter, &AppSplitter::textChangedSignal);

    // The events keep just a pointer to this data, so it has to outlive both of them.
    QMimeData mime;
    // The one row with no URLs that still expects acceptance gets the text/uri-list format with
    // empty content; the other rows without URLs do not carry that format at all.
    if (!urls.isEmpty())
        mime.setUrls(urls);
    else if (accepted)
        mime.setData(QStringLiteral("text/uri-list"), QByteArray());
    if (!text.isEmpty())
        mime.setText(text);
    if (image) {
        QImage picture(8, 8, QImage::Format_RGB32);
        // A new QImage has undefined pixels until it is filled.
        picture.fill(Qt::red);
        mime.setImageData(picture);
    }

    // Delivered to the window as the platform does, so the pane under the pointer gets the
    // first chance to take the drag.
    QWidget *target
        = pane == Pane::Editor ? panes.editor->viewport() : static_cast<QWidget *>(panes.browser);
    // The centre of the pane in the splitter's coordinates. The splitter is the top-level widget,
    // so these are also the coordinates of the window that receives the events.
    const QPoint at = target->mapTo(&splitter, target->rect().center());
    QWindow *window = splitter.windowHandle();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    // Starts the event as refused, so a true answer below must come from a receiver.
    enter.setAccepted(false);
    QApplication::sendEvent(window, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    // As in a real drag, an accepted entry ends in a drop and a refused one in a leave, so no drag
    // is left open on the window.
    if (accepted) {
        QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &drop);
    } else {
        QDragLeaveEvent leave;
        QApplication::sendEvent(window, &leave);
    }

    QStringList paths;
    // One emission carries one path as its first argument, so three files give three entries.
    for (const QList<QVariant> &arguments : dropped)
        paths << arguments.first().toString();
    QCOMPARE(paths, emitted);
    QCOMPARE(splitter.markdownText(), QStringLiteral("kept"));
    QCOMPARE(changed.count(), 0);
}

// In each row a script that ran would put "script ran" into the title, the text or both, in place
// of or next to "static".
void TestSplitter::scriptsDoNotRun_data()
{
    QTest::addColumn<QString>("html");

    QTest::newRow("script element")
        << QStringLiteral("<html><head><title>static</title>"
                          "<script>document.title = 'script ran';</script></head>"
                          "<body><p id=\"p\">static</p>"
                          "<script>document.getElementById('p').textContent = 'script ran';"
                          "</script></body></html>");
    // The code sits in an attribute and would run after loading, so leaving out script elements
    // alone would not stop it.
    QTest::newRow("onload handler") << QStringLiteral(
        "<html><head><title>static</title></head>"
        "<body onload=\"document.title = 'script ran'; "
        "document.body.textContent = 'script ran';\"><p>static</p></body></html>");
    // Running this would add a second paragraph and leave the title as it is, so the comparison of
    // the text is what catches it.
    QTest::newRow("document.write")
        << QStringLiteral("<html><head><title>static</title></head><body><p>static</p>"
                          "<script>document.write('<p>script ran</p>');</script></body></html>");
}

void TestSplitter::scriptsDoNotRun()
{
    QFETCH(QString, html);

    SplitterFixture panes(QSize(1001, 600));
    QVERIFY(QTest::qWaitForWindowExposed(panes.splitter.get()));
    QVERIFY(panes.load(html));

    QCOMPARE(panes.frame()->title(), QStringLiteral("static"));
    // Trimmed because the rendered text may have line breaks around the paragraph.
    QCOMPARE(panes.frame()->toPlainText().trimmed(), QStringLiteral("static"));
}

void TestSplitter::newTextStartsAtTop_data()
{
    addReaderPlaces();
}

void TestSplitter::newTextStartsAtTop()
{
    QFETCH(int, from);

    // An opened file replaces the whole text; its preview must not inherit
    // the previous document's place.
    SplitterFixture panes(QSize(1001, 600));
    // The test hands the preview its pages itself: the conversion of the new
    // text, which would replace them when it arrives, is not asked for.
    QObject::disconnect(
        panes.editor, &QPlainTextEdit::textChanged, panes.splitter->livePreview(), nullptr);
    QVERIFY(readLongPageAt(panes, from));
    QWebFrame *frame = panes.frame();

    panes.splitter->setMarkdownText(QStringLiteral("# Another document"));
    // The old page must be gone as soon as the new text is set, before a converted page arrives.
    QVERIFY(frame->toPlainText().isEmpty());
    BackgroundConverter::Result result;
    // Long enough to scroll as well, so a place carried over from the old page would survive and
    // show up as a position other than 0.
    result.body = longPage(280);
    result.page = result.body;
    // The blocks are cut from the same body the result carries, so page and blocks describe one
    // document.
    result.blocks = HtmlBlocks::split(result.body);
    panes.splitter->livePreview()->show(QStringLiteral("%1"), result);
    QCoreApplication::processEvents();
    // The last paragraph of 280 is number 279; finding it means the page is in to its end before
    // the position is read.
    QVERIFY(frame->toPlainText().contains(QStringLiteral("Paragraph 279")));
    QCOMPARE(frame->scrollPosition().y(), 0);
}

// Starts a QApplication, which the widgets, the clipboard and the drag events need.
QTEST_MAIN(TestSplitter)
#include "tst_splitter.moc"
