// The live preview: conversion off the typing path, block patches that give
// the page a whole load gives, and a preview that shows where you write.
#include "markdown/backgroundconverter.h"
#include "markdown/htmlblocks.h"
#include "markdown/incrementalconversion.h"
#include "markdown/markdownengine.h"
#include "markdown/markdownoutline.h"
#include "markdown/pagetemplate.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appui.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/preview/apppreview.h"

#include "documentationcorpus.h"
#include "modalanswerer.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QWebElement>
#include <QWebFrame>
#include <QtTest>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>

namespace {

using Edit = std::function<void(QString &)>;

// Takes `count` characters at the first `anchor` out of the text, or puts
// `text` in before (or, with `after`, behind) it.
Edit insertAt(const QString &anchor, const QString &text, bool after = false)
{
    // Captures copies, because the edit is stored in a test row and runs long after the arguments
    // of this call are gone.
    return [=](QString &doc) {
        const int at = doc.indexOf(anchor);
        // Returns from this edit only: the text stays as it was and the test is marked as failed,
        // with the missing anchor as the message.
        QVERIFY2(at >= 0, qPrintable(anchor));
        // Inserting "<i>" at "b" in "a, b" gives "a, <i>b"; with `after` it gives "a, b<i>". Only
        // the first match counts, so an anchor has to be unique up to the place meant.
        doc.insert(after ? at + anchor.size() : at, text);
    };
}

// The count starts at the anchor's first character and may be smaller than the anchor. Removing 2
// at "\n\nforces a break." takes the blank line out and leaves the words, which merely say which
// blank line is meant.
Edit removeAt(const QString &anchor, int count)
{
    return [=](QString &doc) {
        const int at = doc.indexOf(anchor);
        QVERIFY2(at >= 0, qPrintable(anchor));
        doc.remove(at, count);
    };
}

// Needs no anchor, so it also works on a document that an earlier edit has emptied.
Edit append(const QString &text)
{
    return [=](QString &doc) { doc += text; };
}

// Types `word` one character at a time after `anchor`: one edit each.
QVector<Edit> typeAfter(const QString &anchor, const QString &word)
{
    QVector<Edit> edits;
    // The anchor grows with the word: for " quite" after "Line with", the first edit looks for
    // "Line with", the second for "Line with " and the third for "Line with q". The edits
    // therefore work only in this order, each on the result of the one before.
    for (int i = 0; i < word.size(); ++i)
        edits << insertAt(anchor + word.left(i), word.mid(i, 1), true);
    return edits;
}

QString fixture(const QString &name)
{
    QFile file(QStringLiteral(NODREL_SOURCE_DIR "/tests/fixtures/") + name);
    // A missing fixture comes back as an empty string and not as a failure, so tests that depend
    // on the content check that it is not empty.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Real documents, with a reference link whose definition sits far below it.
QString realDocument()
{
    // The link stands in the first paragraph and its definition on the last line, so an edit at
    // the very end can change a block at the very start.
    return QStringLiteral("# Start\n\nSee [the guide][guide] first.\n\n")
        + fixture(QStringLiteral("release-notes.md")) + QStringLiteral("\n\n")
        + fixture(QStringLiteral("code-and-tables.md")) + QStringLiteral("\n\n")
        + fixture(QStringLiteral("chinese.md"))
        + QStringLiteral("\n\nLast paragraph.\n\n[guide]: http://example.com/guide\n");
}

// Base names of the files under fixtures/real-style; they also serve as row names and appear in
// failure messages.
QStringList realStyleNames()
{
    return {QStringLiteral("comments"), QStringLiteral("raw-blocks"), QStringLiteral("tables"),
        QStringLiteral("list-html"), QStringLiteral("malformed")};
}

QString realStyle(const QString &name)
{
    return fixture(QStringLiteral("real-style/%1.md").arg(name));
}

// Shows `text` in `preview` as the program does, through the worker's split.
void showText(
    MarkDownEngine &engine, AppPreview &preview, const QString &pageTemplate, const QString &text)
{
    // The body goes in twice, once inside the whole page for a load and once split into blocks for
    // a patch, so that the preview can choose between the two.
    const QString body = engine.toHtml(text);
    preview.showBody(pageTemplate, pageTemplate.arg(body), body, HtmlBlocks::split(body));
}

// Converts texts as a worker lane does: from the last conversion where the
// quick path can, whole otherwise; and checks every quick result against
// marked's whole conversion of the same text.
class QuickChecker
{
public:
    explicit QuickChecker(int largest, bool math = false)
        : largest(largest)
    {
        // All engines need the same setting; otherwise results would differ because of the setting
        // and not because of the quick path.
        engine.setMath(math);
        other.setMath(math);
        reference.setMath(math);
    }

    // Starts from a whole conversion of `text`.
    void start(const QString &text) { whole(text); }
    // The next text; false with `why` set where the quick result differs.
    // `chain`: the next step starts from this quick result, as it does
    // while the whole conversions are outdated before they end.
    bool next(const QString &text, bool chain, QString *why)
    {
        IncrementalConversion::Conversion quick;
        // Every other step on another engine than the whole conversion's,
        // as after a lane was left to run out.
        MarkDownEngine &quickEngine = ++steps % 2 == 0 ? engine : other;
        // Anything but Converted means that the quick path leaves this text to a whole conversion.
        // That is allowed and is not reported as a difference.
        const bool converted = incremental.update(quickEngine, text, largest, &quick)
            == MarkDownEngine::Outcome::Converted;
        QString body;
        SourceLines lines;
        // A third engine gives the expected result, so nothing that the quick path did to its own
        // engines can show up on both sides of the comparison.
        reference.convert(text, &body, &lines);
        if (converted) {
            // Counted so that a test can tell a quick path that gives equal results from one that
            // hardly ever runs.
            ++quickSteps;
            // Split at the same piece offsets and the same size limit as in whole(); with other
            // arguments, equal HTML could still fall into different blocks.
            const HtmlBlocks blocks = HtmlBlocks::split(body, lines.pieceOffsets(), largest);
            if (quick.body != body)
                *why = QStringLiteral("the HTML differs");
            else if (quick.blocks.blocks() != blocks.blocks()
                || quick.blocks.offsets() != blocks.offsets()
                || quick.blocks.elements() != blocks.elements()
                || quick.blocks.failure() != blocks.failure())
                *why = QStringLiteral("the blocks differ");
            else if (quick.sourceLines.pieceOffsets() != lines.pieceOffsets()
                || quick.sourceLines.pieceLines() != lines.pieceLines())
                *why = QStringLiteral("the source lines differ");
            else if (quick.lineCount != int(text.count(QLatin1Char('\n'))) + 1)
                *why = QStringLiteral("the line count differs");
            // The text doubles as the sign of failure, so the caller has to pass it in empty.
            if (!why->isEmpty())
                return false;
        }
        // After a refused step there is no quick result to go on from, so a whole conversion is
        // remembered even where the caller asked for a chain.
        if (!converted || !chain)
            whole(text);
        return true;
    }

    int quickSteps = 0;

private:
    // Converts the text in full and hands every part of the result to the incremental converter,
    // as the starting point for the next update().
    void whole(const QString &text)
    {
        IncrementalConversion::Conversion conversion;
        QVector<int> steps;
        QString definitions;
        QString prepared;
        // Fills the steps, the definitions and the prepared text along with the HTML; remember()
        // below takes them all from this one conversion, so that they fit together.
        QCOMPARE(engine.convert(text, &conversion.body, &conversion.sourceLines, &steps,
                     &definitions, &prepared),
            MarkDownEngine::Outcome::Converted);
        conversion.text = text;
        // Has to use the offsets that were just filled in, so it comes after the conversion and
        // not before.
        conversion.blocks
            = HtmlBlocks::split(conversion.body, conversion.sourceLines.pieceOffsets(), largest);
        conversion.headingLines = MarkdownOutline::headingLines(text);
        // One more than the number of line feeds, so an empty text has one line and a final line
        // feed opens another. next() expects the same count from the quick path.
        conversion.lineCount = int(text.count(QLatin1Char('\n'))) + 1;
        // The prepared text goes along only with math on; without math a null pointer takes its
        // place.
        incremental.remember(conversion, steps, definitions, engine.isMath() ? &prepared : nullptr);
    }

    const int largest;
    int steps = 0;
    MarkDownEngine engine;
    MarkDownEngine other;
    // Kept apart for the expected results; the other two engines take turns at the quick
    // conversions.
    MarkDownEngine reference;
    // Holds the last remembered conversion between calls, so the order of calls matters: start()
    // first, then next() for each following text.
    IncrementalConversion incremental;
};

// One random edit of characters, lines or Markdown and HTML fragments, and
// the `extra` fragments.
void randomEdit(QRandomGenerator &random, QString &document, const QStringList &extra = {})
{
    // Many openers come without their closers and the other way round, so a run of edits leaves
    // tags, comments, code and tables open across whatever follows them.
    static const QStringList fragments {QStringLiteral("\n\n"), QStringLiteral("\n"),
        QStringLiteral("<!-- note -->\n"), QStringLiteral("<!--"), QStringLiteral("-->"),
        QStringLiteral("<div>\n"), QStringLiteral("</div>\n"),
        QStringLiteral("<div align=\"center\">\n\n"),
        QStringLiteral("<details>\n<summary>s</summary>\n\n"), QStringLiteral("</details>\n"),
        QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<table><tr><td>"),
        QStringLiteral("</td></tr></table>"), QStringLiteral("*"), QStringLiteral("`"),
        QStringLiteral("```\n"), QStringLiteral("- item\n"), QStringLiteral("# Heading\n"),
        QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |\n"), QStringLiteral("<p align=\"center\">"),
        QStringLiteral("<img src=\"a.png\">"), QStringLiteral("> "), QStringLiteral("word "),
        QStringLiteral("<p><search></search>"), QStringLiteral("<p><dialog></dialog>\n"),
        QStringLiteral("<a@b.c>"), QStringLiteral("<i><u><s><em><p>"),
        QStringLiteral("</b></p></em></s></u>")};
    // The + 1 allows a place behind the last character and keeps the bound above zero for an empty
    // document. A seed replays a run only as long as these draws keep their order and their
    // bounds.
    const int at = random.bounded(document.size() + 1);
    switch (random.bounded(4)) {
    case 0:
        document.insert(at, QChar(QLatin1Char(char('a' + random.bounded(26)))));
        break;
    case 1:
        // Takes one to three characters, since the upper bound is not included. Near the end fewer
        // remain, and the removal stops there.
        document.remove(at, random.bounded(1, 4));
        break;
    case 2: {
        // A whole line out.
        const int start = document.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
        const int end = document.indexOf(QLatin1Char('\n'), at);
        // Takes the line feed along, or runs to the end on the last line. In "ab\ncd\nef" with a
        // place of 4, start is 3 and end is 5, so three characters go and "ab\nef" stays.
        document.remove(start, (end < 0 ? document.size() : end + 1) - start);
        break;
    }
    default: {
        // One draw over both lists: a number past the fixed fragments picks from the extra ones,
        // so without extras the bound is the fixed list alone.
        const int pick = random.bounded(int(fragments.size() + extra.size()));
        document.insert(
            at, pick < fragments.size() ? fragments.at(pick) : extra.at(pick - fragments.size()));
    }
    }
}

// Single delimiters, an escaped dollar, a formula that breaks off inside a command and one inside
// a code span, so that random edits open, close and break formulas as well as adding whole ones.
QStringList mathFragments()
{
    return {QStringLiteral("$"), QStringLiteral("$$"), QStringLiteral("$x^2$"),
        QStringLiteral("\\$"), QStringLiteral("\\("), QStringLiteral("\\)"),
        QStringLiteral("$$\n\\sum_i i\n$$\n"), QStringLiteral("$\\frac{1}{$"),
        QStringLiteral("\\[a\\]"), QStringLiteral("`$b$`")};
}

// Each paragraph carries its number, and searches for it include the space behind it, so that
// "Paragraph 6 " does not find paragraph 60.
QString longDocument(int paragraphs)
{
    QStringList parts;
    for (int i = 0; i < paragraphs; ++i) {
        // A heading before every twentieth paragraph. Headings are not p elements, so the
        // paragraph with number 250 is also the p element at index 250.
        if (i % 20 == 0)
            parts << QStringLiteral("## Part %1").arg(i / 20);
        parts << QStringLiteral("Paragraph %1 of a long document.").arg(i);
    }
    return parts.join(QStringLiteral("\n\n"));
}

// Writes out the element tree as it stands now and not the source it was loaded from, so a patched
// page and a loaded one can be compared as strings.
QString pageOf(const AppPreview &preview)
{
    return preview.page()->mainFrame()->documentElement().toOuterXml();
}

// In page coordinates, the same as an element's geometry, so the two can be compared directly at
// any scroll position.
QRect visibleArea(const QWebFrame *frame)
{
    return QRect(frame->scrollPosition(), frame->geometry().size());
}

// Documents whose every written line carries its own line number as a
// token ("q12q"), so that a test can find the page's element for any line.
class NumberedDocument
{
public:
    // `pattern`'s "%1" becomes the line's token.
    NumberedDocument &line(const QString &pattern)
    {
        // The number is the count of lines so far, so the first line is q0q, which agrees with the
        // editor's block numbers. The closing q keeps q1q from being found in q12q. A pattern
        // without "%1" still uses up its number.
        lines << QString(pattern).replace(
            QLatin1String("%1"), QStringLiteral("q%1q").arg(lines.size()));
        return *this;
    }
    // Goes through line() so that a blank line is counted too and the tokens below it stay equal
    // to their line numbers.
    NumberedDocument &blank() { return line(QString()); }
    int lineCount() const { return lines.size(); }
    QString text() const { return lines.join(QLatin1Char('\n')); }

private:
    QStringList lines;
};

// Four collapsed sections of sixty items take many lines in the editor and hardly any height in
// the page, so a place in the page worked out from the share of lines would be far off at the
// target below them.
QString readmeWithDetails()
{
    NumberedDocument doc;
    doc.line(QStringLiteral("# Project %1")).blank().line(QStringLiteral("Contents %1")).blank();
    for (int i = 0; i < 20; ++i)
        doc.line(QStringLiteral("- [Part %1](#part)"));
    doc.blank().line(QStringLiteral("## Intro %1")).blank();
    for (int d = 0; d < 4; ++d) {
        doc.line(QStringLiteral("<details>")).line(QStringLiteral("<summary>Options</summary>"));
        doc.blank();
        for (int i = 0; i < 60; ++i)
            doc.line(QStringLiteral("- option %1"));
        doc.blank().line(QStringLiteral("</details>")).blank();
    }
    doc.line(QStringLiteral("## Target %1")).blank();
    for (int i = 0; i < 40; ++i)
        doc.line(QStringLiteral("Paragraph %1 after the sections.")).blank();
    return doc.text();
}

QString longTable()
{
    NumberedDocument doc;
    doc.line(QStringLiteral("Before the table %1")).blank();
    doc.line(QStringLiteral("| name | value |")).line(QStringLiteral("|---|---|"));
    for (int i = 0; i < 400; ++i)
        doc.line(QStringLiteral("| row %1 | value |"));
    doc.blank();
    for (int i = 0; i < 20; ++i)
        doc.line(QStringLiteral("After %1")).blank();
    return doc.text();
}

QString longFence()
{
    NumberedDocument doc;
    doc.line(QStringLiteral("Before the code %1")).blank().line(QStringLiteral("```"));
    for (int i = 0; i < 400; ++i)
        doc.line(QStringLiteral("code line %1"));
    doc.line(QStringLiteral("```")).blank();
    for (int i = 0; i < 20; ++i)
        doc.line(QStringLiteral("After %1")).blank();
    return doc.text();
}

QString longList()
{
    NumberedDocument doc;
    doc.line(QStringLiteral("# List %1")).blank();
    for (int i = 0; i < 1000; ++i)
        doc.line(i % 10 == 5 ? QStringLiteral("    - nested %1") : QStringLiteral("- item %1"));
    doc.blank().line(QStringLiteral("After %1"));
    return doc.text();
}

// Thirty pictures above the text: their height is known only once they have loaded, which pushes
// everything below them down after the page was first shown.
QString pictures()
{
    NumberedDocument doc;
    for (int i = 0; i < 30; ++i)
        doc.line(QStringLiteral("![picture](picture.png) %1")).blank();
    for (int i = 0; i < 30; ++i)
        doc.line(QStringLiteral("After the pictures %1")).blank();
    return doc.text();
}

// Markdown inside an open div, a comment and a paragraph in raw HTML, repeated. Each round takes
// twelve lines with its heading on the third, so q182q is the heading of round 15: 15 * 12 + 2.
QString rawHtml()
{
    NumberedDocument doc;
    for (int i = 0; i < 30; ++i) {
        doc.line(QStringLiteral("<div align=\"center\">")).blank();
        doc.line(QStringLiteral("## Centred %1")).blank();
        doc.line(QStringLiteral("Text %1 in a div.")).blank();
        doc.line(QStringLiteral("</div>")).blank();
        doc.line(QStringLiteral("<!-- a note -->")).blank();
        doc.line(QStringLiteral("<p align=\"center\">Raw %1</p>")).blank();
    }
    return doc.text();
}

// Where the page shows `mark`: the smallest element holding it, in page
// coordinates. Inside a code block, its line's share of the block; inside a
// collapsed section, the section.
QRect markInPage(QWebFrame *frame, const QString &mark)
{
    // The markup, not the text shown: a collapsed section shows none.
    QWebElement found;
    for (const QWebElement &e : frame->findAllElements(QStringLiteral(
             "p, li, tr, pre, h1, h2, h3, h4, h5, h6, summary, span, div, details"))) {
        if (!e.toOuterXml().contains(mark))
            continue;
        // A list item's text is also part of the markup of each element around it, so the shortest
        // markup wins. Of two equally short ones the first in the page stays.
        if (found.isNull() || e.toOuterXml().size() < found.toOuterXml().size())
            found = e;
    }
    if (found.isNull())
        return QRect();
    // Something inside a collapsed section has no area of its own, so the search climbs to the
    // nearest element around it that has one.
    QWebElement shown = found;
    while (!shown.isNull() && shown.geometry().isNull())
        shown = shown.parent();
    QRect box = shown.geometry();
    if (found.tagName() == QLatin1String("PRE")) {
        const QStringList codeLines = found.toInnerXml().split(QLatin1Char('\n'));
        int index = 0;
        while (index < codeLines.size() && !codeLines.at(index).contains(mark))
            ++index;
        // Assumes lines of equal height. A block 200 pixels high with ten lines gives a step of
        // 20, so the line with index 3 starts 60 pixels below the block's top.
        const double step = double(box.height()) / std::max(codeLines.size(), 1);
        box = QRect(box.left(), int(box.top() + index * step), box.width(), int(step) + 1);
    }
    return box;
}

// Allows two pixels at both edges. Of a tall element only the first 40 pixels have to be visible,
// as a long paragraph or a section may be higher than the view. A mark that the page does not hold
// counts as not in view.
bool markInView(QWebFrame *frame, const QString &mark)
{
    const QRect line = markInPage(frame, mark);
    const QRect visible = visibleArea(frame);
    return !line.isNull() && line.top() >= visible.top() - 2
        && std::min(line.bottom(), line.top() + 40) <= visible.bottom() + 2;
}

// The caret's line is in view: the line's token, or the nearest one above a
// blank line.
bool caretLineInView(BppMarkDown *edit, QWebFrame *frame)
{
    const QRegularExpression token(QStringLiteral("q(\\d+)q"));
    // Walks up from the caret's line to the nearest line with a token. If there is none up to the
    // start of the document there is nothing to look for, and the answer is true.
    QTextBlock block = edit->textCursor().block();
    while (block.isValid() && !token.match(block.text()).hasMatch())
        block = block.previous();
    return !block.isValid() || markInView(frame, token.match(block.text()).captured(0));
}

// The machine's own documentation, concatenated in path order and cut at a
// blank line outside code, or where it is too small, the documents above
// repeated: both are what people write.
QString writtenDocument(int bytes)
{
    QString text = DocumentationCorpus::read(bytes);
    // The limit is compared with the number of characters in the string. Each round adds the same
    // set of documents, so the loop ends for any size asked for.
    while (text.size() < bytes) {
        text += readmeWithDetails() + QStringLiteral("\n\n") + longTable() + QStringLiteral("\n\n")
            + longList() + QStringLiteral("\n\n") + rawHtml() + QStringLiteral("\n\n")
            + realDocument() + QStringLiteral("\n\n");
    }
    return DocumentationCorpus::cut(text, bytes);
}

} // namespace

