// The engine must produce exactly what node produces with the same marked.js.
#include "markdown/markdownengine.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

// marked run by node on the same script: the reference output.
QByteArray nodeMarked(const QByteArray &markdown)
{
    // With -e there is no script file, so the first extra argument, the path of marked.js, is
    // argv[1]. File descriptor 0 is standard input, read to its end before converting.
    const QString script = QStringLiteral("const marked = require(process.argv[1]);"
                                          "const source = require('fs').readFileSync(0, 'utf8');"
                                          "process.stdout.write(marked(source));");
    QProcess node;
    node.start(
        QStringLiteral("node"), {QStringLiteral("-e"), script, QStringLiteral(NODREL_MARKED_JS)});
    // The returned text stands in for the output, so a machine without node fails the comparison
    // with a readable reason.
    if (!node.waitForStarted())
        return "<node did not start>";
    node.write(markdown);
    // node waits for the end of its input before converting; without this it would never finish
    // and the wait below would run into its timeout.
    node.closeWriteChannel();
    node.waitForFinished();
    return node.readAllStandardOutput();
}

// The explicit size keeps text after a NUL byte, which the "NUL" row depends on.
QString fromUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

} // namespace

class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void matchesNode_data();
    void matchesNode();
    void piecesKnowTheirLines_data();
    void piecesKnowTheirLines();
    void runawayConversionIsStopped();
    void budgetGrowsWithText();

private:
    // Shared by the rows of matchesNode and by the runaway test, so state left over from one
    // conversion would show in the next. The test of pieces builds its own.
    MarkDownEngine engine;
};

void TestEngine::matchesNode_data()
{
    QTest::addColumn<QByteArray>("markdown");

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("quotes") << QByteArray("He said \"hi\" and 'bye'; \"it's\"");
    QTest::newRow("backslashes") << QByteArray("a \\ b \\\\ c \\* not emphasis \\");
    QTest::newRow("backslash n") << QByteArray("one\\ntwo \\r \\t");
    QTest::newRow("lone CR") << QByteArray("first\rsecond\r\rthird");
    QTest::newRow("CRLF") << QByteArray("# Title\r\n\r\npara\r\nmore\r\n");
    // The literal is split because b and c are hex digits: joined to the escape before them, they
    // would be read as part of it.
    QTest::newRow("line separators") << QByteArray("a\xe2\x80\xa8"
                                                   "b\xe2\x80\xa9"
                                                   "c");
    // The size is given because the literal holds a NUL: 6 + 1 + 5 characters, two newlines and 3
    // more make 17.
    QTest::newRow("NUL") << QByteArray("before\0after\n\n*x*", 17);
    QTest::newRow("tabs") << QByteArray("\tcode block\n\n- a\tb\n\n|a\t|b|\n|-|-|\n|1|2|");
    QTest::newRow("chinese") << QByteArray("# 标题\n\n中文**段落**");
    QTest::newRow("emoji") << QByteArray("😀 **bold** 🎉 `😀`");
    QTest::newRow("percent markers") << QByteArray("%1 %2 %% %L1 100%");
    QTest::newRow("raw html") << QByteArray(
        "<div class=\"note\"><b>raw</b></div>\n\n<script>alert(1)</script>\n\ntext <i>in</i> line");
    QTest::newRow("table") << QByteArray("| a | b |\n|:--|--:|\n| 1 | 2 |\n| x | y |");
    QTest::newRow("fenced code") << QByteArray(
        "```js\nvar s = \"</code>\";\n```\n\n~~~\nplain\n~~~");

    // Each Markdown file in the fixtures folder becomes a row named after it, so a new case needs
    // no code.
    const QDir fixtures(QStringLiteral(NODREL_SOURCE_DIR "/tests/fixtures"));
    for (const QString &name : fixtures.entryList({QStringLiteral("*.md")}, QDir::Files)) {
        QFile file(fixtures.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(name)) << file.readAll();
    }
}

void TestEngine::matchesNode()
{
    QFETCH(QByteArray, markdown);
    const QByteArray expected = nodeMarked(markdown);
    // Compared as UTF-8 bytes, the form in which node writes its output.
    QCOMPARE(engine.toHtml(fromUtf8(markdown)).toUtf8(), expected);
}

