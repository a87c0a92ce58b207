// nodrel-bench: what one conversion and one keystroke cost on documents of
// about 10 KB, 100 KB and 1 MB, beside node running the same marked.js.
#include "document/markdownengine.h"
#include "ui/app/appproxy.h"
#include "ui/app/appui.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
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

// The editor's Markdown colours and spell checking, both on or both off.
void decorate(BppMarkDown *editor, bool on)
{
    editor->highlighter()->setEnabled(on);
    editor->spellChecker()->setEnabled(on);
}

// One key as the editor alone sees it: the change and the repaint of its
// view, without whatever else the event loop holds (the preview above all).
double editorKeyMs(BppMarkDown *editor, int runs)
{
    return medianMs(runs, [&]() {
        editor->textCursor().insertText(QStringLiteral("z"));
        editor->viewport()->repaint();
    });
}

// A document far beyond what one page holds: opening it, its first
// preview, and keys typed into its middle, as the event loop sees them.
QString hugeDocument(AppUi &window, BppMarkDown *editor, int bytes, bool decorated)
{
    decorate(editor, decorated);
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
    const double editorKey = editorKeyMs(editor, 9);
    runUntil([&]() { return false; }, 5000);
    const char *state = decorated ? "on" : "off";
    std::printf("huge: size=%d colours_spelling=%s open_ms=%lld first_preview_ms=%lld "
                "keystroke_ms=%.2f editor_key_ms=%.2f longest_stall_ms=%lld peak_rss_mb=%.0f\n",
        int(text.toUtf8().size()), state, openMs, firstPreviewMs, median(keys), editorKey,
        meter.longest, peakRssMb());
    return QStringLiteral("size=%1 colours_spelling=%7 open_ms=%2 first_preview_ms=%3 "
                          "keystroke_ms=%4 editor_key_ms=%8 longest_stall_after_open_ms=%5 "
                          "peak_rss_mb=%6")
        .arg(text.toUtf8().size())
        .arg(openMs)
        .arg(firstPreviewMs)
        .arg(median(keys), 0, 'f', 2)
        .arg(meter.longest)
        .arg(peakRssMb(), 0, 'f', 0)
        .arg(QLatin1String(state))
        .arg(editorKey, 0, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Switching spelling off and on here leaves the user's settings alone.
    QStandardPaths::setTestModeEnabled(true);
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
    // The usual sizes are typed into with the editor's colours and spelling on.
    decorate(editor, true);
    std::printf("%-10s %10s %10s %14s %12s %14s %18s %12s\n", "size", "engine_ms", "node_ms",
        "keystroke_ms", "preview_ms", "editor_key_ms", "editor_key_off_ms", "peak_rss_mb");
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

        // The editor's own share of a key, with colours and spelling on and off.
        const double editorKeyOn = editorKeyMs(editor, size.runs);
        decorate(editor, false);
        const double editorKeyOff = editorKeyMs(editor, size.runs);
        decorate(editor, true);
        window.appProxy()->waitForPreview();
        QCoreApplication::processEvents();

        std::printf("%-10d %10.2f %10.2f %14.2f %12.2f %14.2f %18.2f %12.0f\n", bytes, engineMs,
            nodeMedian, keystrokeMs, previewMs, editorKeyOn, editorKeyOff, peakRssMb());
        lines << QStringLiteral("size=%1 engine_ms=%2 node_ms=%3 keystroke_ms=%4 preview_ms=%5 "
                                "editor_key_ms=%7 editor_key_off_ms=%8 peak_rss_mb=%6")
                     .arg(bytes)
                     .arg(engineMs, 0, 'f', 2)
                     .arg(nodeMedian, 0, 'f', 2)
                     .arg(keystrokeMs, 0, 'f', 2)
                     .arg(previewMs, 0, 'f', 2)
                     .arg(peakRssMb(), 0, 'f', 0)
                     .arg(editorKeyOn, 0, 'f', 2)
                     .arg(editorKeyOff, 0, 'f', 2);
    }
    lines << hugeDocument(window, editor, 20000000, false);
    lines << hugeDocument(window, editor, 20000000, true);
    std::printf("\n%s\n", qUtf8Printable(lines.join(QLatin1Char('\n'))));
    return 0;
}