// Lets a list of edits travel through a test column, which stores its values as meta types. It
// stands outside the unnamed namespace because it specializes a template of Qt's own.
Q_DECLARE_METATYPE(QVector<Edit>)

class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void splitsOnlyWhatParsesAlone_data();
    void splitsOnlyWhatParsesAlone();
    void patchedPageEqualsLoadedPage_data();
    void patchedPageEqualsLoadedPage();
    void realStyleDocumentsPatch_data();
    void realStyleDocumentsPatch();
    void randomEditsKeepThePageWhole();
    void quickConversionEqualsTheWhole_data();
    void quickConversionEqualsTheWhole();
    void quickConversionAtBoundaries_data();
    void quickConversionAtBoundaries();
    void largeDocumentWithRawHtml();
    void newestTextWins();
    void newestTextOvertakesAStuckConversion();
    void newestTextOvertakesStuckConversionsInARow_data();
    void newestTextOvertakesStuckConversionsInARow();
    void emailAutolinksStayPut();
    void previewShowsTheCaretLine_data();
    void previewShowsTheCaretLine();
    void largeDocumentsShowTheCaret_data();
    void largeDocumentsShowTheCaret();
    void runawayConversionPausesThePreview();
    void largeDocumentShowsThePartAroundTheCaret();
    void previewFollowsTheCaret();
    void exportHoldsTheLastKey();
    void fileNotesOutlastThePreview();

