// What the preview works out without a web view: which blocks changed, and
// where a source line lies among the blocks.
#include "markdown/htmlblocks.h"
#include "markdown/sourcelines.h"
#include "ui/preview/blockdiff.h"
#include "ui/preview/sourcemap.h"

#include <QtTest>

// The slots build their objects afresh from literals and share no state, so one can be run or
// changed alone.
class TestSourceMap : public QObject
{
    Q_OBJECT

private slots:
    void blockDiff_data();
    void blockDiff();
    void placeOfALine_data();
    void placeOfALine();
    void offsetsAndLines();
    void blocksLargerThanAPageAreCut();
};

// Letters stand for blocks. The three numbers say that the old blocks from first up to oldEnd make
// way for the new blocks from first up to newEnd, both ends excluded.
void TestSourceMap::blockDiff_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("next");
    // first, oldEnd, newEnd; "-" for nothing to do, "whole" for a load.
    QTest::addColumn<QString>("expected");

    QTest::newRow("equal") << "a b c"
                           << "a b c"
                           << "-";
    QTest::newRow("one changed") << "a b c"
                                 << "a x c"
                                 << "1 2 2";
    // Old block 1, b, gives way to new blocks 1 and 2, b and x, although b itself is equal.
    QTest::newRow("inserted in the middle re-sets the block before") << "a b c"
                                                                     << "a b x c"
                                                                     << "1 2 3";
    // No block comes before the new one, so the one after it is taken in: old a gives way to new x
    // and a.
    QTest::newRow("inserted at the front re-sets the block after") << "a b"
                                                                   << "x a b"
                                                                   << "0 1 2";
    // A newEnd equal to first means that nothing takes the place of b.
    QTest::newRow("removed") << "a b c"
                             << "a c"
                             << "1 2 1";
    QTest::newRow("everything removed") << "a b"
                                        << ""
                                        << "0 2 0";
    // Going from no blocks asks for a full load, while going to none, in the row above, is an
    // ordinary change.
    QTest::newRow("into an empty page") << ""
                                        << "a"
                                        << "whole";
    // The first three blocks match, and the change takes in the last of them: old block 2 gives
    // way to new blocks 2 and 3.
    QTest::newRow("repeated blocks") << "a a a"
                                     << "a a a a"
                                     << "2 3 4";
}

void TestSourceMap::blockDiff()
{
    QFETCH(QString, shown);
    QFETCH(QString, next);
    QFETCH(QString, expected);
    // SkipEmptyParts turns an empty string into no blocks at all, rather than one block with empty
    // text.
    const BlockDiff diff(shown.split(QLatin1Char(' '), Qt::SkipEmptyParts),
        next.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    QString found
        = QStringLiteral("%1 %2 %3").arg(diff.first()).arg(diff.oldEnd()).arg(diff.newEnd());
    if (diff.isEmpty())
        found = QStringLiteral("-");
    else if (diff.needsWholeLoad())
        found = QStringLiteral("whole");
    QCOMPARE(found, expected);
}

void TestSourceMap::placeOfALine_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("block");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");

    // Blocks start on lines 0, 2, 2 (two blocks from one line), 10; the
    // document has 20 lines.
    QTest::newRow("first line") << 0 << 0 << 0.0 << 0.5;
    QTest::newRow("blank line after a block") << 1 << 0 << 0.5 << 1.0;
    // Block 1 starts where block 2 does, which leaves it no lines of its own.
    QTest::newRow("a line shared by two blocks goes to the last") << 2 << 2 << 0.0 << 0.125;
    QTest::newRow("inside a long block") << 6 << 2 << 0.5 << 0.625;
    QTest::newRow("last block runs to the end") << 19 << 3 << 0.9 << 1.0;
    // A line beyond the document is held at the very end of the last block, with no extent.
    QTest::newRow("past the end") << 40 << 3 << 1.0 << 1.0;
}

