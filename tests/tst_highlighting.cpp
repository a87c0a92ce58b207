#include "ui/editor/bppmarkdown.h"
#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"

#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// What the editor shows a character with: the formats laid over it, merged.
QTextCharFormat formatAt(const QPlainTextEdit &editor, int line, int column)
{
    const QTextBlock block = editor.document()->findBlockByNumber(line);
    QTextCharFormat merged;
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (column >= range.start && column < range.start + range.length)
            merged.merge(range.format);
    }
    return merged;
}

QColor colourAt(const QPlainTextEdit &editor, int line, int column)
{
    const QTextCharFormat format = formatAt(editor, line, column);
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : QColor();
}

// Paints the editor now, which colours what is in view.
void paint(QPlainTextEdit &editor)
{
    editor.viewport()->repaint();
}

enum class Look
{
    Plain,
    Bold,
    Italic,
    Coloured
};

} // namespace

Q_DECLARE_METATYPE(Look)

class TestHighlighting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void formats_data();
    void formats();
    void fenceLanguageIsHighlighted();
    void typingInFenceUpdatesFollowingLines();
    void largeDocumentIsColouredWhereShown();
    void definitionReadInTheBackground();

private:
    std::unique_ptr<BppMarkDown> editor;
};

void TestHighlighting::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestHighlighting::init()
{
    editor = std::make_unique<BppMarkDown>();
    editor->spellChecker()->setEnabled(false);
    editor->resize(800, 600);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
}

void TestHighlighting::formats_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<Look>("look");

    QTest::newRow("plain") << "Just words." << 0 << 2 << Look::Plain;
    QTest::newRow("heading") << "# A heading" << 0 << 4 << Look::Bold;
    QTest::newRow("second-level heading") << "## Another" << 0 << 4 << Look::Bold;
    QTest::newRow("emphasis") << "some *stress* here" << 0 << 7 << Look::Italic;
    QTest::newRow("strong") << "some **weight** here" << 0 << 8 << Look::Bold;
    QTest::newRow("text after emphasis") << "some *stress* here" << 0 << 15 << Look::Plain;
    QTest::newRow("code span") << "a `call()` b" << 0 << 4 << Look::Coloured;
    QTest::newRow("link target") << "see [docs](https://example.com/a)" << 0 << 15
                                 << Look::Coloured;
    QTest::newRow("fence") << "```\ncode line\n```" << 0 << 1 << Look::Coloured;
    QTest::newRow("inside fence") << "```\ncode line\n```" << 1 << 2 << Look::Coloured;
    QTest::newRow("after fence") << "```\ncode\n```\n\nprose again" << 4 << 2 << Look::Plain;
    QTest::newRow("quote") << "> quoted words" << 0 << 4 << Look::Coloured;
    QTest::newRow("list bullet") << "- item" << 0 << 0 << Look::Coloured;
    QTest::newRow("raw html") << "text <span>x</span>" << 0 << 7 << Look::Coloured;
}

void TestHighlighting::formats()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(Look, look);

    editor->setPlainText(text);
    paint(*editor);
    const QTextCharFormat format = formatAt(*editor, line, column);
    const QColor colour = colourAt(*editor, line, column);
    switch (look) {
    case Look::Plain:
        QVERIFY2(!colour.isValid() && format.fontWeight() != QFont::Bold && !format.fontItalic(),
            qPrintable(colour.name()));
        break;
    case Look::Bold:
        QCOMPARE(format.fontWeight(), int(QFont::Bold));
        break;
    case Look::Italic:
        QVERIFY(format.fontItalic());
        break;
    case Look::Coloured:
        QVERIFY(colour.isValid());
        break;
    }
}

// A fence naming its language is highlighted as that language inside.
void TestHighlighting::fenceLanguageIsHighlighted()
{
    editor->setPlainText(QStringLiteral("```cpp\nint value = 42;\n```\n"));
    paint(*editor);
    const QColor type = colourAt(*editor, 1, 0);
    const QColor number = colourAt(*editor, 1, 13);
    QVERIFY(type.isValid());
    QVERIFY(number.isValid());
    QVERIFY2(type != number, qPrintable(type.name()));

    // Without a language the same line is one colour.
    editor->setPlainText(QStringLiteral("```\nint value = 42;\n```\n"));
    paint(*editor);
    QCOMPARE(colourAt(*editor, 1, 0), colourAt(*editor, 1, 13));
}