private:
    // Found by object name, and null if no child has that name. The tests use the result without
    // asking, so a renamed widget stops them here.
    BppMarkDown *editor(AppUi &window) const
    {
        return window.findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    }
    AppPreview *preview(AppUi &window) const
    {
        return window.findChild<AppPreview *>(QStringLiteral("app_splitter_browser"));
    }
};

// Each row gives a piece of HTML and the top-level elements that a browser makes of it, grouped
// into the smallest runs that can be parsed on their own.
void TestPreview::splitsOnlyWhatParsesAlone_data()
{
    QTest::addColumn<QString>("html");
    // The blocks' top-level elements: blocks apart by '|', elements by ','.
    // "-": not splittable.
    QTest::addColumn<QString>("elements");

    // No blocks at all, which still counts as splittable: an empty expectation is not the same as
    // "-".
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("marked blocks") << "<h1 id=\"a\">A</h1>\n<p>x <em>y</em><br>z</p>\n<hr>\n"
                                      "<ul>\n<li>a</li>\n</ul>\n<pre><code>a &lt; b</code></pre>\n"
                                   << "h1|p|hr|ul|pre";
    QTest::newRow("table") << "<table>\n<thead>\n<tr>\n<th>a</th>\n</tr>\n</thead>\n<tbody>\n"
                              "<tr>\n<td>1</td>\n</tr>\n</tbody>\n</table>\n"
                           << "table";
    QTest::newRow("quoted '>' in an attribute") << "<p><a href=\"x\" title=\"a>b\">l</a></p>"
                                                << "p";
    QTest::newRow("comment inside a block") << "<div><!-- note --></div>"
                                            << "div";
    QTest::newRow("'<' as text") << "<p>a < b <= c</p>"
                                 << "p";
    // A comment belongs to no element, so it leaves no trace in the expected names, even with a
    // blank line inside it.
    QTest::newRow("comment between blocks") << "<p>a</p>\n<!-- c\n\n-->\n<p>b</p>"
                                            << "p|p";
    QTest::newRow("comment closed by --!>") << "<p>a</p><!-- c --!><p>b</p>"
                                            << "p|p";
    // Both <!--> and <!---> are complete comments to a browser, so the paragraphs behind them are
    // real and not commented out.
    QTest::newRow("empty comments") << "<!--><p>a</p><!---><p>b</p>"
                                    << "p|p";
    // An unclosed comment swallows the rest, so the second paragraph does not exist.
    QTest::newRow("comment to the end") << "<p>a</p><!-- <p>b</p>"
                                        << "p";
    QTest::newRow("div around Markdown")
        << "<div align=\"center\">\n<h1>T</h1>\n<p>x</p>\n</div>\n<p>after</p>"
        << "div|p";
    QTest::newRow("details") << "<details>\n<summary>More</summary>\n<p>Hidden</p>\n</details>"
                             << "details";
    QTest::newRow("misnested inline") << "<p><b><i>x</b></i></p>"
                                      << "p";
    // The div ends the paragraph before it, so the end tag left over at the end finds none open
    // and makes an empty one, the p behind the bar.
    QTest::newRow("block ends a paragraph") << "<p>a <div>b</div></p>"
                                            << "p,div|p";
    QTest::newRow("stray end tags") << "</div><p>a</p></span>"
                                    << "p";
    // Bold is open when the first paragraph ends and the browser opens it again in the second, so
    // these two cannot be parsed apart. The third comes after its end tag and can.
    QTest::newRow("bold carried over") << "<p><b>a</p><p>b</p></b><p>c</p>"
                                       << "p,p|p";
    QTest::newRow("quote outside a value") << "<b\"><p>\">x</p></b\"><p>y</p>"
                                           << "b\"|p";
    QTest::newRow("hyphen in a tag name") << "<div->x</div-><p>y</p>"
                                          << "div-|p";
    // A table start straight inside a table closes the outer one, which leaves two tables side by
    // side that only come about when read together.
    QTest::newRow("table in a table") << "<table><table><tr><td>1</td></tr></table><p>x</p>"
                                      << "table,table|p";
    QTest::newRow("html in a cell") << "<table><tr><td>\n<p><b>a</b></p>\n<ul><li>x</li></ul></td>"
                                       "<td>2</td></tr></table>"
                                    << "table";
    QTest::newRow("script") << "<script>var a = '</p>';</script>"
                            << "script";
    QTest::newRow("unknown tag") << "<custom>x</custom>"
                                 << "custom";
    QTest::newRow("div open to the end") << "<p>a</p><div>\n<p>a</p>\n"
                                         << "p|div";
    // The slash means nothing on a div, so the div stays open and the paragraph becomes its child.
    QTest::newRow("self-closed div") << "<div/><p>a</p>"
                                     << "div";
    // Code left open is carried into the following paragraph, just as bold is, and keeps both in
    // one block.
    QTest::newRow("code open to the end") << "<p><code>a</p><p>b</p>"
                                          << "p,p";
    QTest::newRow("block inside a link") << "<a href=\"x\"><p>a</a></p><p>b</p>"
                                         << "a,p|p";
    QTest::newRow("heading inside bold") << "<p>x</p><b><h2>a</b>b</h2>"
                                         << "p|b,h2";
    // Loose text between blocks comes out in a span, so it counts as an element like the others.
    QTest::newRow("text after a block") << "<p>a <div>b</div> c</p>"
                                        << "p,div|span|p";
    // The browser moves text like this out of the table and puts it in front, so the order in the
    // page is no longer the order in the source.
    QTest::newRow("text straight in a table") << "<table>oops<tr><td>1</td></tr></table>"
                                              << "-";
    QTest::newRow("text between blocks") << "<p>a</p>\nloose\n<p>b</p>"
                                         << "p|span|p";
    QTest::newRow("space between pictures") << "<img src=\"a\"> <img src=\"b\">\n<p>c</p>"
                                            << "img|span|img|span|p";
    QTest::newRow("block inside a link in a table")
        << "<table><tr><td>x</td></tr><a><p>a</a></table>"
        << "-";
    QTest::newRow("failure text") << MarkDownEngine::failureText() << "string";
    // As the page's browser reads them: <search> and <dialog> are unknown
    // elements, <isindex> builds a form, names fold in ASCII only and a NUL
    // in a name is a replacement mark, formatting is rebuilt three steps
    // deep and no further.
    QTest::newRow("search, and a paragraph that closes it") << "<p><search></search>\n<p>x</p>"
                                                            << "p,p";
    QTest::newRow("search inside a paragraph") << "<p><search></search></p>\n<p>x</p>"
                                               << "p|p";
    QTest::newRow("dialog inside a paragraph") << "<p>a<dialog>b</dialog>c</p><p>x</p>"
                                               << "p|p";
    QTest::newRow("isindex") << "<isindex><p>x</p>"
                             << "-";
    // The long s has S as its capital, so folding case by Unicode rules would end the script here.
    // With ASCII folding it runs on to the real end tag and takes the paragraph in between with
    // it.
    QTest::newRow("long s in a script's end tag")
        << QString::fromUtf8("<script>a</\u017fcript><p>b</p></script><p>c</p>") << "script|p";
    // The Kelvin sign folds to k by Unicode rules, which would make this a blockquote and end the
    // paragraph. As an unknown tag it stays inside the paragraph.
    QTest::newRow("Kelvin sign in a tag name")
        << QString::fromUtf8("<p>a<bloc\u212aquote>b</p><p>c</p>") << "p|p";
    // Written as a QStringLiteral, whose length is fixed at compile time; a conversion from a
    // plain C string would stop at the zero character.
    QTest::newRow("NUL in a tag name")
        << QStringLiteral("<x\0y>a</x\0y><p>b</p>") << QString::fromUtf8("x\ufffdy|p");
    QTest::newRow("formatting misnested three deep")
        << "<div><b><i><u><s><p></b></p></s></u></i></div><p>z</p>"
        << "div|p";
    // Between the bold and the paragraph stand i, u, s and em, one more than in the row above, and
    // that one makes the whole text unsplittable.
    QTest::newRow("formatting misnested four deep")
        << "<div><b><i><u><s><em><p></b></p></em></s></u></i></div><p>z</p>"
        << "-";
    QTest::newRow("link misnested four deep")
        << "<div><a href=\"x\"><i><u><s><em><p></a></p></em></s></u></i></div><p>z</p>"
        << "-";
}