void TestSourceMap::placeOfALine()
{
    QFETCH(int, line);
    QFETCH(int, block);
    QFETCH(double, top);
    QFETCH(double, bottom);
    const SourceMap map({0, 2, 2, 10}, 20);
    const SourceMap::Place place = map.placeOf(line);
    QCOMPARE(place.block, block);
    QCOMPARE(place.top, top);
    QCOMPARE(place.bottom, bottom);
    // A map without blocks still answers with block 0, so that answer alone does not prove there
    // is a block.
    QCOMPARE(SourceMap().placeOf(line).block, 0);
}

// The list is flat, in pairs of offset and line, and ascends in both.
void TestSourceMap::offsetsAndLines()
{
    // Pieces at offsets 0, 10, 10 (an empty one), 50 from lines 0, 3, 5, 9.
    const SourceLines pieces({0, 0, 10, 3, 10, 5, 50, 9});
    QCOMPARE(pieces.lineAt(0), 0);
    QCOMPARE(pieces.lineAt(9), 0);
    QCOMPARE(pieces.lineAt(10), 5);
    QCOMPARE(pieces.lineAt(49), 5);
    QCOMPARE(pieces.lineAt(1000), 9);
    QCOMPARE(pieces.offsetAt(0), 0);
    QCOMPARE(pieces.offsetAt(4), 10);
    QCOMPARE(pieces.offsetAt(8), 10);
    QCOMPARE(pieces.offsetAt(9), 50);
    QCOMPARE(SourceLines().offsetAt(3), 0);
    QCOMPARE(SourceMap({0}, 10, pieces).htmlOffset(9), 50);
}

// Formatting an unescaped tag leaves open makes the rest of the page one
// block; larger than a page, it is cut where marked's pieces begin, and each
// piece keeps its place in the HTML.
void TestSourceMap::blocksLargerThanAPageAreCut()
{
    const QString html = QStringLiteral("<h1>A</h1>\n<p>x <code>a</p>\n<p>y</p>\n<ul>\n"
                                        "<li>z</li>\n</ul>\n");
    const int second = html.indexOf(QLatin1String("<p>x"));
    const int third = html.indexOf(QLatin1String("<p>y"));
    const int fourth = html.indexOf(QLatin1String("<ul>"));
    const QVector<int> cuts {0, second, third, fourth};

    // Without a size limit the heading is one block and the rest another, so the cuts at third and
    // fourth go unused.
    const HtmlBlocks whole = HtmlBlocks::split(html, cuts);
    QCOMPARE(whole.blocks().size(), 2);
    QCOMPARE(whole.offsets(), (QVector<int> {0, second}));

    // With a limit of 20 the second block is too large, and those two cuts are made as well.
    const HtmlBlocks cut = HtmlBlocks::split(html, cuts, 20);
    QCOMPARE(cut.blocks().size(), 4);
    QCOMPARE(cut.offsets(), (QVector<int> {0, second, third, fourth}));
    QCOMPARE(cut.blocks().at(2), QStringLiteral("<p>y</p>"));
    QCOMPARE(cut.elements().at(3), QStringList {QStringLiteral("ul")});

    // A piece that does not split alone leaves the block whole.
    const QString script = QStringLiteral("<p>x <code>a</p>\n<script>\n\n</script>\n<p>y</p>\n");
    // A cut here would part the script element from its closing tag, so the block stays whole
    // although it is larger than the limit of 10.
    const int closing = script.indexOf(QLatin1String("</script>"));
    const HtmlBlocks kept = HtmlBlocks::split(script,
        {0, int(script.indexOf(QLatin1String("<script>"))), closing,
            int(script.indexOf(QLatin1String("<p>y")))},
        10);
    QCOMPARE(kept.blocks().size(), 1);
}

// No widgets are involved, so a QCoreApplication will do.
QTEST_GUILESS_MAIN(TestSourceMap)
#include "tst_sourcemap.moc"
