// nodrel-bench: what one conversion and one keystroke cost on documents of
// about 10 KB, 100 KB and 1 MB, beside node running the same marked.js.
#include "document/headingoutline.h"
#include "document/markdownengine.h"
#include "document/textsearch.h"
#include "document/textstatistics.h"
#include "ui/app/appproxy.h"
#include "ui/app/appui.h"
#include "ui/app/appwritingtools.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/findbar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTimer>
#include <QWebFrame>
#include <QWebView>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

FILE *logSink = nullptr;

// The preview log is part of a keystroke's cost; format it, then drop it.
void sinkMessages(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    std::fprintf(logSink, "%s:%d %s\n", context.file, context.line, qUtf8Printable(message));
}

QString section(int n)
{
    return QStringLiteral(
        "## Section %1\n\n"
        "A paragraph about item %1 with *emphasis*, **strong text**, `inline code` and a "
        "[link to the docs](https://example.com/docs/%1 \"Docs %1\"). It goes on for a "
        "while so that the paragraph wraps over several lines in the preview.\n\n"
        "- first point of %1\n- second point with a [reference][ref%1]\n"
        "  - nested detail\n- third point\n\n"
        "1. step one\n2. step two\n\n"
        "```cpp\nint value%1 = compute(%1);\nif (value%1 > 0) {\n    print(value%1);\n}\n```\n\n"
        "| Name | Count | Note |\n|------|------:|------|\n| alpha | %1 | ok |\n"
        "| beta | 2 | pending |\n\n"
        "> A quoted remark about section %1.\n\n"
        "[ref%1]: https://example.com/ref/%1\n\n")
        .arg(n);
}

QString document(int approxBytes)
{
    QString text = QStringLiteral("# Benchmark document\n\n");
    for (int n = 1; text.size() < approxBytes; ++n)
        text += section(n);
    return text;
}

double median(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.at(samples.size() / 2);
}

template <typename F> double medianMs(int runs, F &&work)
{
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(timer.nsecsElapsed() / 1e6);
    }
    return median(samples);
}

// Median time of one marked() call in node on the same text, or -1.
double nodeMs(const QString &text, int runs)
{
    QTemporaryFile input;
    if (!input.open())
        return -1;
    input.write(text.toUtf8());
    input.flush();
    const QString script = QStringLiteral(
        "const marked = require(process.argv[1]);"
        "const src = require('fs').readFileSync(process.argv[2], 'utf8');"
        "const runs = +process.argv[3]; marked(src); const t = [];"
        "for (let i = 0; i < runs; i++) { const s = process.hrtime.bigint(); marked(src);"
        "  t.push(Number(process.hrtime.bigint() - s) / 1e6); }"
        "t.sort((a, b) => a - b); process.stdout.write(String(t[t.length >> 1]));");
    QProcess node;
    node.start(QStringLiteral("node"),
        {QStringLiteral("-e"), script, QStringLiteral(NODREL_MARKED_JS), input.fileName(),
            QString::number(runs)});
    if (!node.waitForFinished(600000) || node.exitCode() != 0)
        return -1;
    return node.readAllStandardOutput().toDouble();
}

double peakRssMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The longest time the event loop went without running, measured by a
// timer that fires as often as it can.
class StallMeter : public QObject
{
public:
    StallMeter()
    {
        connect(&ticker, &QTimer::timeout, this,
            [this]() { longest = std::max(longest, clock.restart()); });
        ticker.start(1);
        clock.start();
    }
    qint64 longest = 0;

private:
    QTimer ticker;
    QElapsedTimer clock;
};