// Compares the splitter first with the expected names and then with the browser itself, so that a
// wrong expectation in a row fails as well.
void TestPreview::splitsOnlyWhatParsesAlone()
{
    QFETCH(QString, html);
    QFETCH(QString, elements);
    const HtmlBlocks split = HtmlBlocks::split(html);
    QCOMPARE(split.isSplittable(), elements != QLatin1String("-"));
    // The rest needs blocks, so an expected refusal ends the test here as passed.
    if (!split.isSplittable())
        return;
    QStringList found;
    for (const QStringList &names : split.elements())
        found << names.join(QLatin1Char(','));
    QCOMPARE(found.join(QLatin1Char('|')), elements);
    QCOMPARE(split.blocks().size(), split.elements().size());

    // The browser reads the blocks together into the same top-level
    // elements as each block alone.
    auto topLevel = [](const QString &fragment) {
        // A new page for each fragment, so that nothing left open by one can reach the next.
        QWebPage page;
        page.mainFrame()->setHtml(QStringLiteral("<body>") + fragment);
        QStringList tags;
        const QWebElement body = page.mainFrame()->findFirstElement(QStringLiteral("body"));
        // Steps from element to element and passes over text in between, which is why loose text
        // shows up in the comparison only through its span.
        for (QWebElement e = body.firstChild(); !e.isNull(); e = e.nextSibling())
            tags << e.tagName().toLower();
        return tags;
    };
    QStringList expected;
    for (int i = 0; i < split.blocks().size(); ++i) {
        // Both directions are needed: each block alone must give its own elements, and all of them
        // joined must give the same list with nothing merged across a border.
        QCOMPARE(topLevel(split.blocks().at(i)), split.elements().at(i));
        expected << split.elements().at(i);
    }
    // Catches formatting that leaks from one block into the next, which parsing the blocks one by
    // one cannot show.
    QCOMPARE(topLevel(split.blocks().join(QString())), expected);
}

// With patchesOnly every edit has to go in as a patch. Without it a whole load is allowed too, and
// only the resulting page is compared.
void TestPreview::patchedPageEqualsLoadedPage_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QVector<Edit>>("edits");
    QTest::addColumn<bool>("patchesOnly");

    const QString doc = realDocument();
    QTest::newRow("insert at the start")
        << doc << QVector<Edit> {insertAt(QStringLiteral("# Start"), QStringLiteral("New.\n\n"))}
        << true;
    // The 9 covers the heading's seven characters and the two line feeds behind it, so the whole
    // block goes and not only its text.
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
    // Six edits of one character each, all within the same paragraph of a list of many blocks.
    QTest::newRow("split and join a paragraph")
        << doc
        << QVector<Edit> {insertAt(QStringLiteral("forces a break."), QStringLiteral("\n\n")),
               removeAt(QStringLiteral("\n\nforces a break."), 2)}
        << true;
    // The first edit turns what follows into code, and the second closes the fence further down,
    // so many blocks vanish and then come back in one step each.
    QTest::newRow("open and close a code fence")
        << doc
        << QVector<Edit> {insertAt(QStringLiteral("Setext heading"), QStringLiteral("```\n")),
               insertAt(QStringLiteral("***"), QStringLiteral("```\n"))}
        << true;
    // The first edit changes the link's address. The second removes the label in front of it, so
    // the definition is gone and the link in the first paragraph falls back to plain text.
    QTest::newRow("a reference definition changes a link far away")
        << doc
        << QVector<Edit> {insertAt(QStringLiteral("example.com/guide"), QStringLiteral("s"), true),
               removeAt(QStringLiteral("[guide]: "), 9)}
        << true;
    // The div is first open to the end of the document, then closed behind the paragraph, and at
    // last its start tag goes and leaves an end tag without a partner.
    QTest::newRow("raw html, unbalanced and then closed")
        << doc
        << QVector<Edit> {insertAt(QStringLiteral("Last paragraph."), QStringLiteral("<div>\n")),
               insertAt(QStringLiteral("Last paragraph."), QStringLiteral("\n</div>\n\n"), true),
               removeAt(QStringLiteral("<div>\n"), 6)}
        << false;
    // The browser reads the front as one element where a model of today's
    // standard sees two.
    QTest::newRow("search in front of the blocks") << QStringLiteral(
        "x\n\ny") << QVector<Edit> {[](QString &doc) {
        doc = QStringLiteral("<p><search></search>\n\nx\n\nz");
    }} << false;
    QTest::newRow("dialog in front of an email autolink")
        << QStringLiteral("Write to <a@b.c> today.\n\nMore.")
        << QVector<Edit> {insertAt(
               QStringLiteral("Write"), QStringLiteral("<p><dialog></dialog>\n\n"))}
        << false;
    // Formatting the browser keeps open into every later block.
    QTest::newRow("italics kept open four deep")
        << QStringLiteral("<div><b><i><u><s><em><p></b></p></em></s></u></div>\n\nz")
        << typeAfter(QStringLiteral("\n\nz"), QStringLiteral("zz")) << false;
    QTest::newRow("link kept open four deep")
        << QStringLiteral("<div><a href=\"x\"><i><u><s><em><p></a></p></em></s></u></div>\n\nz")
        << typeAfter(QStringLiteral("\n\nz"), QStringLiteral("zz")) << false;
    // Nothing closes the typed tag, so it can reach paragraphs behind the one that was typed in.
    QTest::newRow("italics left open by a typed tag")
        << QStringLiteral("a\n\nb\n\nc")
        << QVector<Edit> {insertAt(QStringLiteral("b"), QStringLiteral("<i>"))} << false;
    // Markup the browser reads its own way, typed beside: every key patches.
    const QString tail = QStringLiteral("\n\nClosing words");
    for (const auto &[name, markup] : std::initializer_list<std::pair<const char *, QString>> {
             {"typing after search", QStringLiteral("<p>a<search>b</search>c</p>")},
             {"typing after dialog", QStringLiteral("<div><dialog>b</dialog>c</div>")},
             {"typing after a long s end tag",
                 QString::fromUtf8("<script>a</\u017fcript>b</script>")},
             {"typing after a Kelvin sign", QString::fromUtf8("<p>a<bloc\u212aquote>b</p>")},
             {"typing after a NUL in a tag name", QStringLiteral("<p>a<x\0y>b</x\0y></p>")}})
        QTest::newRow(name) << doc + QStringLiteral("\n\n") + markup + tail
                            << typeAfter(tail, QStringLiteral("ing")) << true;
    // Seven characters are the whole document, so the page is empty once before a new first block
    // arrives.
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
    const QString pageTemplate = PageTemplate::text();
    // One engine converts for both previews, so a difference between the pages can only come from
    // how they were put in.
    auto show = [&](AppPreview &preview, const QString &text) {
        const QString body = engine.toHtml(text);
        preview.showBody(pageTemplate, pageTemplate.arg(body), body, HtmlBlocks::split(body));
    };

    // As with a file open: the page has the file's folder as its base.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("doc.md"));
    AppPreview patched;
    patched.setDocumentPath(file);
    patched.resize(800, 600);
    // Shown at a fixed size so that the page is laid out and long enough to scroll.
    patched.show();
    QVERIFY(QTest::qWaitForWindowExposed(&patched));
    show(patched, document);
    QCoreApplication::processEvents();
    // Connected after the first load, so that load does not count; what is counted from here on
    // are reloads.
    QSignalSpy reloads(patched.page(), &QWebPage::loadStarted);
    if (patchesOnly) {
        // A load would put the view back to the top. The check below makes sure that the scrolling
        // took effect, since the last check would otherwise fail for another reason.
        patched.page()->mainFrame()->setScrollPosition(QPoint(0, 300));
        QCOMPARE(patched.page()->mainFrame()->scrollPosition().y(), 300);
    }

    // The edits build on each other. After each one a new preview loads the same text from scratch
    // and supplies the expected page.
    for (const Edit &edit : edits) {
        edit(document);
        show(patched, document);
        AppPreview loaded;
        // Both previews need the same document path, because it sets the page's base folder and
        // the comparison covers the whole page.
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

void TestPreview::realStyleDocumentsPatch_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : realStyleNames())
        QTest::newRow(qPrintable(name)) << name;
}

// Documents as they come: comments, raw HTML blocks, hand-written tables,
// HTML in list items and malformed markup, edited at the start, in the
// middle and at the end. Every step patches, and the patched page is the
// page a whole load gives.
void TestPreview::realStyleDocumentsPatch()
{
    QFETCH(QString, name);
    QString document = realStyle(name);
    // An unreadable fixture gives an empty text, which would otherwise go through the edits
    // without testing anything.
    QVERIFY(!document.isEmpty());
    MarkDownEngine engine;
    const QString pageTemplate = PageTemplate::text();
    AppPreview patched;
    patched.resize(800, 600);
    showText(engine, patched, pageTemplate, document);
    QSignalSpy reloads(patched.page(), &QWebPage::loadStarted);

    // Between two blocks in the middle.
    const int middle = document.indexOf(QLatin1String("\n\n"), document.size() / 2) + 2;
    // The offset in the middle stays right because the first two edits cancel out. Then "New
    // paragraph." goes in, a y in front of it makes "yNew", and removing two characters leaves "ew
    // paragraph." in place. The last edit takes the final full stop away.
    const QVector<Edit> edits {
        [](QString &doc) { doc.prepend(QStringLiteral("x")); },
        [](QString &doc) { doc.remove(0, 1); },
        [middle](QString &doc) { doc.insert(middle, QStringLiteral("New paragraph.\n\n")); },
        [middle](QString &doc) { doc.insert(middle, QStringLiteral("y")); },
        [middle](QString &doc) { doc.remove(middle, 2); },
        [](QString &doc) { doc.append(QStringLiteral("\n\nThe end.")); },
        [](QString &doc) { doc.chop(1); },
    };
    // Used again for each edit but cleared before it, so that it has no earlier page to patch and
    // loads the text whole.
    AppPreview loaded;
    for (int i = 0; i < edits.size(); ++i) {
        edits.at(i)(document);
        const QString body = engine.toHtml(document);
        // Checked apart from the reload count at the end, so that a failure names the edit whose
        // HTML could not be split.
        QVERIFY2(HtmlBlocks::split(body).isSplittable(), qPrintable(QString::number(i)));
        showText(engine, patched, pageTemplate, document);
        loaded.clear();
        showText(engine, loaded, pageTemplate, document);
        QVERIFY2(pageOf(patched) == pageOf(loaded), qPrintable(QStringLiteral("edit %1").arg(i)));
    }
    QCOMPARE(reloads.count(), 0);
}

