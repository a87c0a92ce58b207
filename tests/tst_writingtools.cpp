/*
 * Checks the writing aids of the main window: text counts, heading outline, zoom and the list of
 * shortcuts. Some tests hand strings from data rows straight to TextStatistics and MarkdownOutline
 * and compare the result. The others build an AppUi, send it keys or wheel events and read the
 * outcome back from the editor, the preview and the popups. Each case starts with a window of its
 * own, and tests that press shortcuts call activate() before they send anything.
 */
#include "markdown/markdownoutline.h"
#include "modalanswerer.h"
#include "testsupport.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appstatusbar.h"
#include "ui/app/appui.h"
#include "ui/app/appwritingtools.h"
#include "ui/dialogs/shortcutsdialog.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/writing/apptextcounts.h"
#include "ui/writing/appzoom.h"
#include "ui/writing/outlinepopup.h"
#include "ui/writing/textstatistics.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QWebView>
#include <QWheelEvent>
#include <cmath>

#include <memory>

// QTest columns are stored by meta type, so a vector of headings has to be declared as one before
// addColumn() and QFETCH can use it.
Q_DECLARE_METATYPE(QVector<MarkdownOutline::Heading>)

namespace {

// Lines are counted from 0, levels from 1. The fields are set by name, so the rows below do not
// depend on their order in the struct.
MarkdownOutline::Heading heading(int line, int level, const QString &title)
{
    MarkdownOutline::Heading h;
    h.line = line;
    h.level = level;
    h.title = title;
    return h;
}

} // namespace

// Counts, outline, zoom and the shortcut list of the main window.
class TestWritingTools : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<AppUi> window;
    // Looked up anew on each call, because init() replaces the window and a stored pointer would
    // dangle. The window must not be null.
    BppMarkDown *editor() const
    {
        return window->findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    }
    // Shortcuts reach their actions only in an active window, so it is shown, asked to the front
    // and then waited for. A failing QVERIFY here returns from activate() only: the test is marked
    // as failed, but its remaining lines still run.
    void activate() const
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

private slots:
    void init() { window = std::make_unique<AppUi>(); }
    void cleanup() { window.reset(); }
    void counts_data();
    void counts();
    void countsInTheStatusBand();
    void outline_data();
    void outline();
    void outlineMovesTheCaret();
    void outlineTitles_data();
    void outlineTitles();
    void outlineFilters_data();
    void outlineFilters();
    void zoomChangesBothViews();
    void ctrlWheelZooms_data();
    void ctrlWheelZooms();
    void shortcutList();
};