// Runs the event loop until `done` or `limitMs` passed.
void runUntil(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A document far beyond what one page holds: opening it, its first
// preview, and keys typed into its middle, as the event loop sees them.
QString hugeDocument(AppUi &window, BppMarkDown *editor, int bytes)
{
    const QString text = document(bytes);
    auto *preview = window.findChild<QWebView *>(QStringLiteral("app_splitter_browser"));
    QWebFrame *frame = preview->page()->mainFrame();

    editor->setPlainText(QString());
    window.appProxy()->waitForPreview();
    QElapsedTimer timer;
    timer.start();
    editor->setPlainText(text);
    const qint64 openMs = timer.elapsed();
    StallMeter meter;
    runUntil([&]() { return frame->toPlainText().contains(QLatin1String("Section 1")); }, 120000);
    const qint64 firstPreviewMs = timer.elapsed();

    QTextCursor middle = editor->textCursor();
    middle.setPosition(text.size() / 2);
    // The caret's move is an event of its own, as it is for a person.
    editor->setTextCursor(middle);
    runUntil([]() { return false; }, 300);
    std::vector<double> keys;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer key;
        key.start();
        editor->textCursor().insertText(QStringLiteral("y"));
        QCoreApplication::processEvents();
        keys.push_back(key.nsecsElapsed() / 1e6);
        runUntil([]() { return false; }, 300);
    }
    runUntil([&]() { return false; }, 5000);
    std::printf("huge: size=%d open_ms=%lld first_preview_ms=%lld keystroke_ms=%.2f "
                "longest_stall_ms=%lld peak_rss_mb=%.0f\n",
        int(text.toUtf8().size()), openMs, firstPreviewMs, median(keys), meter.longest,
        peakRssMb());
    return QStringLiteral("size=%1 open_ms=%2 first_preview_ms=%3 keystroke_ms=%4 "
                          "longest_stall_after_open_ms=%5 peak_rss_mb=%6")
        .arg(text.toUtf8().size())
        .arg(openMs)
        .arg(firstPreviewMs)
        .arg(median(keys), 0, 'f', 2)
        .arg(meter.longest)
        .arg(peakRssMb(), 0, 'f', 0);
}

// Find in the document the editor holds: the first match from the caret,
// a search that finds nothing (the whole text read), and the count of all
// matches in the background, with the longest the window stood still.
QString findInEditor(AppUi &window, BppMarkDown *editor)
{
    FindBar *bar = window.writingTools()->findBar();
    QTextCursor middle = editor->textCursor();
    middle.setPosition(editor->document()->characterCount() / 2);
    editor->setTextCursor(middle);
    // Once the preview has caught up with the caret and the last keys.
    window.appProxy()->waitForPreview();
    runUntil([]() { return false; }, 3000);
    bar->open();
    QElapsedTimer timer;
    timer.start();
    bar->findEdit()->setText(QStringLiteral("nowhere to be found"));
    const double noMatchMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    bar->findEdit()->setText(QStringLiteral("value"));
    const double findMs = timer.nsecsElapsed() / 1e6;
    qint64 countStall = 0;
    {
        StallMeter meter;
        runUntil([&]() { return bar->matchCount() >= 0; }, 60000);
        countStall = meter.longest;
    }
    const qint64 countMs = timer.elapsed();
    const int matchCount = bar->matchCount();
    // Only at the top, far from the caret: shown once counted. The longest
    // stall here is mostly the preview following the caret that far.
    editor->setTextCursor(middle);
    timer.restart();
    qint64 farStall = 0;
    {
        StallMeter meter;
        bar->findEdit()->setText(QStringLiteral("Benchmark document"));
        runUntil([&]() { return editor->textCursor().selectionStart() == 2; }, 60000);
        farStall = meter.longest;
    }
    const qint64 farMs = timer.elapsed();
    bar->close();
    // The search alone, without showing the match.
    TextSearch search;
    search.setPattern(QStringLiteral("value"), {});
    const QString text = editor->toPlainText();
    timer.restart();
    const TextSearch::Match match = search.findNext(text, text.size() / 2);
    const double searchMs = timer.nsecsElapsed() / 1e6;
    return QStringLiteral("find: size=%1 find_ms=%2 search_ms=%7 no_match_ms=%3 count_ms=%4 "
                          "matches=%5 count_longest_stall_ms=%6 far_match_ms=%8 "
                          "far_longest_stall_ms=%9")
        .arg(editor->document()->characterCount())
        .arg(findMs, 0, 'f', 1)
        .arg(noMatchMs, 0, 'f', 1)
        .arg(countMs)
        .arg(matchCount)
        .arg(countStall)
        .arg(match.isValid() ? searchMs : -1.0, 0, 'f', 2)
        .arg(farMs)
        .arg(farStall);
}