// Random edits of characters, lines and Markdown and HTML fragments over the
// real-style documents: after each one the patched page equals a whole
// load. NODREL_SEED replays a failure.
void TestPreview::randomEditsKeepThePageWhole()
{
    // The fixed default makes ordinary runs repeat exactly; the variable takes another seed, such
    // as the one printed by a failure.
    const quint32 seed = qEnvironmentVariableIsSet("NODREL_SEED")
        ? quint32(qEnvironmentVariableIntValue("NODREL_SEED"))
        : 20261216u;
    QRandomGenerator random(seed);
    const QStringList fragments {QStringLiteral("\n\n"), QStringLiteral("\n"),
        QStringLiteral("<!-- note -->\n"), QStringLiteral("<!--"), QStringLiteral("-->"),
        QStringLiteral("<div>\n"), QStringLiteral("</div>\n"),
        QStringLiteral("<div align=\"center\">\n\n"),
        QStringLiteral("<details>\n<summary>s</summary>\n\n"), QStringLiteral("</details>\n"),
        QStringLiteral("<b>"), QStringLiteral("</b>"), QStringLiteral("<table><tr><td>"),
        QStringLiteral("</td></tr></table>"), QStringLiteral("*"), QStringLiteral("`"),
        QStringLiteral("```\n"), QStringLiteral("- item\n"), QStringLiteral("# Heading\n"),
        QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |\n"), QStringLiteral("<p align=\"center\">"),
        QStringLiteral("<img src=\"a.png\">"), QStringLiteral("> "), QStringLiteral("word "),
        QStringLiteral("<p><search></search>"), QStringLiteral("<p><dialog></dialog>\n"),
        QStringLiteral("<a@b.c>"), QStringLiteral("<i><u><s><em><p>"),
        QStringLiteral("</b></p></em></s></u>")};
    MarkDownEngine engine;
    const QString pageTemplate = PageTemplate::text();
    AppPreview patched;
    AppPreview loaded;
    // With five documents this makes 2000 edits, each followed by a patch and a whole load.
    const int stepsPerDocument = 400;
    for (const QString &name : realStyleNames()) {
        QString document = realStyle(name);
        // Cleared between documents, so the first page of each one does not start as a patch of
        // the last.
        patched.clear();
        showText(engine, patched, pageTemplate, document);
        for (int step = 0; step < stepsPerDocument; ++step) {
            // The edits pile up, so broken markup from one step is still there in the next. The
            // generator also runs on from document to document, so a replay has to start at the
            // first.
            randomEdit(random, document);
            showText(engine, patched, pageTemplate, document);
            loaded.clear();
            showText(engine, loaded, pageTemplate, document);
            // Compared without QCOMPARE to keep two whole pages out of the message; seed, document
            // and step are enough to get back here.
            if (pageOf(patched) != pageOf(loaded))
                QFAIL(qPrintable(QStringLiteral("seed %1, %2, step %3: the patched page differs")
                                     .arg(seed)
                                     .arg(name)
                                     .arg(step)));
        }
    }
}

// Each row sets the text, the number of edits, the size above which blocks are cut, and whether
// formulas are read.
void TestPreview::quickConversionEqualsTheWhole_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("largest");
    QTest::addColumn<bool>("math");
    for (const QString &name : realStyleNames())
        QTest::newRow(qPrintable(name)) << realStyle(name) << 400 << 0 << false;
    // Blocks larger than this are cut where marked's pieces begin.
    QTest::newRow("real-document-cut") << realDocument() << 300 << 1500 << false;
    // Documentation with math on: shell prompts' dollars, backslashes in
    // paths and code, a formula nowhere.
    const QString docs = DocumentationCorpus::read(400000);
    for (const bool math : {false, true}) {
        // These rows exist only where the machine holds enough documentation; elsewhere they are
        // left out rather than run on a smaller text.
        if (docs.size() >= 400000)
            QTest::newRow(math ? "documentation-math" : "documentation")
                << DocumentationCorpus::cut(docs, 400000) << 200 << int(AppPreview::MaxPageChars)
                << math;
    }
    const QString math = fixture(QStringLiteral("math.md"));
    QTest::newRow("math") << math << 400 << 0 << true;
    // Formulas before and after a document without them, with blocks cut at the same time, so that
    // the bookkeeping for both has to agree.
    QTest::newRow("math-with-real-style-cut")
        << math + realStyle(QStringLiteral("comments")) + math << 300 << 1500 << true;
}

// Random edits: after every one the quick path's HTML, blocks and source
// lines equal those of the whole conversion, whether each step starts from
// a whole conversion or from the quick one before it. NODREL_SEED replays
// a failure.
void TestPreview::quickConversionEqualsTheWhole()
{
    QFETCH(QString, document);
    QFETCH(int, steps);
    QFETCH(int, largest);
    QFETCH(bool, math);
    const quint32 seed = qEnvironmentVariableIsSet("NODREL_SEED")
        ? quint32(qEnvironmentVariableIntValue("NODREL_SEED"))
        : 20261218u;
    QRandomGenerator random(seed);
    // A missing fixture would leave nothing to edit, so it fails here.
    QVERIFY(!document.isEmpty());
    QuickChecker checker(largest, math);
    checker.start(document);
    // Formula pieces are mixed in only where math is on, which keeps the other rows' sequence of
    // edits free of them.
    const QStringList extra = math ? mathFragments() : QStringList();
    for (int step = 0; step < steps; ++step) {
        randomEdit(random, document, extra);
        QString why;
        // A coin toss decides whether the next step builds on the quick result or on a whole
        // conversion. The toss comes from the same generator, so the seed replays it too.
        if (!checker.next(document, random.bounded(2) == 0, &why))
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3").arg(seed).arg(step).arg(why)));
    }
    // Most random edits stay within their blocks.
    QVERIFY2(checker.quickSteps > steps / 2, qPrintable(QString::number(checker.quickSteps)));
}

