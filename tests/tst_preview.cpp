// The live preview: conversion off the typing path, block patches that give
// the page a whole load gives, and a preview that shows where you write.
#include "document/backgroundconverter.h"
#include "document/fileinfo.h"
#include "document/htmlblocks.h"
#include "document/markdownengine.h"
#include "ui/app/apppreview.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appui.h"
#include "ui/editor/bppmarkdown.h"

#include "testsupport.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

using Edit = std::function<void(QString &)>;

// Takes `count` characters at the first `anchor` out of the text, or puts
// `text` in before (or, with `after`, behind) it.
Edit insertAt(const QString &anchor, const QString &text, bool after = false)
{
    return [=](QString &doc) {
        const int at = doc.indexOf(anchor);
        QVERIFY2(at >= 0, qPrintable(anchor));
        doc.insert(after ? at + anchor.size() : at, text);
    };
}

Edit removeAt(const QString &anchor, int count)
{
    return [=](QString &doc) {
        const int at = doc.indexOf(anchor);
        QVERIFY2(at >= 0, qPrintable(anchor));
        doc.remove(at, count);
    };
}

Edit append(const QString &text)
{
    return [=](QString &doc) { doc += text; };
}

// Types `word` one character at a time after `anchor`: one edit each.
QVector<Edit> typeAfter(const QString &anchor, const QString &word)
{
    QVector<Edit> edits;
    for (int i = 0; i < word.size(); ++i)
        edits << insertAt(anchor + word.left(i), word.mid(i, 1), true);
    return edits;
}

QString fixture(const QString &name)
{
    QFile file(QStringLiteral(NODREL_SOURCE_DIR "/tests/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Real documents, with a reference link whose definition sits far below it.
QString realDocument()
{
    return QStringLiteral("# Start\n\nSee [the guide][guide] first.\n\n")
        + fixture(QStringLiteral("release-notes.md")) + QStringLiteral("\n\n")
        + fixture(QStringLiteral("code-and-tables.md")) + QStringLiteral("\n\n")
        + fixture(QStringLiteral("chinese.md"))
        + QStringLiteral("\n\nLast paragraph.\n\n[guide]: http://example.com/guide\n");
}

QString longDocument(int paragraphs)
{
    QStringList parts;
    for (int i = 0; i < paragraphs; ++i) {
        if (i % 20 == 0)
            parts << QStringLiteral("## Part %1").arg(i / 20);
        parts << QStringLiteral("Paragraph %1 of a long document.").arg(i);
    }
    return parts.join(QStringLiteral("\n\n"));
}

QString pageOf(const AppPreview &preview)
{
    return preview.page()->mainFrame()->documentElement().toOuterXml();
}

QRect visibleArea(const QWebFrame *frame)
{
    return QRect(frame->scrollPosition(), frame->geometry().size());
}

} // namespace

Q_DECLARE_METATYPE(QVector<Edit>)

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void splitsOnlyWhatParsesAlone_data();
    void splitsOnlyWhatParsesAlone();
    void patchedPageEqualsLoadedPage_data();
    void patchedPageEqualsLoadedPage();
    void newestTextWins();
    void runawayConversionPausesThePreview();
    void largeDocumentShowsThePartAroundTheCaret();
    void previewFollowsTheCaret();
    void exportHoldsTheLastKey();
    void fileNotesOutlastThePreview();

private:
    BppMarkDown *editor(AppUi &window) const
    {
        return window.findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    }
    AppPreview *preview(AppUi &window) const
    {
        return window.findChild<AppPreview *>(QStringLiteral("app_splitter_browser"));
    }
};

void TestPreview::splitsOnlyWhatParsesAlone_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("blocks"); // -1: not splittable

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("marked blocks") << "<h1 id=\"a\">A</h1>\n<p>x <em>y</em><br>z</p>\n<hr>\n"
                                      "<ul>\n<li>a</li>\n</ul>\n<pre><code>a &lt; b</code></pre>\n"
                                   << 5;
    QTest::newRow("table") << "<table>\n<thead>\n<tr>\n<th>a</th>\n</tr>\n</thead>\n<tbody>\n"
                              "<tr>\n<td>1</td>\n</tr>\n</tbody>\n</table>\n"
                           << 1;
    QTest::newRow("quoted '>' in an attribute") << "<p><a href=\"x\" title=\"a>b\">l</a></p>" << 1;
    QTest::newRow("comment inside a block") << "<div><!-- note --></div>" << 1;
    QTest::newRow("'<' as text") << "<p>a < b <= c</p>" << 1;
    QTest::newRow("unclosed raw div") << "<div>\n<p>a</p>\n" << -1;
    QTest::newRow("misnested") << "<p><b><i>x</b></i></p>" << -1;
    QTest::newRow("block inside a paragraph") << "<p>a <div>b</div> c</p>" << -1;
    QTest::newRow("text straight in a table") << "<table>oops<tr><td>1</td></tr></table>" << -1;
    QTest::newRow("text between blocks") << "<p>a</p>\nloose\n<p>b</p>" << -1;
    QTest::newRow("comment between blocks") << "<p>a</p><!-- c --><p>b</p>" << -1;
    QTest::newRow("unknown tag") << "<custom>x</custom>" << -1;
    QTest::newRow("script") << "<script>var a = '</p>';</script>" << -1;
    QTest::newRow("self-closed div") << "<div/><p>a</p>" << -1;
    QTest::newRow("failure text") << MarkDownEngine::failureText() << -1;
}