void TestWritingTools::counts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("cjk");
    QTest::addColumn<int>("characters");
    QTest::addColumn<int>("minutes");

    QTest::newRow("empty") << QString() << 0 << 0 << 0 << 0;
    QTest::newRow("English") << QStringLiteral("Hello world, it's a well-known test.") << 6 << 0
                             << 36 << 0;
    // A hyphen or slash between letters joins them: "general-purpose", "and/or" and "e‑mail" are
    // one word each. Standing alone between spaces they are no word, which leaves "not", "or" and
    // "alone" for a total of 6.
    QTest::newRow("hyphen and slash between letters join")
        << QStringLiteral("general-purpose and/or e‑mail, not - or / alone") << 6 << 0 << 47 << 0;
    QTest::newRow("apostrophes") << QStringLiteral("don’t 'quoted' rock'n'roll") << 3 << 0 << 26
                                 << 0;
    // Between digits the same signs separate, and so does the point: 3, 4, pages, 1, 2, cup, v2, 0
    // and 2026 make 9.
    QTest::newRow("numbers") << QStringLiteral("3-4 pages, 1/2 cup, v2.0, 2026") << 9 << 0 << 30
                             << 0;
    QTest::newRow("Chinese") << QStringLiteral("中文字数统计。") << 6 << 6 << 7 << 0;
    // Each Chinese character is a word of its own and is also counted in cjk: "Qt", "5" and three
    // characters make 5 words, 3 of them cjk.
    QTest::newRow("mixed") << QStringLiteral("Qt 5 的中文") << 5 << 3 << 8 << 0;
    QTest::newRow("Japanese and Korean") << QStringLiteral("ひらがな 한국어") << 7 << 7 << 8 << 0;
    QTest::newRow("markup is no word")
        << QStringLiteral("# Title\n\n**bold** and _it_ — `code`\n- item\n> quote\n| a | b |") << 9
        << 0 << 55 << 0;
    // Neither the address nor the attributes count as words, which leaves "a", "link" and "x". The
    // characters are still those of the raw text, 52 in all.
    QTest::newRow("link targets and tags are no words")
        << QStringLiteral("[a link](https://example.com/x y) <b class=\"z\">x</b>") << 3 << 0 << 52
        << 0;
    // The emoji takes two UTF-16 units, so QString::size() would be 5 where the count has to be 4.
    QTest::newRow("an emoji is one character") << QStringLiteral("😀 ok") << 1 << 0 << 4 << 0;
    QTest::newRow("line breaks are not characters")
        << QStringLiteral("a\r\nb\nc") << 3 << 0 << 3 << 0;
    // The rows fit 200 words a minute, rounded to the nearest minute: 401 gives 2 and so does 300.
    // Below 200 words the result is 0, so 199 is not rounded up.
    QTest::newRow("reading time rounds down")
        << QStringLiteral("word ").repeated(401) << 401 << 0 << 2005 << 2;
    QTest::newRow("reading time rounds up")
        << QStringLiteral("word ").repeated(300) << 300 << 0 << 1500 << 2;
    QTest::newRow("one minute") << QStringLiteral("word ").repeated(200) << 200 << 0 << 1000 << 1;
    QTest::newRow("just under a minute")
        << QStringLiteral("word ").repeated(199) << 199 << 0 << 995 << 0;
}

void TestWritingTools::counts()
{
    QFETCH(QString, text);
    QFETCH(int, words);
    QFETCH(int, cjk);
    QFETCH(int, characters);
    QFETCH(int, minutes);
    const TextStatistics::Counts counts = TextStatistics::count(text);
    QCOMPARE(counts.words, words);
    QCOMPARE(counts.cjkWords, cjk);
    QCOMPARE(counts.characters, characters);
    QCOMPARE(counts.readingMinutes(), minutes);
}

void TestWritingTools::countsInTheStatusBand()
{
    activate();
    AppTextCounts *counts = window->writingTools()->textCounts();
    // The six words are One, two, three, the two Chinese characters and four. The first line has
    // 14 characters and the second 7; the line break is not counted, which makes 21.
    editor()->setPlainText(QStringLiteral("One two three.\n中文 four"));
    counts->refresh();
    QCOMPARE(counts->text(), QStringLiteral("6 words · 21 characters · under a minute"));

    QTextCursor cursor = editor()->textCursor();
    cursor.setPosition(4);
    // Positions 4 to 17 hold "two three.", the line break and both Chinese characters: 4 words and
    // 10 + 2 = 12 characters.
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    editor()->setTextCursor(cursor);
    counts->refresh();
    QCOMPARE(counts->text(), QStringLiteral("4 of 6 words · 12 of 21 characters · under a minute"));

    // Typing waits for a pause before anything is counted again.
    editor()->moveCursor(QTextCursor::End);
    TestSupport::typeInto(editor(), QStringLiteral(" five"));
    QCOMPARE(counts->text(), QStringLiteral("4 of 6 words · 12 of 21 characters · under a minute"));
    QTRY_COMPARE(counts->text(), QStringLiteral("7 words · 26 characters · under a minute"));
    QVERIFY(
        window->findChild<QLabel *>(QStringLiteral("app_status_bar_counts_label"))->isVisible());

    // One of a kind is singular, none is not.
    const QList<QPair<QString, QString>> singular {
        {QStringLiteral("a"), QStringLiteral("1 word · 1 character · under a minute")},
        {QStringLiteral("Hi"), QStringLiteral("1 word · 2 characters · under a minute")},
        {QString(), QStringLiteral("0 words · 0 characters · under a minute")},
    };
    for (const auto &[text, shown] : singular) {
        editor()->setPlainText(text);
        counts->refresh();
        QCOMPARE(counts->text(), shown);
    }
    editor()->setPlainText(QStringLiteral("a"));
    editor()->selectAll();
    counts->refresh();
    QCOMPARE(counts->text(), QStringLiteral("1 of 1 word · 1 of 1 character · under a minute"));
}