// What the counts and the outline cost on a worker thread, once per pause.
QString countsAndOutline(const QString &text)
{
    QElapsedTimer timer;
    timer.start();
    const TextStatistics::Counts counts = TextStatistics::count(text);
    const double countsMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    const int headings = HeadingOutline::headings(text).size();
    const double outlineMs = timer.nsecsElapsed() / 1e6;
    return QStringLiteral("counts: size=%1 words=%2 counts_ms=%3 headings=%4 outline_ms=%5")
        .arg(text.size())
        .arg(counts.words)
        .arg(countsMs, 0, 'f', 1)
        .arg(headings)
        .arg(outlineMs, 0, 'f', 1);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    logSink = std::fopen("/dev/null", "w");
    qInstallMessageHandler(sinkMessages);

    AppUi window;
    window.show();
    auto *editor = window.findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    MarkDownEngine engine;

    struct Size
    {
        int bytes;
        int runs;
    };
    std::printf("%-10s %10s %10s %14s %12s %12s\n", "size", "engine_ms", "node_ms", "keystroke_ms",
        "preview_ms", "peak_rss_mb");
    QStringList lines;
    // "huge" alone skips the usual sizes.
    const bool hugeOnly = app.arguments().contains(QStringLiteral("huge"));
    for (const Size size : {Size {10000, 41}, Size {100000, 21}, Size {1000000, 7}}) {
        if (hugeOnly)
            break;
        const QString text = document(size.bytes);
        const int bytes = text.toUtf8().size();
        engine.toHtml(text); // let V8 compile what it compiles lazily

        const double engineMs = medianMs(size.runs, [&]() { engine.toHtml(text); });
        const double nodeMedian = nodeMs(text, size.runs);

        editor->setPlainText(text);
        window.appProxy()->waitForPreview();
        QCoreApplication::processEvents();
        // In the middle of the document, where a change reshapes a block.
        QTextCursor middle = editor->textCursor();
        middle.setPosition(text.size() / 2);
        editor->setTextCursor(middle);
        // Until the editor has the key and the event loop is free again.
        const double keystrokeMs = medianMs(size.runs, [&]() {
            editor->textCursor().insertText(QStringLiteral("x"));
            QCoreApplication::processEvents();
        });
        window.appProxy()->waitForPreview();
        // Until the preview shows the key.
        const double previewMs = medianMs(size.runs, [&]() {
            editor->textCursor().insertText(QStringLiteral("x"));
            window.appProxy()->waitForPreview();
            QCoreApplication::processEvents();
        });

        std::printf("%-10d %10.2f %10.2f %14.2f %12.2f %12.0f\n", bytes, engineMs, nodeMedian,
            keystrokeMs, previewMs, peakRssMb());
        lines << QStringLiteral("size=%1 engine_ms=%2 node_ms=%3 keystroke_ms=%4 preview_ms=%5 "
                                "peak_rss_mb=%6")
                     .arg(bytes)
                     .arg(engineMs, 0, 'f', 2)
                     .arg(nodeMedian, 0, 'f', 2)
                     .arg(keystrokeMs, 0, 'f', 2)
                     .arg(previewMs, 0, 'f', 2)
                     .arg(peakRssMb(), 0, 'f', 0);
    }
    lines << hugeDocument(window, editor, 20000000);
    lines << findInEditor(window, editor);
    lines << countsAndOutline(editor->toPlainText());
    std::printf("\n%s\n", qUtf8Printable(lines.join(QLatin1Char('\n'))));
    return 0;
}