void TestPreview::splitsOnlyWhatParsesAlone()
{
    QFETCH(QString, html);
    QFETCH(int, blocks);
    QStringList found;
    QCOMPARE(HtmlBlocks::split(html, &found), blocks >= 0);
    if (blocks >= 0) {
        QCOMPARE(found.size(), blocks);
        QCOMPARE(found.join(QString()).size() <= html.size(), true);
    }
}

void TestPreview::patchedPageEqualsLoadedPage_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QVector<Edit>>("edits");
    QTest::addColumn<bool>("patchesOnly");

    const QString doc = realDocument();
    QTest::newRow("insert at the start")
        << doc << QVector<Edit> {insertAt(QStringLiteral("# Start"), QStringLiteral("New.\n\n"))}
        << true;
    QTest::newRow("delete at the start")
        << doc << QVector<Edit> {removeAt(QStringLiteral("# Start\n\n"), 9)} << true;
    QTest::newRow("insert in the middle")
        << doc
        << QVector<Edit> {insertAt(QStringLiteral("Setext heading"), QStringLiteral("- new\n\n"))}
        << true;
    QTest::newRow("delete in the middle")
        << doc << QVector<Edit> {removeAt(QStringLiteral("> A quote"), 9)} << true;
    QTest::newRow("insert and delete at the end")
        << doc
        << QVector<Edit> {append(QStringLiteral("\nThe end.\n")),
               removeAt(QStringLiteral("\nThe end.\n"), 10)}
        << true;
    QTest::newRow("type a word in the middle")
        << doc << typeAfter(QStringLiteral("Line with"), QStringLiteral(" quite")) << true;
    QTest::newRow("split and join a paragraph")
        << doc
        << QVector<Edit> {insertAt(QStringLiteral("forces a break."), QStringLiteral("\n\n")),
               removeAt(QStringLiteral("\n\nforces a break."), 2)}
        << true;
    QTest::newRow("open and close a code fence")
        << doc
        << QVector<Edit> {insertAt(QStringLiteral("Setext heading"), QStringLiteral("```\n")),
               insertAt(QStringLiteral("***"), QStringLiteral("```\n"))}
        << true;
    QTest::newRow("a reference definition changes a link far away")
        << doc
        << QVector<Edit> {insertAt(QStringLiteral("example.com/guide"), QStringLiteral("s"), true),
               removeAt(QStringLiteral("[guide]: "), 9)}
        << true;
    QTest::newRow("raw html, unbalanced and then closed")
        << doc
        << QVector<Edit> {insertAt(QStringLiteral("Last paragraph."), QStringLiteral("<div>\n")),
               insertAt(QStringLiteral("Last paragraph."), QStringLiteral("\n</div>\n\n"), true),
               removeAt(QStringLiteral("<div>\n"), 6)}
        << false;
    QTest::newRow("everything deleted and typed again")
        << QStringLiteral("# A\n\nb\n")
        << QVector<Edit> {removeAt(QStringLiteral("# A\n\nb\n"), 7), append(QStringLiteral("c"))}
        << false;
}

