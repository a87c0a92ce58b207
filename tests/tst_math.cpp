// Math typeset by KaTeX inside the engine: which spans become math, the
// rest of the page exactly marked's, each formula exactly KaTeX's as node
// runs it, errors in red, and runaway formulas stopped.
#include "markdown/backgroundconverter.h"
#include "markdown/htmlblocks.h"
#include "markdown/markdownengine.h"
#include "markdown/mathassets.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

// marked and KaTeX run by node: marked's HTML of `markdown`, where each
// "MATHZ<n>Z" becomes KaTeX's HTML of formula n ("I:" inline, "D:" display).
QString nodeReference(const QString &markdown, const QStringList &formulas)
{
    const QString script = QStringLiteral(
        "const marked = require(process.argv[1]);"
        "const katex = require(process.argv[2]);"
        "const input = JSON.parse(require('fs').readFileSync(0, 'utf8'));"
        "let out = marked(input.markdown);"
        "input.formulas.forEach((f, i) => { out = out.split('MATHZ' + i + 'Z').join("
        "  katex.renderToString(f.slice(2), {displayMode: f[0] === 'D', throwOnError: true}));"
        "});"
        "process.stdout.write(out);");
    QProcess node;
    node.start(QStringLiteral("node"),
        {QStringLiteral("-e"), script, QStringLiteral(NODREL_MARKED_JS), MathAssets::scriptPath()});
    if (!node.waitForStarted())
        return QStringLiteral("<node did not start>");
    QJsonObject input;
    input.insert(QStringLiteral("markdown"), markdown);
    input.insert(QStringLiteral("formulas"), QJsonArray::fromStringList(formulas));
    node.write(QJsonDocument(input).toJson());
    node.closeWriteChannel();
    node.waitForFinished();
    return QString::fromUtf8(node.readAllStandardOutput());
}

QString converted(MarkDownEngine &engine, const QString &markdown, SourceLines *lines = nullptr)
{
    QString html;
    if (engine.convert(markdown, &html, lines) != MarkDownEngine::Outcome::Converted)
        return MarkDownEngine::failureText();
    return html;
}

QString deepFraction(int depth)
{
    QString tex = QStringLiteral("x");
    for (int i = 0; i < depth; ++i)
        tex = QStringLiteral("\\frac{") + tex + QStringLiteral("}{y}");
    return QStringLiteral("$") + tex + QStringLiteral("$");
}

// 100 KB of one formula: several seconds of KaTeX.
QString longSum()
{
    return QStringLiteral("$") + QStringLiteral("a+").repeated(50000) + QStringLiteral("a$");
}

} // namespace

class TestMath : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void spansBecomeMath_data();
    void spansBecomeMath();
    void piecesKeepTheirLines();
    void editingAFormulaChangesOnlyItsBlock();
    void formulaMarkedSplitsKeepsThePage_data();
    void formulaMarkedSplitsKeepsThePage();
    void keptFormulasGiveTheSamePage();
    void errorsShowInRed();
    void runawayFormulaIsStopped();
    void newestTextWinsOverARunawayFormula();

private:
    MarkDownEngine engine;
};

void TestMath::initTestCase()
{
    QVERIFY2(QFile::exists(MathAssets::scriptPath()), "KaTeX is missing: run make deps");
    engine.setMath(true);
}