void TestWritingTools::outline_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<MarkdownOutline::Heading>>("headings");

    // Closing marks after a space are dropped, so "## Two ##" is "Two", while the mark in "C#" has
    // no space before it and stays. "#NoSpace" counts as a heading too.
    QTest::newRow("ATX") << QStringLiteral("# One\ntext\n## Two ##\n###### Six\n#NoSpace\n# C#")
                         << QVector<MarkdownOutline::Heading> {heading(0, 1, "One"),
                                heading(2, 2, "Two"), heading(3, 6, "Six"),
                                heading(4, 1, "NoSpace"), heading(5, 1, "C#")};
    // A heading of this kind is reported at the line of its text, not of the underline. The last
    // "---" follows a list item and makes no heading.
    QTest::newRow("setext") << QStringLiteral("Title\n=====\n\nSub title\n---\n\n- item\n---")
                            << QVector<MarkdownOutline::Heading> {
                                   heading(0, 1, "Title"), heading(3, 2, "Sub title")};
    QTest::newRow("inside a fence: not a heading")
        << QStringLiteral("```\n# not\n```\n~~~~\n# not\n~~~~\n# yes\n    # indented code")
        << QVector<MarkdownOutline::Heading> {heading(6, 1, "yes")};
    QTest::newRow("none") << QStringLiteral("just text\n\nmore")
                          << QVector<MarkdownOutline::Heading> {};
}

void TestWritingTools::outline()
{
    QFETCH(QString, text);
    QFETCH(QVector<MarkdownOutline::Heading>, headings);
    const QVector<MarkdownOutline::Heading> found = MarkdownOutline::headings(text);
    // The sizes come first, so that headings.at(i) stays within range below.
    QCOMPARE(found.size(), headings.size());
    for (int i = 0; i < found.size(); ++i) {
        QCOMPARE(found.at(i).line, headings.at(i).line);
        QCOMPARE(found.at(i).level, headings.at(i).level);
        QCOMPARE(found.at(i).title, headings.at(i).title);
    }
}

void TestWritingTools::outlineMovesTheCaret()
{
    activate();
    editor()->setPlainText(
        QStringLiteral("# Start\n\ntext\n\n## Middle\n\nmore\n\nEnd\n===\n\nlast line"));
    editor()->moveCursor(QTextCursor::End);
    editor()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    OutlinePopup *popup = window->writingTools()->outline();
    QTRY_VERIFY(popup->isVisible());
    QListWidget *list = popup->list();
    QCOMPARE(list->count(), 3);
    QVERIFY(list->item(1)->text().endsWith(QStringLiteral("H2  Middle")));
    // The heading above the caret is the current one.
    QCOMPARE(list->currentRow(), 2);
    // The caret stood in the last line, so the third row, "End", was chosen. One step up is
    // "Middle", whose line is block 4 when the lines are counted from 0.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(editor()->textCursor().blockNumber(), 4);
    QCOMPARE(editor()->textCursor().positionInBlock(), 0);
}