// The rows pair two texts that differ in one small place but are cut into blocks differently. The
// test goes from the first to the second and back.
void TestPreview::quickConversionAtBoundaries_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("math");
    // Follows every changed place, so that the quick path has to join its result to a paragraph
    // and a list that did not change themselves.
    const QString tail = QStringLiteral("\n\nA paragraph after.\n\n- one\n- two\n\nThe end.\n");
    // Puts both texts between the same opening and the same tail, so only the place in the middle
    // differs.
    const auto row
        = [&](const char *name, const QString &before, const QString &after, bool math = false) {
              QTest::newRow(name) << QStringLiteral("# Title\n\nIntro.\n\n") + before + tail
                                  << QStringLiteral("# Title\n\nIntro.\n\n") + after + tail << math;
          };
    // One blank line between two items makes the whole list loose, so items that were not touched
    // are written differently too.
    row("list becomes loose", QStringLiteral("- a\n- b\n- c"), QStringLiteral("- a\n\n- b\n- c"));
    row("list becomes tight", QStringLiteral("- a\n\n- b\n- c"), QStringLiteral("- a\n- b\n- c"));
    // The added line makes a heading out of the line above it, so the block that changes begins
    // before the edit.
    row("setext underline added", QStringLiteral("Heading\n\ntext"),
        QStringLiteral("Heading\n---\ntext"));
    row("setext underline removed", QStringLiteral("Heading\n===\ntext"),
        QStringLiteral("Heading\n\ntext"));
    // Nothing closes the fence, so the unchanged tail becomes code as well and cannot be taken
    // over from the last conversion.
    row("fence opened", QStringLiteral("text\n\nmore"), QStringLiteral("text\n\n```\nmore"));
    row("fence closed", QStringLiteral("```\ncode\n\nmore"),
        QStringLiteral("```\ncode\n```\n\nmore"));
    row("table delimiter row", QStringLiteral("| a | b |\n| 1 | 2 |"),
        QStringLiteral("| a | b |\n|---|---|\n| 1 | 2 |"));
    // A definition shows nothing itself but turns the reference before it into a link, so blocks
    // in front of the edit change.
    row("link definition added", QStringLiteral("[x][r]\n\ntext"),
        QStringLiteral("[x][r]\n\n[r]: http://a.example/\n\ntext"));
    row("link definition changed", QStringLiteral("[x][r]\n\n[r]: http://a.example/"),
        QStringLiteral("[x][r]\n\n[r]: http://b.example/"));
    row("link definition removed", QStringLiteral("[x][r]\n\n[r]: http://a.example/"),
        QStringLiteral("[x][r]\n\n"));
    row("html block opened", QStringLiteral("text\n\nmore"), QStringLiteral("text\n\n<div>\nmore"));
    // A line of spaces alone ends a paragraph just as an empty one does.
    row("blank line with spaces", QStringLiteral("one\ntwo"), QStringLiteral("one\n   \ntwo"));
    row("tab", QStringLiteral("text\n\nmore"), QStringLiteral("text\n\n\tmore"));
    row("crlf", QStringLiteral("text\r\nmore"), QStringLiteral("text\r\n\r\nmore"));
    row("carriage return alone", QStringLiteral("text\nmore"), QStringLiteral("text\rmore"));
    row("email autolink", QStringLiteral("mail <a@b.c>"), QStringLiteral("mail <a@b.c> <d@e.f>"));
    // Without the blank line, b is read as a continuation of the quoted paragraph although it has
    // no mark of its own.
    row("blockquote joined", QStringLiteral("> a\n\nb"), QStringLiteral("> a\nb"));
    row("everything removed", QStringLiteral("text"), QString());
    // With math: formulas placed, edited, opened and closed, and taken into
    // code, tags and headings.
    const QString formulas = QStringLiteral("$a$ and $b$\n\n$$c$$\n\n- $d$\n\n> $e$\n\n$a$ again");
    // A new first formula moves all later ones on by one place, in paragraphs, the list and the
    // quote alike.
    row("formula added before others", formulas, QStringLiteral("$z$ ") + formulas, true);
    row("formula edited", formulas,
        QString(formulas).replace(QStringLiteral("$b$"), QStringLiteral("$b^2$")), true);
    row("formula made display", formulas,
        QString(formulas).replace(QStringLiteral("$b$"), QStringLiteral("$$b$$")), true);
    row("dollar opened", QStringLiteral("costs 5 and x$ y"), QStringLiteral("costs $5 and x$ y"),
        true);
    row("dollar escaped", QStringLiteral("$x$ and $y$"), QStringLiteral("\\$x$ and $y$"), true);
    // The added pair takes the next one as its end and leaves the last one over, so what counts as
    // a formula changes up to the end of the row's text.
    row("display opened across paragraphs", QStringLiteral("a\n\nb $$ c\n\nd $$"),
        QStringLiteral("a $$\n\nb $$ c\n\nd $$"), true);
    row("display across lines", QStringLiteral("$$\nx\n$$"), QStringLiteral("$$\nx +\ny\n$$"),
        true);
    row("formula into a code span", QStringLiteral("`code` $x$"), QStringLiteral("`code $x$"),
        true);
    row("formula into a fence", QStringLiteral("text\n\n$x$\n\nmore $y$"),
        QStringLiteral("text\n\n```\n$x$\n\nmore $y$"), true);
    row("formula in a heading", QStringLiteral("Heading\n\n$x$"),
        QStringLiteral("Heading $h$\n===\n$x$"), true);
    row("formula in a tag", QStringLiteral("<span title=\"t\">$x$</span>"),
        QStringLiteral("<span title=\"$t$\">$x$</span>"), true);
    // The quote mark at the start of the second line puts the two dollars into different blocks,
    // so the formula is torn apart.
    row("formula marked splits", QStringLiteral("a $x\nb$ c"), QStringLiteral("a $x\n> b$ c"),
        true);
    row("formula among characters past Latin-1",
        QStringLiteral("\u6570\u5b66 $x$ caf\u00e9\n\n$y$ \u2211"),
        QStringLiteral("\u6570\u5b66 $x^2$ caf\u00e9\n\n$y$ \u2211"), true);
    row("carriage return alone with math", QStringLiteral("$x$\r\nmore"),
        QStringLiteral("$x$\rmore"), true);
    // Only the line feed of one line end goes, which leaves a lone carriage return where a pair
    // stood.
    row("line feed out of a crlf with math", QStringLiteral("$x$\r\n\r\nmore"),
        QStringLiteral("$x$\r\rmore"), true);
}

// Edits at the boundaries that decide how marked cuts the text: the quick
// path gives the whole conversion's result, or leaves the text to it.
void TestPreview::quickConversionAtBoundaries()
{
    // Takes each pair there, back, and there again in single characters; a failure names the first
    // part of the result that differs.
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(bool, math);
    QuickChecker checker(0, math);
    checker.start(before);
    QString why;
    QVERIFY2(checker.next(after, false, &why), qPrintable(why));
    // And back.
    QVERIFY2(checker.next(before, false, &why), qPrintable(why));
    // And the same again chained, one character at a time.
    checker.start(before);
    int common = 0;
    // Finds how much both texts have in common at the start, which is where the typing begins.
    while (common < before.size() && common < after.size() && before.at(common) == after.at(common))
        ++common;
    QString text = before;
    for (int i = common; i < after.size(); ++i) {
        // From "ab" to "axyb" the common part is one character, so the texts tried are "axb",
        // "axyb" and "axybb". The old rest stays behind what was typed, as it does in an editor,
        // so the last text is not `after` itself.
        text = after.left(i + 1) + before.mid(common);
        QVERIFY2(checker.next(text, true, &why), qPrintable(QString::number(i) + why));
    }
}

// Over the page limit, with comments and raw HTML: the part around the
// caret is shown, typing patches it, and it equals a whole load of the same
// part. Unsplittable HTML of that size shows its part around the caret too.
void TestPreview::largeDocumentWithRawHtml()
{
    QString text;
    // The source alone is twice what one page may hold, so the preview has to choose a part.
    while (text.size() < AppPreview::MaxPageChars * 2) {
        for (const QString &name : realStyleNames()) {
            if (name != QLatin1String("malformed"))
                text += realStyle(name) + QStringLiteral("\n\n");
        }
    }
    MarkDownEngine engine;
    const QString pageTemplate = PageTemplate::text();
    AppPreview view;
    view.resize(800, 600);
    const int lines = text.count(QLatin1Char('\n')) + 1;
    // There is no editor here, so the caret is given by hand as a line and the number of lines,
    // and it has to be set before the text is shown.
    view.setCaretLine(lines / 2, lines);
    const QString body = engine.toHtml(text);
    QCOMPARE(view.showBody(pageTemplate, pageTemplate.arg(body), body, HtmlBlocks::split(body)),
        AppPreview::Extent::AroundCaret);
    // A part that began with the first block would not be the one around the middle.
    QVERIFY(view.firstShownBlock() > 0);
    QVERIFY(view.page()->mainFrame()->toPlainText().contains(QLatin1String("Show the long list")));

    QSignalSpy reloads(view.page(), &QWebPage::loadStarted);
    // The first section behind the middle, near the caret line set above, so that the typed text
    // falls into the part being shown.
    const int middle = text.indexOf(QLatin1String("<details>"), text.size() / 2);
    text.insert(middle, QStringLiteral("Typed here.\n\n<!-- and a comment -->\n\n"));
    const QString edited = engine.toHtml(text);
    QCOMPARE(
        view.showBody(pageTemplate, pageTemplate.arg(edited), edited, HtmlBlocks::split(edited)),
        AppPreview::Extent::AroundCaret);
    // The shown part moved on to the new text without a load, although the HTML as a whole is
    // larger than a page.
    QCOMPARE(reloads.count(), 0);
    QVERIFY(view.page()->mainFrame()->toPlainText().contains(QLatin1String("Typed here.")));
    AppPreview loaded;
    // The expected page comes from loading exactly the part that the view says it shows.
    loaded.page()->mainFrame()->setHtml(view.shownPage());
    QCOMPARE(pageOf(view), pageOf(loaded));

    // Text straight inside a table in every section: nothing splits, and
    // the part around the caret still shows.
    const QString unsplit = QStringLiteral("<table>loose</table>\n\n") + text;
    const QString unsplitBody = engine.toHtml(unsplit);
    // One such table at the front is enough to make the whole text unsplittable. This check makes
    // sure that the case below really is the one without blocks.
    QVERIFY(!HtmlBlocks::split(unsplitBody).isSplittable());
    QCOMPARE(view.showBody(pageTemplate, pageTemplate.arg(unsplitBody), unsplitBody,
                 HtmlBlocks::split(unsplitBody)),
        AppPreview::Extent::AroundCaret);
    // The limit applies to the part of the body, and the template around it comes on top.
    QVERIFY(view.shownPage().size() <= AppPreview::MaxPageChars + pageTemplate.size());
    QVERIFY(view.page()->mainFrame()->toPlainText().contains(QLatin1String("Show the long list")));
}

void TestPreview::newestTextWins()
{
    BackgroundConverter converter;
    QVector<BackgroundConverter::Result> results;
    // Collects every delivery, so the tests can check not only the newest result but also that no
    // older one arrived.
    connect(&converter, &BackgroundConverter::converted, this,
        [&results](const BackgroundConverter::Result &result) { results << result; });

    // Slow enough for marked to backtrack for hours: it must be stopped, not
    // waited for, once newer text arrives.
    const QString runaway
        = QStringLiteral("_a") + QString(60, QLatin1Char('_')) + QStringLiteral("a");
    converter.convert(runaway, QStringLiteral("%1"));
    converter.convert(QStringLiteral("*one*"), QStringLiteral("%1"));
    // Each request returns its revision, which is compared with the one in the result. The
    // template differs from the earlier ones, so a mixed-up page would show as well.
    const quint64 newest = converter.convert(QStringLiteral("*two*"), QStringLiteral("<b>%1</b>"));
    QVERIFY(converter.isPending());
    // Waits for the newest text only. If it waited for the first one too, that conversion would
    // run on into its deadline.
    converter.finish();
    QVERIFY(!converter.isPending());
    // Gives a late delivery of an older text the chance to arrive before the results are counted.
    QCoreApplication::processEvents();

    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().revision, newest);
    QCOMPARE(results.first().outcome, MarkDownEngine::Outcome::Converted);
    QCOMPARE(results.first().body, QStringLiteral("<p><em>two</em></p>\n"));
    // The body ends in a line feed and goes into the template unchanged, which is why the closing
    // tag stands on a line of its own. The block compared below comes without that line feed.
    QCOMPARE(results.first().page, QStringLiteral("<b><p><em>two</em></p>\n</b>"));
    QCOMPARE(results.first().blocks.blocks(), QStringList {QStringLiteral("<p><em>two</em></p>")});

    // Alone, the same text runs into the deadline and says so.
    results.clear();
    converter.convert(runaway, QStringLiteral("%1"));
    converter.finish();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().outcome, MarkDownEngine::Outcome::TimedOut);
}