void TestPreview::patchedPageEqualsLoadedPage()
{
    QFETCH(QString, document);
    QFETCH(QVector<Edit>, edits);
    QFETCH(bool, patchesOnly);

    MarkDownEngine engine;
    FileInfo record;
    const QString pageTemplate = record.pageTemplate();
    auto show = [&](AppPreview &preview, const QString &text) {
        const QString body = engine.toHtml(text);
        QStringList blocks;
        const bool splittable = HtmlBlocks::split(body, &blocks);
        preview.showBody(pageTemplate, pageTemplate.arg(body), blocks, splittable);
    };

    // As with a file open: the page has the file's folder as its base.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.md"));
    AppPreview patched;
    patched.setDocumentPath(file);
    patched.resize(800, 600);
    patched.show();
    QVERIFY(QTest::qWaitForWindowExposed(&patched));
    show(patched, document);
    QCoreApplication::processEvents();
    QSignalSpy reloads(patched.page(), &QWebPage::loadStarted);
    if (patchesOnly) {
        patched.page()->mainFrame()->setScrollPosition(QPoint(0, 300));
        QCOMPARE(patched.page()->mainFrame()->scrollPosition().y(), 300);
    }

    for (const Edit &edit : edits) {
        edit(document);
        show(patched, document);
        AppPreview loaded;
        loaded.setDocumentPath(file);
        show(loaded, document);
        QCOMPARE(pageOf(patched), pageOf(loaded));
        QCOMPARE(
            patched.page()->mainFrame()->toPlainText(), loaded.page()->mainFrame()->toPlainText());
    }
    if (patchesOnly) {
        QCOMPARE(reloads.count(), 0);
        // Nothing reset the reader's place.
        QVERIFY(patched.page()->mainFrame()->scrollPosition().y() > 0);
    }
}

void TestPreview::newestTextWins()
{
    BackgroundConverter converter;
    QVector<BackgroundConverter::Result> results;
    connect(&converter, &BackgroundConverter::converted, this,
        [&results](const BackgroundConverter::Result &result) { results << result; });

    // Slow enough for marked to backtrack for hours: it must be stopped, not
    // waited for, once newer text arrives.
    const QString runaway
        = QStringLiteral("_a") + QString(60, QLatin1Char('_')) + QStringLiteral("a");
    converter.convert(runaway, QStringLiteral("%1"));
    converter.convert(QStringLiteral("*one*"), QStringLiteral("%1"));
    const quint64 newest = converter.convert(QStringLiteral("*two*"), QStringLiteral("<b>%1</b>"));
    QVERIFY(converter.isPending());
    converter.finish();
    QVERIFY(!converter.isPending());
    QCoreApplication::processEvents();

    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().revision, newest);
    QCOMPARE(results.first().outcome, MarkDownEngine::Outcome::Converted);
    QCOMPARE(results.first().body, QStringLiteral("<p><em>two</em></p>\n"));
    QCOMPARE(results.first().page, QStringLiteral("<b><p><em>two</em></p>\n</b>"));
    QCOMPARE(results.first().blocks, QStringList {QStringLiteral("<p><em>two</em></p>")});

    // Alone, the same text runs into the deadline and says so.
    results.clear();
    converter.convert(runaway, QStringLiteral("%1"));
    converter.finish();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().outcome, MarkDownEngine::Outcome::TimedOut);
}

void TestPreview::runawayConversionPausesThePreview()
{
    AppUi window;
    auto *status = window.findChild<QStatusBar *>(QStringLiteral("app_window_name_status_bar"));
    QWebFrame *frame = preview(window)->page()->mainFrame();
    editor(window)->setPlainText(QStringLiteral("# Kept"));
    window.appProxy()->waitForPreview();
    QCOMPARE(frame->toPlainText().trimmed(), QStringLiteral("Kept"));

    editor(window)->appendPlainText(
        QStringLiteral("_a") + QString(60, QLatin1Char('_')) + QStringLiteral("a"));
    window.appProxy()->waitForPreview();
    QCOMPARE(frame->toPlainText().trimmed(), QStringLiteral("Kept"));
    QVERIFY(status->currentMessage().contains(QLatin1String("paused")));
    QVERIFY(status->maximumHeight() > 10);

    editor(window)->setPlainText(QStringLiteral("# Back"));
    window.appProxy()->waitForPreview();
    QCOMPARE(frame->toPlainText().trimmed(), QStringLiteral("Back"));
    QVERIFY(status->currentMessage().isEmpty());
    // The counts keep the band one line high after the note.
    QVERIFY(status->maximumHeight() > 10);
}