void TestMath::spansBecomeMath_data()
{
    QTest::addColumn<QString>("markdown");
    // The same text with each formula as MATHZ<n>Z: marked's output of it.
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("formulas");

    QTest::newRow("inline dollars") << QStringLiteral("Euler: $e^{i\\pi}+1=0$ holds.")
                                    << QStringLiteral("Euler: MATHZ0Z holds.")
                                    << QStringList {QStringLiteral("I:e^{i\\pi}+1=0")};
    QTest::newRow("display block")
        << QStringLiteral("Before\n\n$$\n\\int_0^1 x^2\\,dx\n$$\n\nafter")
        << QStringLiteral("Before\n\nMATHZ0Z\n\nafter")
        << QStringList {QStringLiteral("D:\n\\int_0^1 x^2\\,dx\n")};
    QTest::newRow("brackets") << QStringLiteral("\\(a+b\\) and \\[c^2\\]")
                              << QStringLiteral("MATHZ0Z and MATHZ1Z")
                              << QStringList {QStringLiteral("I:a+b"), QStringLiteral("D:c^2")};
    QTest::newRow("escaped dollars") << QStringLiteral("costs \\$5 or \\$6, \\$x\\$")
                                     << QStringLiteral("costs $5 or $6, $x$") << QStringList();
    QTest::newRow("money") << QStringLiteral("$5 and $6; $ x$; $20,000 to $30,000")
                           << QStringLiteral("$5 and $6; $ x$; $20,000 to $30,000")
                           << QStringList();
    QTest::newRow("code span") << QStringLiteral("`$a$` and ``$`b`$`` then $c$")
                               << QStringLiteral("`$a$` and ``$`b`$`` then MATHZ0Z")
                               << QStringList {QStringLiteral("I:c")};
    QTest::newRow("fenced and indented code")
        << QStringLiteral("```\n$a$\n```\n\npara\n\n    $b$\n\n~~~\n$$c$$\n~~~\n")
        << QStringLiteral("```\n$a$\n```\n\npara\n\n    $b$\n\n~~~\n$$c$$\n~~~\n") << QStringList();
    QTest::newRow("raw html")
        << QStringLiteral("<div>$a$</div>\n\n<span title=\"$b$\">x</span> $c$ <!-- $d$ -->")
        << QStringLiteral("<div>$a$</div>\n\n<span title=\"$b$\">x</span> MATHZ0Z <!-- $d$ -->")
        << QStringList {QStringLiteral("I:c")};
    QTest::newRow("underscores are not emphasis")
        << QStringLiteral("*$a_1$ and $b_2$*") << QStringLiteral("*MATHZ0Z and MATHZ1Z*")
        << QStringList {QStringLiteral("I:a_1"), QStringLiteral("I:b_2")};
    QTest::newRow("table, list, quote, heading")
        << QStringLiteral("# Head $h$\n\n| $a|b$ | c |\n|---|---|\n| 1 | $d$ |\n\n- $x$\n\n> $y$\n")
        << QStringLiteral("# Head MATHZ0Z\n\n| MATHZ1Z | c |\n|---|---|\n| 1 | MATHZ2Z |\n\n- "
                          "MATHZ3Z\n\n> MATHZ4Z\n")
        << QStringList {QStringLiteral("I:h"), QStringLiteral("I:a|b"), QStringLiteral("I:d"),
               QStringLiteral("I:x"), QStringLiteral("I:y")};
    // The placeholders' marks are characters the text does not hold.
    QTest::newRow("control characters")
        << QStringLiteral("a \x01\x04\x0e $x$ b\n\n\x11\x14\x17\x1a\x1d $y\nz$")
        << QStringLiteral("a \x01\x04\x0e MATHZ0Z b\n\n\x11\x14\x17\x1a\x1d MATHZ1Z")
        << QStringList {QStringLiteral("I:x"), QStringLiteral("I:y\nz")};
    QTest::newRow("over lines, not over a blank line")
        << QStringLiteral("a $x\n+y$ b\n\nc $z\n\nw$ d")
        << QStringLiteral("a MATHZ0Z b\n\nc $z\n\nw$ d") << QStringList {QStringLiteral("I:x\n+y")};
}

// Math on: the formulas are KaTeX's own HTML, everything else marked's.
// Math off: marked's output alone, dollars and all.
void TestMath::spansBecomeMath()
{
    QFETCH(QString, markdown);
    QFETCH(QString, reference);
    QFETCH(QStringList, formulas);
    // The heading's id is made from its text, where the formula stands as
    // its placeholder: sixteen digits named after the formula.
    const QString actual = converted(engine, markdown)
                               .replace(QRegularExpression(QStringLiteral("id=\"head-\\d{16}-\"")),
                                   QStringLiteral("id=\"head-mathz0z\""));
    QCOMPARE(actual, nodeReference(reference, formulas));

    MarkDownEngine off;
    QCOMPARE(converted(off, markdown), nodeReference(markdown, {}));
}

// The pieces of the page keep the source lines they start on, and their
// offsets point at their own start in the typeset HTML.
void TestMath::piecesKeepTheirLines()
{
    const QString markdown = QStringLiteral(
        "# A $x$\n\n$$\n\\sum_{i=1}^n i\n$$\n\ntext \\(y\n+z\\) more\n\n- $a$\n\n## B\n");
    SourceLines pieces;
    const QString html = converted(engine, markdown, &pieces);
    QVector<int> lines;
    QStringList starts;
    for (int offset : pieces.pieceOffsets()) {
        lines << pieces.lineAt(offset);
        starts << html.mid(offset, 3);
    }
    QCOMPARE(lines, (QVector<int> {0, 2, 6, 9, 11}));
    QCOMPARE(starts,
        (QStringList {QStringLiteral("<h1"), QStringLiteral("<p>"), QStringLiteral("<p>"),
            QStringLiteral("<ul"), QStringLiteral("<h2")}));
}

// A formula is part of its block: the preview patches that block alone,
// and the typeset blocks split where the browser's elements are.
void TestMath::editingAFormulaChangesOnlyItsBlock()
{
    const QString before = QStringLiteral("# Title\n\nIntro $a^2$.\n\n$$\n\\sum_{i=1}^n i\n$$\n\n- "
                                          "item $b$\n\n| $c$ |\n|---|\n| 1 |\n");
    QString after = before;
    after.replace(QStringLiteral("\\sum_{i=1}^n i"), QStringLiteral("\\sum_{i=1}^m i^2"));
    const HtmlBlocks old = HtmlBlocks::split(converted(engine, before));
    const HtmlBlocks edited = HtmlBlocks::split(converted(engine, after));
    QCOMPARE(old.blocks().size(), 5);
    QCOMPARE(edited.blocks().size(), old.blocks().size());
    QStringList changed;
    for (int i = 0; i < old.blocks().size(); ++i) {
        if (old.blocks().at(i) != edited.blocks().at(i))
            changed << edited.blocks().at(i).left(31);
    }
    QCOMPARE(changed, QStringList {QStringLiteral("<p><span class=\"katex-display\">")});
}