void TestHighlighting::typingInFenceUpdatesFollowingLines()
{
    editor->setPlainText(QStringLiteral("intro\n\nfirst words\nsecond words\n\n# Heading\n"));
    paint(*editor);
    QVERIFY(!colourAt(*editor, 3, 2).isValid());
    QCOMPARE(formatAt(*editor, 5, 3).fontWeight(), int(QFont::Bold));

    // Opening a fence above turns the lines after it into code, the heading
    // included.
    QTextCursor cursor(editor->document()->findBlockByNumber(1));
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor.get(), QStringLiteral("```"));
    paint(*editor);
    QVERIFY(colourAt(*editor, 3, 2).isValid());
    QVERIFY(formatAt(*editor, 5, 3).fontWeight() != QFont::Bold);

    // Closing it in the middle gives the rest back.
    cursor = QTextCursor(editor->document()->findBlockByNumber(4));
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor.get(), QStringLiteral("```"));
    paint(*editor);
    QVERIFY(colourAt(*editor, 3, 2).isValid());
    QCOMPARE(formatAt(*editor, 5, 3).fontWeight(), int(QFont::Bold));

    // Typing inside the fence keeps it code.
    cursor = QTextCursor(editor->document()->findBlockByNumber(2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    editor->setTextCursor(cursor);
    QTest::keyClicks(editor.get(), QStringLiteral(" *not emphasis*"));
    paint(*editor);
    QVERIFY(!formatAt(*editor, 2, 16).fontItalic());
    QVERIFY(colourAt(*editor, 2, 16).isValid());
}

// Lines far out of view are left alone; the view is right once the states
// above it are worked out in the background.
void TestHighlighting::largeDocumentIsColouredWhereShown()
{
    QStringList lines;
    lines << QStringLiteral("```");
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("line %1 of code").arg(i);
    lines << QStringLiteral("```") << QString() << QStringLiteral("# Last heading");
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("prose %1").arg(i);
    editor->setPlainText(lines.join(QLatin1Char('\n')));
    paint(*editor);
    QVERIFY(colourAt(*editor, 1, 0).isValid());
    QVERIFY(editor->document()->findBlockByNumber(2500).layout()->formats().isEmpty());

    // Jump to the heading: painted at once, right once the states settle.
    QTextCursor cursor(editor->document()->findBlockByNumber(3003));
    editor->setTextCursor(cursor);
    editor->centerCursor();
    QTRY_VERIFY(editor->highlighter()->isSettled());
    paint(*editor);
    QCOMPARE(formatAt(*editor, 3003, 3).fontWeight(), int(QFont::Bold));
    QVERIFY(!colourAt(*editor, 3010, 2).isValid());
    // Far below the view nothing was done.
    QVERIFY(editor->document()->findBlockByNumber(5900).layout()->formats().isEmpty());
}

// A quick start paints the text before the definition is read; the colours
// come by themselves once it is, and a line that needs it at once (the next
// misspelling) waits for it instead of going without.
void TestHighlighting::definitionReadInTheBackground()
{
    editor->highlighter()->loadInBackground();
    editor->setPlainText(QStringLiteral("# Title\n\ntext `code`"));
    paint(*editor);
    QTRY_VERIFY(colourAt(*editor, 0, 3).isValid());
    QCOMPARE(formatAt(*editor, 0, 3).fontWeight(), int(QFont::Bold));

    BppMarkDown other;
    other.spellChecker()->setEnabled(true);
    other.resize(800, 600);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.highlighter()->loadInBackground();
    other.setPlainText(QStringLiteral("A sentense."));
    QCOMPARE(other.highlighter()->nextMisspelling(0).selectedText(), QStringLiteral("sentense"));
}

QTEST_MAIN(TestHighlighting)
#include "tst_highlighting.moc"