// One match inside marked that a stop does not end for seconds: the newest
// text is converted by a fresh engine meanwhile, and the stuck conversion
// never delivers.
void TestPreview::newestTextOvertakesAStuckConversion()
{
    BackgroundConverter converter;
    QVector<BackgroundConverter::Result> results;
    connect(&converter, &BackgroundConverter::converted, this,
        [&results](const BackgroundConverter::Result &result) { results << result; });
    // A link nested 40000 deep: 40000 opening brackets, one letter and as many closing parts of
    // four characters, 200001 characters in all.
    const QString stuck = QString(40000, QLatin1Char('[')) + QStringLiteral("a")
        + QStringLiteral("](b)").repeated(40000);
    converter.convert(stuck, QStringLiteral("%1"));
    // Time for the conversion to begin and get stuck. Without the pause the newer text could
    // replace it before it had started.
    QTest::qWait(100);
    const quint64 newest = converter.convert(QStringLiteral("*new*"), QStringLiteral("%1"));
    converter.finish();
    QCoreApplication::processEvents();
    // One result after both requests: the stuck conversion has delivered nothing, not even a
    // timeout.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().revision, newest);
    QCOMPARE(results.first().body, QStringLiteral("<p><em>new</em></p>\n"));

    // The fresh engine keeps working after the stuck one has gone.
    const quint64 next = converter.convert(QStringLiteral("**next**"), QStringLiteral("%1"));
    converter.finish();
    QCoreApplication::processEvents();
    QCOMPARE(results.last().revision, next);
    QCOMPARE(results.last().body, QStringLiteral("<p><strong>next</strong></p>\n"));
}

void TestPreview::newestTextOvertakesStuckConversionsInARow_data()
{
    QTest::addColumn<int>("stuckCount");
    QTest::newRow("two") << 2;
    QTest::newRow("three") << 3;
}

// Typing on in a pathological text: every conversion gets stuck in turn.
// The newest text waits for one stuck conversion at most, not for the
// others to run out (each would take its deadline, about two seconds).
void TestPreview::newestTextOvertakesStuckConversionsInARow()
{
    QFETCH(int, stuckCount);
    BackgroundConverter converter;
    QVector<BackgroundConverter::Result> results;
    connect(&converter, &BackgroundConverter::converted, this,
        [&results](const BackgroundConverter::Result &result) { results << result; });
    const QString stuck = QString(40000, QLatin1Char('[')) + QStringLiteral("a")
        + QStringLiteral("](b)").repeated(40000);
    // The limit of 900 ms at the end proves something only if a stuck conversion may run clearly
    // longer than that.
    QVERIFY(MarkDownEngine::conversionBudget(stuck.size()) >= std::chrono::milliseconds(1500));
    for (int i = 0; i < stuckCount; ++i) {
        // A different number of x at the end makes each text a new one, as typing does.
        converter.convert(stuck + QString(i, QLatin1Char('x')), QStringLiteral("%1"));
        // Long enough for each conversion to start and get stuck before the next text arrives.
        QTest::qWait(150);
    }
    QElapsedTimer waited;
    // Started just before the newest text is handed over, so the pauses above are not part of the
    // time measured.
    waited.start();
    const quint64 newest = converter.convert(QStringLiteral("*new*"), QStringLiteral("%1"));
    converter.finish();
    const qint64 waitMs = waited.elapsed();
    QCoreApplication::processEvents();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().revision, newest);
    QCOMPARE(results.first().body, QStringLiteral("<p><em>new</em></p>\n"));
    // About the grace and a fresh engine's first conversion; generous for a
    // loaded machine, far below a stuck conversion's deadline.
    QVERIFY2(waitMs < 900, qPrintable(QStringLiteral("waited %1 ms").arg(waitMs)));
}

// marked writes email autolinks at random; the same text must still give
// the same page, so that typing elsewhere patches only the block typed in
// and the preview stays there.
void TestPreview::emailAutolinksStayPut()
{
    MarkDownEngine engine;
    const QString mail = QStringLiteral("Write to <someone@example.com> or <a@b.c>.");
    // Two conversions by one engine. An address written at random would differ between them.
    QCOMPARE(engine.toHtml(mail), engine.toHtml(mail));

    AppUi window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BppMarkDown *edit = editor(window);
    QWebFrame *frame = preview(window)->page()->mainFrame();
    QStringList parts;
    // Addresses stand before paragraphs 0, 40 and 80, so both before and behind paragraph 60,
    // where the typing happens.
    for (int i = 0; i < 120; ++i) {
        if (i % 40 == 0)
            parts << QStringLiteral("Mail <writer%1@example.com> about it.").arg(i);
        parts << QStringLiteral("Paragraph %1 of a long document.").arg(i);
    }
    edit->setPlainText(parts.join(QStringLiteral("\n\n")));
    window.appProxy()->waitForPreview();

    QTextCursor cursor = edit->textCursor();
    // The inner search finds paragraph 60 and the outer one the first words behind its number, so
    // the caret stands right after "60" and the letters make "Paragraph 60xyz".
    cursor.setPosition(edit->toPlainText().indexOf(QLatin1String(" of a long document."),
        edit->toPlainText().indexOf(QLatin1String("Paragraph 60 "))));
    edit->setTextCursor(cursor);
    for (const QChar c : QStringLiteral("xyz")) {
        // Holds on to the page's elements from before the key. One that a patch takes out of the
        // page no longer has a parent, which is how it is counted below.
        QVector<QWebElement> before;
        const QWebElement body = frame->findFirstElement(QStringLiteral("body"));
        for (QWebElement e = body.firstChild(); !e.isNull(); e = e.nextSibling())
            before << e;
        TestSupport::typeInto(edit, QString(c));
        window.appProxy()->waitForPreview();
        int replaced = 0;
        for (const QWebElement &e : before)
            replaced += e.parent().isNull() ? 1 : 0;
        // Just the paragraph typed in. A redrawn address would replace its paragraph too and raise
        // the count.
        QCOMPARE(replaced, 1);
        QWebElement typed;
        for (const QWebElement &e : frame->findAllElements(QStringLiteral("body > p"))) {
            if (e.toPlainText().startsWith(QLatin1String("Paragraph 60")))
                typed = e;
        }
        // The whole paragraph has to be visible, not only an edge of it.
        QVERIFY(visibleArea(frame).contains(typed.geometry()));
    }
}

void TestPreview::previewShowsTheCaretLine_data()
{
    QTest::addColumn<QString>("document");
    // Where the target line starts.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("move");

    // The last entry of each is the start of a line far down. Its token fixes the exact line, as
    // worked out from the document's own layout.
    const QVector<std::tuple<const char *, QString, QString>> documents {
        {"collapsed sections above", readmeWithDetails(), QStringLiteral("## Target")},
        {"long table", longTable(), QStringLiteral("| row q202q")},
        {"long fence", longFence(), QStringLiteral("code line q203q")},
        {"thousand items", longList(), QStringLiteral("- item q602q")},
        {"pictures that load later", pictures(), QStringLiteral("After the pictures")},
        {"raw html", rawHtml(), QStringLiteral("## Centred q182q")},
    };
    for (const auto &[name, text, target] : documents) {
        // Six ways of moving for each of six documents, 36 rows in all.
        for (const char *move : {"jump", "arrows", "page down", "end", "type here", "type at end"})
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(move))))
                << text << target << QString::fromLatin1(move);
    }
}