void TestMath::formulaMarkedSplitsKeepsThePage_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("kept");
    QTest::newRow("quote") << QStringLiteral("a $x\n> b$ c\n\nd")
                           << QStringLiteral("</p>\n<blockquote>\n<p>");
    QTest::newRow("nested quote") << QStringLiteral("> a $x\n> > b$ c")
                                  << QStringLiteral("</p>\n<blockquote>\n<p>");
}

// Lines the math reads as one paragraph that marked puts in two blocks: the
// formula shows in the first, and the blocks' tags stay.
void TestMath::formulaMarkedSplitsKeepsThePage()
{
    QFETCH(QString, markdown);
    QFETCH(QString, kept);
    const QString html = converted(engine, markdown);
    QVERIFY2(html.contains(QStringLiteral("<span class=\"katex\">")), qPrintable(html));
    QVERIFY2(html.contains(kept), qPrintable(html));
    QVERIFY2(!html.contains(QRegularExpression(
                 QStringLiteral("[\\x{01}-\\x{08}\\x{0E}-\\x{1F}\\x{E000}-\\x{F8FF}]"))),
        qPrintable(html));
}

// Formulas typeset before are kept by their TeX from one conversion to the
// next, and let go when a text no longer holds them: texts with formulas
// gone, come back, repeated and in error give the page a new engine gives.
void TestMath::keptFormulasGiveTheSamePage()
{
    const QString first = QStringLiteral("# $a$\n\n$x^2$ and $x^2$, \\[\\frac{1}{y}\\]\n");
    const QStringList texts {first, QStringLiteral("$x^2$ only, $\\bad$ and $z$\n"),
        QStringLiteral("none\n"), first, first + QStringLiteral("\n| $z$ |\n|---|\n")};
    for (const QString &text : texts) {
        MarkDownEngine fresh;
        fresh.setMath(true);
        QCOMPARE(converted(engine, text), converted(fresh, text));
    }
}

// A formula KaTeX cannot read shows its source in red with the message as
// its title; the rest of the document is typeset as usual.
void TestMath::errorsShowInRed()
{
    const QString html
        = converted(engine, QStringLiteral("a $\\foo{x}$ b $\\frac{1$ c\n\n$y$ and *d*"));
    QVERIFY2(html.contains(QStringLiteral(
                 "<span class=\"katex-error\" title=\"ParseError: KaTeX parse error: Undefined "
                 "control sequence: \\foo")),
        qPrintable(html));
    QVERIFY(html.contains(QStringLiteral("style=\"color:#cc0000\">\\foo{x}</span> b ")));
    QVERIFY(html.contains(QStringLiteral("style=\"color:#cc0000\">\\frac{1</span> c")));
    QVERIFY(
        html.endsWith(nodeReference(QStringLiteral("MATHZ0Z and *d*"), {QStringLiteral("I:y")})));
}

void TestMath::runawayFormulaIsStopped()
{
    // KaTeX takes seconds over a long sum: the deadline stops it.
    QString html;
    QCOMPARE(engine.convert(longSum(), &html), MarkDownEngine::Outcome::TimedOut);
    // A 10,000-deep fraction is stopped too, or runs out of stack first and
    // shows as an error, with the rest of the text converted.
    html = converted(engine, deepFraction(10000) + QStringLiteral("\n\nnext *x*"));
    QVERIFY2(html == MarkDownEngine::failureText()
            || (html.startsWith(
                    QStringLiteral("<p><span class=\"katex-error\" title=\"RangeError: "))
                && html.endsWith(QStringLiteral("</span></p>\n<p>next <em>x</em></p>\n"))),
        qPrintable(html.left(200)));
    // The stop does not linger, and math goes on.
    QCOMPARE(converted(engine, QStringLiteral("$x$")),
        nodeReference(QStringLiteral("MATHZ0Z"), {QStringLiteral("I:x")}));
}

// A newer text overtakes a conversion stuck in a formula.
void TestMath::newestTextWinsOverARunawayFormula()
{
    BackgroundConverter converter;
    converter.setMath(true);
    QVector<BackgroundConverter::Result> delivered;
    connect(&converter, &BackgroundConverter::converted, this,
        [&delivered](const BackgroundConverter::Result &result) { delivered << result; });
    converter.convert(longSum(), QStringLiteral("%1"));
    const quint64 newest = converter.convert(QStringLiteral("$x$ new"), QStringLiteral("%1"));
    converter.finish();
    QVERIFY(!delivered.isEmpty());
    const BackgroundConverter::Result &result = delivered.last();
    QCOMPARE(result.revision, newest);
    QCOMPARE(result.body, nodeReference(QStringLiteral("MATHZ0Z new"), {QStringLiteral("I:x")}));
}

QTEST_GUILESS_MAIN(TestMath)
#include "tst_math.moc"