void TestWritingTools::outlineTitles_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shown");
    QTest::newRow("code") << "The `make` targets"
                          << "The make targets";
    // Code spans are taken literally: the stars in them are not read as emphasis, and the angle
    // brackets do not make a tag.
    QTest::newRow("code keeps its marks") << "`a*b*` and `<div>`"
                                          << "a*b* and <div>";
    QTest::newRow("emphasis") << "**Bold**, _it_ and ~~gone~~"
                              << "Bold, it and gone";
    QTest::newRow("snake_case stays") << "Set max_line_length"
                                      << "Set max_line_length";
    QTest::newRow("links and pictures") << "[API](#api) docs ![logo](l.png)"
                                        << "API docs logo";
    QTest::newRow("tags and escapes") << "<span id=\"x\">Q</span>\\*A\\*"
                                      << "Q*A*";
    QTest::newRow("Chinese") << "安装 `nodrel` 的**方法**"
                             << "安装 nodrel 的方法";
}

void TestWritingTools::outlineTitles()
{
    QFETCH(QString, title);
    QFETCH(QString, shown);
    QCOMPARE(MarkdownOutline::plainTitle(title), shown);
}

void TestWritingTools::outlineFilters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("nothing typed") << QString()
                                   << QStringList {"Install", "make targets", "Running the tests",
                                          "Install from source", "安装说明"};
    QTest::newRow("any case, anywhere") << "INST" << QStringList {"Install", "Install from source"};
    // In the heading as written a backtick follows "make", so "make t" is not found there. The
    // match can only succeed on the title without its marks.
    QTest::newRow("in the plain title") << "make t" << QStringList {"make targets"};
    QTest::newRow("Chinese") << "安装" << QStringList {"安装说明"};
    QTest::newRow("no match") << "zzz" << QStringList();
}

// Typing filters the headings; Enter chooses the first one shown.
void TestWritingTools::outlineFilters()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, rows);
    activate();
    // Its 360 characters are there to be wider than the list; without such a row nothing could
    // shift sideways.
    const QString longTitle = QStringLiteral("A very long title ").repeated(20);
    editor()->setPlainText(QStringLiteral("# Install\n## `make` targets\n## Running the tests\n"
                                          "### Install from source\n## 安装说明\n# ")
        + longTitle);
    editor()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    OutlinePopup *popup = window->writingTools()->outline();
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(popup->filterEdit()->hasFocus());
    // Typed as an input method gives Chinese: text without a key code.
    for (const QChar c : typed) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(popup->filterEdit(), &key);
    }
    QListWidget *list = popup->list();
    QStringList shown;
    for (int row = 0; row < list->count(); ++row) {
        // Headings that do not match stay in the list as hidden rows, so count() includes them.
        // The item text puts two spaces between level and title, as in "H2  Middle", and section 1
        // is what follows them.
        if (!list->item(row)->isHidden())
            shown << list->item(row)->text().section(QStringLiteral("  "), 1);
    }
    if (typed.isEmpty())
        rows << longTitle.trimmed();
    QCOMPARE(shown, rows);
    // Moving through the rows never shifts them sideways: the chosen row's
    // text starts where the others' of its level do.
    const auto textStart = [list](int row) {
        const QImage image = list->viewport()->grab().toImage();
        const QRect rect = list->visualItemRect(list->item(row));
        // Goes column by column from the left, so the first dark pixel found is the leftmost of
        // the row; -1 means that there is none.
        for (int x = rect.left(); x < rect.right(); ++x) {
            for (int y = rect.top(); y < rect.bottom(); ++y) {
                if (qGray(image.pixel(x, y)) < 128)
                    return x;
            }
        }
        return -1;
    };
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(popup->filterEdit(), Qt::Key_Down);
        QCOMPARE(list->horizontalScrollBar()->value(), 0);
        // Within a pixel: the grey of the chosen row shades the glyphs' edges.
        if (typed.isEmpty() && (list->currentRow() == 1 || list->currentRow() == 2))
            QVERIFY(qAbs(textStart(1) - textStart(2)) <= 1);
    }
    // With no match there is nothing to choose; the popup goes with the window in cleanup().
    if (rows.isEmpty())
        return;
    // The list has at most six rows, so six steps up lead back to the first one shown.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(popup->filterEdit(), Qt::Key_Up);
    QTest::keyClick(popup->filterEdit(), Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    // The caret's line is Markdown and may still start with its "#" marks, hence only the end is
    // compared.
    const QString line = editor()->textCursor().block().text();
    QVERIFY2(MarkdownOutline::plainTitle(line).endsWith(rows.first()), qPrintable(line));
}