void TestEngine::piecesKnowTheirLines_data()
{
    QTest::addColumn<QString>("markdown");
    // The first line of each top-level piece of the output.
    QTest::addColumn<QVector<int>>("lines");

    // Lines count from 0. The heading is on 0, the paragraph on 2, the list on 5, the fence on 8,
    // the raw block on 14, the quote on 18 and the table on 21. The blank line inside the fence
    // starts no new piece.
    QTest::newRow("every kind of block")
        << QStringLiteral("# A\n\npara\nmore\n\n- x\n- y\n\n```\ncode\n\nmore\n```\n\n"
                          "<div>\nraw\n</div>\n\n> q\n> r\n\n| a |\n|---|\n| 1 |\n")
        << QVector<int> {0, 2, 5, 8, 14, 18, 21};
    // A CRLF pair counts as one line end, and the line of spaces still counts as a line: code is
    // on 2 and b on 4. The lone CR after b continues that paragraph, so c adds no piece.
    QTest::newRow("tabs, spaces-only lines, CR line ends")
        << QStringLiteral("a\r\n  \r\n\tcode\r\n\r\nb\rc\n") << QVector<int> {0, 2, 4};
    QTest::newRow("nested lists and quotes are one piece")
        << QStringLiteral("- a\n\n  - b\n\n    > c\n\nd\n") << QVector<int> {0, 6};
    QTest::newRow("empty") << QString() << QVector<int> {};
}

// Each piece of the output knows the source line it starts on, and the
// output stays what marked alone gives.
void TestEngine::piecesKnowTheirLines()
{
    QFETCH(QString, markdown);
    QFETCH(QVector<int>, lines);
    MarkDownEngine engine;
    QString html;
    SourceLines pieces;
    QCOMPARE(engine.convert(markdown, &html, &pieces), MarkDownEngine::Outcome::Converted);
    QCOMPARE(html, fromUtf8(nodeMarked(markdown.toUtf8())));
    QVector<int> found;
    for (int offset : pieces.pieceOffsets())
        found << pieces.lineAt(offset);
    // Comparing the whole list also catches a missing or an extra piece, not just a wrong line.
    QCOMPARE(found, lines);
    // Offsets rise and lie in the HTML; lines map back to them.
    for (int i = 1; i < pieces.size(); ++i)
        QVERIFY(pieces.pieceOffsets().at(i) >= pieces.pieceOffsets().at(i - 1));
    for (int i = 0; i < pieces.size(); ++i)
        QVERIFY(pieces.pieceOffsets().at(i) <= html.size());
}

void TestEngine::runawayConversionIsStopped()
{
    // Exponential backtracking in the emphasis rule: hours without a stop.
    const QString runaway
        = QStringLiteral("_a") + QString(60, QLatin1Char('_')) + QStringLiteral("a");
    // A stopped conversion gives the failure text in place of HTML.
    QCOMPARE(engine.toHtml(runaway), MarkDownEngine::failureText());

    // The stop must not linger into the next conversion.
    QCOMPARE(engine.toHtml(QStringLiteral("*x*")), QStringLiteral("<p><em>x</em></p>\n"));
    // A second runaway after a good conversion shows that the stop works more than once on the
    // same engine.
    QCOMPARE(engine.toHtml(runaway), MarkDownEngine::failureText());
    QCOMPARE(engine.toHtml(QStringLiteral("# h")), QStringLiteral("<h1 id=\"h\">h</h1>\n"));
}

// The checks are lower bounds, so the budget may be raised freely. Empty text must still get a
// fixed minimum, since a budget purely in proportion to length would be zero there.
void TestEngine::budgetGrowsWithText()
{
    // A megabyte takes about 100 ms here; it must get far more than that.
    QVERIFY(MarkDownEngine::conversionBudget(1 << 20).count() >= 4000);
    QVERIFY(MarkDownEngine::conversionBudget(0).count() >= 1000);
}

// The engine and QProcess need only a core application, so the test runs without a display.
QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