// However the caret moves (a jump as Find and the outline make, arrows,
// Page Down, Ctrl+End, typing), the preview shows the caret's line.
void TestPreview::previewShowsTheCaretLine()
{
    QFETCH(QString, document);
    QFETCH(QString, target);
    QFETCH(QString, move);
    QTemporaryDir dir;
    // A real picture beside the document, so that the page finds it through the file's folder and
    // its height changes the layout when it loads.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("picture.png"))));
    const QString file = dir.filePath(QStringLiteral("doc.md"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(document.toUtf8());
    // Closed before the window opens the file, so that all bytes have been written out by then.
    out.close();

    AppUi window;
    window.resize(1400, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.appProxy()->openPath(file));
    window.appProxy()->waitForPreview();
    BppMarkDown *edit = editor(window);
    QWebFrame *frame = preview(window)->page()->mainFrame();
    edit->setFocus();
    // A place in the string is also a caret position in the editor, since each line feed counts as
    // one character in both.
    const int at = document.indexOf(target);
    QVERIFY(at >= 0);
    QTextCursor cursor = edit->textCursor();
    if (move == QLatin1String("jump") || move == QLatin1String("type here")) {
        cursor.setPosition(at);
        edit->setTextCursor(cursor);
        edit->centerCursor();
        if (move == QLatin1String("type here")) {
            // The target is the start of a line. Text typed there would stand in front of the
            // heading or list mark and change what the line is, so the caret goes to the end
            // first.
            QTest::keyClick(edit, Qt::Key_End);
            TestSupport::typeInto(edit, QStringLiteral(" typed"));
        }
    } else if (move == QLatin1String("arrows")) {
        cursor.setPosition(at);
        // Starts three lines above so that the three key presses end on the target.
        cursor.movePosition(QTextCursor::Up, QTextCursor::MoveAnchor, 3);
        edit->setTextCursor(cursor);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(edit, Qt::Key_Down);
    } else if (move == QLatin1String("page down")) {
        // Starts from wherever opening the file left the caret; the target plays no part, since
        // the check at the end looks at the caret itself.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(edit, Qt::Key_PageDown);
    } else {
        // Serves both rows that go to the end; the one that types adds a paragraph with a token of
        // its own, so the new line and not an older one is looked for.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        if (move == QLatin1String("type at end"))
            TestSupport::typeInto(edit, QStringLiteral("\n\nA new last paragraph q99999q"));
    }
    window.appProxy()->waitForPreview();
    // Tried again for a while, because pictures may still be loading and moving the lines below
    // them.
    QTRY_VERIFY2(caretLineInView(edit, frame),
        qPrintable(QStringLiteral("line %1 not in view").arg(edit->textCursor().blockNumber())));
}

void TestPreview::largeDocumentsShowTheCaret_data()
{
    QTest::addColumn<int>("bytes");
    QTest::newRow("1 MB") << 1000000;
    QTest::newRow("5 MB") << 5000000;
}

// Documents as people write them, far larger than a page: after a jump to
// the start, the middle and the end, and after typing there, the part shown
// holds the caret's block and the typed text, in view.
void TestPreview::largeDocumentsShowTheCaret()
{
    QFETCH(int, bytes);
    const QString text = writtenDocument(bytes);
    AppUi window;
    window.resize(1400, 800);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BppMarkDown *edit = editor(window);
    QWebFrame *frame = preview(window)->page()->mainFrame();
    edit->setPlainText(text);
    window.appProxy()->waitForPreview();
    // Separate from the window's own converter; it only tries out places to type at.
    MarkDownEngine engine;
    int n = 0;
    // The rounds work on one growing document, so each types a word with its own number and cannot
    // find an earlier round's word instead.
    for (const double share : {0.0, 0.5, 1.0}) {
        // A place between blocks where a typed paragraph shows (not inside
        // a comment or a code block).
        const QString word = QStringLiteral("Typedword%1").arg(++n);
        const QString typed = QStringLiteral("\n\n%1 here.\n\n").arg(word);
        int at
            = share == 1.0 ? edit->toPlainText().size() : int(share * edit->toPlainText().size());
        const QString current = edit->toPlainText();
        // Goes from blank line to blank line until the typed paragraph comes out as a paragraph.
        // At the very end the loop does not run, and the text is typed there as it is.
        while (at < current.size()) {
            at = current.indexOf(QLatin1String("\n\n"), at);
            if (at < 0) {
                at = current.size();
                break;
            }
            QString probe = current;
            probe.insert(at, typed);
            // Converts 4000 characters starting up to 2000 before the place, instead of megabytes
            // for every try.
            const QString html = engine.toHtml(probe.mid(std::max(at - 2000, 0), 4000));
            if (html.contains(QStringLiteral("<p>%1 here.</p>").arg(word)))
                break;
            // Moves past this blank line; otherwise the search would find the same one again.
            at += 2;
        }
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(at);
        edit->setTextCursor(cursor);
        // The preview first settles around the new caret, so the typing that follows is tested on
        // a part already in place.
        window.appProxy()->waitForPreview();
        TestSupport::typeInto(edit, typed);
        window.appProxy()->waitForPreview();
        // First that the shown part holds the word at all, then that it is scrolled into view; the
        // two can fail for different reasons.
        QVERIFY2(frame->toPlainText().contains(word), qPrintable(word));
        QTRY_VERIFY2(markInView(frame, word), qPrintable(word));
    }
}

void TestPreview::runawayConversionPausesThePreview()
{
    AppUi window;
    auto *status = window.findChild<QStatusBar *>(QStringLiteral("app_window_name_status_bar"));
    QWebFrame *frame = preview(window)->page()->mainFrame();
    // Gives the preview a good page first, so that there is something to keep when the next
    // conversion fails.
    editor(window)->setPlainText(QStringLiteral("# Kept"));
    window.appProxy()->waitForPreview();
    QCOMPARE(frame->toPlainText().trimmed(), QStringLiteral("Kept"));

    editor(window)->appendPlainText(
        QStringLiteral("_a") + QString(60, QLatin1Char('_')) + QStringLiteral("a"));
    window.appProxy()->waitForPreview();
    // The last good page stays and is not replaced by an empty one or by an error.
    QCOMPARE(frame->toPlainText().trimmed(), QStringLiteral("Kept"));
    QVERIFY(status->currentMessage().contains(QLatin1String("paused")));
    // The words alone are not enough: a band without height would hide them.
    QVERIFY(status->maximumHeight() > 10);

    editor(window)->setPlainText(QStringLiteral("# Back"));
    window.appProxy()->waitForPreview();
    QCOMPARE(frame->toPlainText().trimmed(), QStringLiteral("Back"));
    // The first conversion that succeeds takes the note away without any other action.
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
    // The extra 2000 characters leave room for the template around the part.
    QVERIFY(view->shownPage().size() <= AppPreview::MaxPageChars + 2000);
    // The caret is still at the start of the new text, so the part begins with the first block.
    QCOMPARE(view->firstShownBlock(), 0);
    QVERIFY(view->page()->mainFrame()->toPlainText().contains(QLatin1String("Paragraph 0 ")));

    // A caret past the middle half moves the part along: what stays in it
    // stays in the page, nothing is reloaded, and the page is what loading
    // the new part whole gives.
    const int shownParagraphs
        = view->page()->mainFrame()->findAllElements(QStringLiteral("body > p")).count();
    QTextCursor cursor = edit->textCursor();
    // Four fifths of the way through the part lies past its middle half, which ends at three
    // quarters. With 10000 paragraphs shown, the caret goes to number 8000.
    cursor.setPosition(text.indexOf(QStringLiteral("Paragraph %1 ").arg(shownParagraphs * 4 / 5)));
    QSignalSpy reloads(view->page(), &QWebPage::loadStarted);
    edit->setTextCursor(cursor);
    // No wait for a conversion: the text is the same, so the part has to move with the HTML
    // already at hand.
    QCoreApplication::processEvents();
    QVERIFY(view->firstShownBlock() > 0);
    QCOMPARE(reloads.count(), 0);
    AppPreview loaded;
    // Loads the moved part by itself and gives the page that the patched one has to equal.
    loaded.page()->mainFrame()->setHtml(view->shownPage());
    QCOMPARE(pageOf(*view), pageOf(loaded));

    // Ctrl+End: the page moves on to the end of the document.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QVERIFY(view->firstShownBlock() > 0);
    const QString shown = view->page()->mainFrame()->toPlainText();
    QVERIFY(shown.contains(QLatin1String("Paragraph 59999 ")));
    // The first paragraph has to be gone, which shows that the part moved on and did not just
    // grow.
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
    // 400 paragraphs are many times the height of the window, so the checks on the scroll position
    // mean something.
    edit->setPlainText(longDocument(400));
    window.appProxy()->waitForPreview();
    QCOMPARE(frame->scrollPosition().y(), 0);

    // A caret moved to a paragraph deep down takes the preview there.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->toPlainText().indexOf(QLatin1String("Paragraph 250 ")));
    edit->setTextCursor(cursor);
    QCoreApplication::processEvents();
    // Works by index because the headings in between are not p elements; the next line makes sure
    // of it.
    const QWebElement target = frame->findAllElements(QStringLiteral("body > p")).at(250);
    QCOMPARE(target.toPlainText(), QStringLiteral("Paragraph 250 of a long document."));
    QVERIFY(visibleArea(frame).intersects(target.geometry()));

    // Scrolling the preview by hand holds, also while the editor scrolls,
    // until the caret moves again.
    frame->setScrollPosition(QPoint(0, 0));
    edit->verticalScrollBar()->setValue(0);
    QCoreApplication::processEvents();
    // The caret has not moved, so neither the reader's scrolling nor the editor's may bring the
    // preview back to it.
    QCOMPARE(frame->scrollPosition().y(), 0);
    // One line down from paragraph 250 is close enough that this paragraph comes back into view.
    QTest::keyClick(edit, Qt::Key_Down);
    QCoreApplication::processEvents();
    QVERIFY(visibleArea(frame).intersects(target.geometry()));

    // A change out of view is brought into view.
    frame->setScrollPosition(QPoint(0, 0));
    // Typed at a caret whose block is far below the top the preview was just scrolled to.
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
    // Prepared in advance, because the export asks for its file in a dialog while the command is
    // running.
    ModalAnswerer::chooseNext(file);
    // The key and the command in one go: nothing converts in between.
    editor(window)->moveCursor(QTextCursor::End);
    TestSupport::typeInto(editor(window), QStringLiteral("!"));
    // Called without letting events run after the key, so the export cannot rely on a preview that
    // already holds the last letter.
    window.appProxy()->saveHtmlSlots();
    // Written once the whole text is converted, in the background.
    QTRY_VERIFY_WITH_TIMEOUT(TestSupport::readBytes(file).contains("Export!</h1>"), 20000);
}

void TestPreview::fileNotesOutlastThePreview()
{
    // Not UTF-8: opening it leaves a note about the encoding, which the
    // preview's own conversion must not wipe away.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("latin.md"));
    QFile latin(file);
    QVERIFY(latin.open(QIODevice::WriteOnly));
    // One byte for the last letter, not a UTF-8 sequence, and no valid UTF-8 anywhere else to
    // speak against a one-byte encoding.
    latin.write("# Caf\xe9\n");
    latin.close();

    AppUi window;
    auto *status = window.findChild<QStatusBar *>(QStringLiteral("app_window_name_status_bar"));
    QVERIFY(window.appProxy()->openPath(file));
    // Taken right after opening, before the preview has finished, to be compared once it has.
    const QString note = status->currentMessage();
    QVERIFY(note.contains(QLatin1String("1252")));
    window.appProxy()->waitForPreview();
    QCoreApplication::processEvents();
    QCOMPARE(preview(window)->page()->mainFrame()->toPlainText().trimmed(),
        QString::fromUtf8("Caf\u00e9"));
    // The conversion that ended in between had nothing to announce, so it has to leave the words
    // of others alone.
    QCOMPARE(status->currentMessage(), note);

    // A pause of the preview says so, and its end clears only its own words.
    editor(window)->appendPlainText(
        QStringLiteral("_a") + QString(60, QLatin1Char('_')) + QStringLiteral("a"));
    window.appProxy()->waitForPreview();
    QVERIFY(status->currentMessage().contains(QLatin1String("paused")));
    editor(window)->setPlainText(QStringLiteral("# Back"));
    window.appProxy()->waitForPreview();
    // The pause took the place of the note about the encoding, and that note does not come back
    // when the pause ends.
    QVERIFY(status->currentMessage().isEmpty());
}

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