void TestWritingTools::zoomChangesBothViews()
{
    activate();
    editor()->setPlainText(QStringLiteral("one\ntwo\nthree"));
    auto *border = editor()->findChild<QWidget *>(QStringLiteral("app_markdown_border"));
    auto *preview = window->findChild<QWebView *>(QStringLiteral("app_splitter_browser"));
    const int size = editor()->font().pixelSize();
    const int borderSize = border->font().pixelSize();
    const int gutter = editor()->borderWidth();
    QCOMPARE(size, 18);

    QTest::keyClick(window.get(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_Plus, Qt::ControlModifier);
    // Each step multiplies by 1.1, so two steps are 1.21 and the editor's 18 pixels become 21.78,
    // rounded to 22.
    QCOMPARE(window->writingTools()->zoom()->step(), 2);
    QCOMPARE(editor()->font().pixelSize(), qRound(size * 1.21));
    // The text itself is drawn in the new size, not only the widget's font.
    QCOMPARE(editor()->document()->defaultFont().pixelSize(), qRound(size * 1.21));
    QCOMPARE(border->font().pixelSize(), qRound(borderSize * 1.21));
    QVERIFY(editor()->borderWidth() > gutter);
    QVERIFY(qAbs(preview->zoomFactor() - 1.21) < 1e-6);

    // A new document keeps the zoom of the preview.
    editor()->setPlainText(QStringLiteral("# Another"));
    window->appProxy()->waitForPreview();
    // Events are let through a little longer, so that a late reset of the factor by the new page
    // would be noticed.
    QTest::qWait(50);
    QVERIFY(qAbs(preview->zoomFactor() - 1.21) < 1e-6);

    QTest::keyClick(window.get(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(qAbs(preview->zoomFactor() - 1.1) < 1e-6);
    QTest::keyClick(window.get(), Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(editor()->font().pixelSize(), size);
    QCOMPARE(editor()->document()->defaultFont().pixelSize(), size);
    QCOMPARE(border->font().pixelSize(), borderSize);
    QCOMPARE(editor()->borderWidth(), gutter);
    QVERIFY(qAbs(preview->zoomFactor() - 1.0) < 1e-6);

    // Limits hold however often the keys are pressed.
    for (int i = 0; i < 30; ++i)
        window->writingTools()->zoom()->zoomOut();
    QCOMPARE(window->writingTools()->zoom()->step(), AppZoom::MinStep);
    QVERIFY(editor()->font().pixelSize() >= 4);
}

void TestWritingTools::ctrlWheelZooms_data()
{
    QTest::addColumn<QString>("pane");
    QTest::addColumn<QList<int>>("turns");
    QTest::addColumn<int>("step");
    QTest::newRow("editor: two notches up") << "editor" << QList<int> {120, 120} << 2;
    QTest::newRow("editor: a notch down") << "editor" << QList<int> {-120} << -1;
    QTest::newRow("preview: a notch up") << "preview" << QList<int> {120} << 1;
    // A notch is 120 units. Smaller parts are added up until they reach it: 40 + 40 + 30 is 110
    // and gives no step, four times 40 is 160 and gives one.
    QTest::newRow("touchpad parts add up") << "editor" << QList<int> {40, 40, 30} << 0;
    QTest::newRow("touchpad parts make a step") << "preview" << QList<int> {40, 40, 40, 40} << 1;
}

// The wheel with Ctrl zooms by the steps of the keys, and does not scroll.
void TestWritingTools::ctrlWheelZooms()
{
    QFETCH(QString, pane);
    QFETCH(QList<int>, turns);
    QFETCH(int, step);
    activate();
    // Enough lines to make the editor scroll. The view starts at the top, so it is the row with
    // the downward turn that could show a scroll.
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("line %1").arg(i);
    editor()->setPlainText(lines.join(QLatin1Char('\n')));
    // In a scroll area the viewport is the widget that receives the wheel, so the editor's events
    // are sent there.
    QWidget *target = pane == QLatin1String("editor")
        ? editor()->viewport()
        : window->findChild<QWebView *>(QStringLiteral("app_splitter_browser"));
    const QPoint at = target->rect().center();
    for (const int turn : turns) {
        QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
            Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    }
    QCOMPARE(window->writingTools()->zoom()->step(), step);
    QCOMPARE(editor()->verticalScrollBar()->value(), 0);
    QVERIFY(qAbs(window->writingTools()->zoom()->factor() - std::pow(1.1, step)) < 1e-6);
}

void TestWritingTools::shortcutList()
{
    activate();
    QTableWidget *table = nullptr;
    QStringList commands;
    // Set up before the key, since the dialog holds up keyClick() until it is closed. Escape is
    // sent to whatever modal window appears next, also an unexpected one, so that the test does
    // not get stuck.
    ModalAnswerer::onNext([&](QWidget *modal) {
        auto *dialog = qobject_cast<ShortcutsDialog *>(modal);
        if (dialog) {
            table = dialog->table();
            for (int row = 0; row < table->rowCount(); ++row)
                commands << table->item(row, 0)->text() + QLatin1Char('=')
                        + table->item(row, 1)->text();
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(window.get(), Qt::Key_F1);
    // The dialog may be gone by now: the pointer only tells that the right one appeared, and the
    // rows were copied into commands while it was open.
    QVERIFY(table);
    for (const QString &entry : {QStringLiteral("Open=Ctrl+O"),
             QStringLiteral("Find and Replace=Ctrl+F"), QStringLiteral("Outline=Ctrl+Shift+O"),
             QStringLiteral("Zoom In=Ctrl+=, Ctrl++"), QStringLiteral("Keyboard Shortcuts=F1"),
             QStringLiteral("Next match=Enter, F3"), QStringLiteral("Next misspelling=F7"),
             QStringLiteral("Spelling suggestions at the caret=Menu, Shift+F10")})
        QVERIFY2(commands.contains(entry), qPrintable(commands.join(QLatin1Char('|'))));

    // The manual page names every command of the menu and every key.
    QFile page(QStringLiteral(NODREL_BUILD_DIR "/packaging/nodrel.1"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    // Manual pages write a hyphen as "\-"; the plain sign is needed to find a key such as
    // "Ctrl+-".
    const QString manual = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), "-");
    for (const QString &entry : qAsConst(commands)) {
        // "Zoom In=Ctrl+=, Ctrl++" is cut at the first equals sign: section 0 is "Zoom In", and
        // everything from section 1 on keeps the later sign and gives the keys "Ctrl+=" and
        // "Ctrl++".
        const QString command = entry.section(QLatin1Char('='), 0, 0);
        // For the entries left out here only the keys are looked up in the manual, not the name.
        const bool ofTheMenu = !command.startsWith(QLatin1String("Next m"))
            && !command.contains(QLatin1String("match"))
            && !command.contains(QLatin1String("find bar"));
        QVERIFY2(!ofTheMenu || manual.contains(command), qPrintable(command));
        for (const QString &key : entry.section(QLatin1Char('='), 1).split(QStringLiteral(", ")))
            QVERIFY2(manual.contains(key), qPrintable(entry));
    }
}

QTEST_MAIN(TestWritingTools)
#include "tst_writingtools.moc"