void TestPreview::largeDocumentShowsThePartAroundTheCaret()
{
    AppUi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *status = window.findChild<QStatusBar *>(QStringLiteral("app_window_name_status_bar"));
    BppMarkDown *edit = editor(window);
    AppPreview *view = preview(window);

    // About 2.5 MB of HTML: more than one page may hold.
    const QString text = longDocument(60000);
    edit->setPlainText(text);
    window.appProxy()->waitForPreview();
    QVERIFY(!status->currentMessage().isEmpty());
    QVERIFY(view->shownPage().size() <= AppPreview::MaxPageChars + 2000);
    QCOMPARE(view->firstShownBlock(), 0);
    QVERIFY(view->page()->mainFrame()->toPlainText().contains(QLatin1String("Paragraph 0 ")));

    // A caret past the middle half moves the part along: what stays in it
    // stays in the page, nothing is reloaded, and the page is what loading
    // the new part whole gives.
    const int shownParagraphs
        = view->page()->mainFrame()->findAllElements(QStringLiteral("body > p")).count();
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(text.indexOf(QStringLiteral("Paragraph %1 ").arg(shownParagraphs * 4 / 5)));
    QSignalSpy reloads(view->page(), &QWebPage::loadStarted);
    edit->setTextCursor(cursor);
    QVERIFY(view->firstShownBlock() > 0);
    QCOMPARE(reloads.count(), 0);
    AppPreview loaded;
    loaded.page()->mainFrame()->setHtml(view->shownPage());
    QCOMPARE(pageOf(*view), pageOf(loaded));

    // Ctrl+End: the page moves on to the end of the document.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(view->firstShownBlock() > 0);
    const QString shown = view->page()->mainFrame()->toPlainText();
    QVERIFY(shown.contains(QLatin1String("Paragraph 59999 ")));
    QVERIFY(!shown.contains(QLatin1String("Paragraph 0 ")));

    // Typing there patches the part that is shown.
    TestSupport::typeInto(edit, QStringLiteral("\n\nNew end"));
    window.appProxy()->waitForPreview();
    QVERIFY(view->page()->mainFrame()->toPlainText().contains(QLatin1String("New end")));
}

void TestPreview::previewFollowsTheCaret()
{
    AppUi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BppMarkDown *edit = editor(window);
    QWebFrame *frame = preview(window)->page()->mainFrame();
    edit->setPlainText(longDocument(400));
    window.appProxy()->waitForPreview();
    QCOMPARE(frame->scrollPosition().y(), 0);

    // A caret moved to a paragraph deep down takes the preview there.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->toPlainText().indexOf(QLatin1String("Paragraph 250 ")));
    edit->setTextCursor(cursor);
    const QWebElement target = frame->findAllElements(QStringLiteral("body > p")).at(250);
    QCOMPARE(target.toPlainText(), QStringLiteral("Paragraph 250 of a long document."));
    QVERIFY(visibleArea(frame).intersects(target.geometry()));

    // Scrolling the preview by hand holds, also while the editor scrolls,
    // until the caret moves again.
    frame->setScrollPosition(QPoint(0, 0));
    edit->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    QCOMPARE(frame->scrollPosition().y(), 0);
    QTest::keyClick(edit, Qt::Key_Down);
    QVERIFY(visibleArea(frame).intersects(target.geometry()));

    // A change out of view is brought into view.
    frame->setScrollPosition(QPoint(0, 0));
    TestSupport::typeInto(edit, QStringLiteral("x"));
    window.appProxy()->waitForPreview();
    QVERIFY(frame->scrollPosition().y() > 0);
}

void TestPreview::exportHoldsTheLastKey()
{
    QTemporaryDir dir;
    AppUi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    editor(window)->setPlainText(QStringLiteral("# Export"));
    window.appProxy()->waitForPreview();

    const QString file = dir.filePath(QStringLiteral("page.html"));
    TestSupport::onNextModal([&file](QWidget *modal) {
        auto *name = modal->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
    });
    // The key and the command in one go: nothing converts in between.
    editor(window)->moveCursor(QTextCursor::End);
    TestSupport::typeInto(editor(window), QStringLiteral("!"));
    window.appProxy()->saveHtmlSlots();
    QVERIFY(TestSupport::readBytes(file).contains("Export!</h1>"));
}

void TestPreview::fileNotesOutlastThePreview()
{
    // Not UTF-8: opening it leaves a note about the encoding, which the
    // preview's own conversion must not wipe away.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("latin.md"));
    QFile latin(file);
    QVERIFY(latin.open(QIODevice::WriteOnly));
    latin.write("# Caf\xe9\n");
    latin.close();

    AppUi window;
    auto *status = window.findChild<QStatusBar *>(QStringLiteral("app_window_name_status_bar"));
    QVERIFY(window.appProxy()->openPath(file));
    const QString note = status->currentMessage();
    QVERIFY(note.contains(QLatin1String("1252")));
    window.appProxy()->waitForPreview();
    QCoreApplication::processEvents();
    QCOMPARE(preview(window)->page()->mainFrame()->toPlainText().trimmed(),
        QString::fromUtf8("Caf\u00e9"));
    QCOMPARE(status->currentMessage(), note);

    // A pause of the preview says so, and its end clears only its own words.
    editor(window)->appendPlainText(
        QStringLiteral("_a") + QString(60, QLatin1Char('_')) + QStringLiteral("a"));
    window.appProxy()->waitForPreview();
    QVERIFY(status->currentMessage().contains(QLatin1String("paused")));
    editor(window)->setPlainText(QStringLiteral("# Back"));
    window.appProxy()->waitForPreview();
    QVERIFY(status->currentMessage().isEmpty());
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
