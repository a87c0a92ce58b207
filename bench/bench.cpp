// nodrel-bench: what one conversion, one keystroke and a burst of them cost
// on synthetic documents and on real-style ones (the test fixtures of raw
// HTML, comments and tables, repeated) of about 100 KB to 1 MB, beside node
// running the same marked.js; a 20 MB document; a soak of 20,000 keys; and
// how long the newest text waits behind a conversion that will not stop;
// and what a PDF and an ODT export of 100 KB and 1 MB cost the window. A
// document's peak memory is that of an editor holding it alone ("peak FILE"
// runs one).
#include "documentationcorpus.h"
#include "markdown/backgroundconverter.h"
#include "markdown/markdownengine.h"
#include "markdown/markdownoutline.h"
#include "markdown/pagetemplate.h"
#include "ui/app/appcomfort.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appui.h"
#include "ui/app/appwritingtools.h"
#include "ui/app/documenttabs.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/markdownhighlighter.h"
#include "ui/editor/spellchecker.h"
#include "ui/export/pageexporter.h"
#include "ui/preview/apppreview.h"
#include "ui/preview/livepreview.h"
#include "ui/writing/findbar.h"
#include "ui/writing/textsearch.h"
#include "ui/writing/textstatistics.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTimer>
#include <QWebFrame>
#include <QWebView>
#include <algorithm>
#include <cstdio>
#include <functional>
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

// Paragraphs of prose, each with one formula of its own.
QString mathDocument(int approxBytes)
{
    QString text = QStringLiteral("# Math\n\n");
    for (int n = 1; text.size() < approxBytes; ++n)
        text += QStringLiteral("Paragraph %1 holds $x_{%1}^2 + \\frac{a}{b_{%1}} = \\sqrt{y}$ "
                               "among words about the matter at hand, as prose does.\n\n")
                    .arg(n);
    return text;
}

// The real-style fixtures one after the other, repeated to about `approxBytes`.
QString realStyleDocument(int approxBytes)
{
    QString fixtures;
    const QDir dir(QStringLiteral(NODREL_SOURCE_DIR "/tests/fixtures/real-style"));
    for (const QString &name : dir.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name)) {
        // The malformed one leaves a <div> open to the end of the document.
        if (name == QLatin1String("malformed.md"))
            continue;
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            fixtures += QString::fromUtf8(file.readAll()) + QStringLiteral("\n\n");
    }
    QString text;
    while (text.size() < approxBytes && !fixtures.isEmpty())
        text += fixtures;
    return text;
}

// The machine's own documentation (every *.md under /usr/share/doc, in
// path order) cut at a blank line outside code once it holds `approxBytes`;
// empty when it holds less.
QString docsDocument(int approxBytes)
{
    const QString text = DocumentationCorpus::read(approxBytes);
    return text.size() < approxBytes ? QString() : DocumentationCorpus::cut(text, approxBytes);
}

double currentRssMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096 / (1024.0 * 1024.0) : -1;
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

// The most memory the process held since the last resetPeakRss().
double peakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// From what the process holds now: a document's peak is its own, not that
// of a larger one measured before or of the benchmark's own engine.
void resetPeakRss()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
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

// A document far beyond what one page holds: opening it, and keys typed
// into its middle, as the event loop sees them; with the editor's colours
// and spelling on or off.
QString hugeDocument(AppUi &window, BppMarkDown *editor, int bytes, bool decorated)
{
    decorate(editor, decorated);
    const QString text = document(bytes);
    auto *preview = window.findChild<QWebView *>(QStringLiteral("app_splitter_browser"));
    QWebFrame *frame = preview->page()->mainFrame();

    editor->setPlainText(QString());
    window.appProxy()->waitForPreview();
    resetPeakRss();
    QElapsedTimer timer;
    timer.start();
    editor->setPlainText(text);
    const qint64 openMs = timer.elapsed();
    StallMeter meter;
    runUntil([&]() { return frame->toPlainText().contains(QLatin1String("Section 1")); }, 120000);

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
    decorate(editor, true);
    return QStringLiteral(
        "size=%1 colours_spelling=%6 open_ms=%2 key_ms=%3 longest_stall_ms=%4 peak_rss_mb=%5")
        .arg(text.toUtf8().size())
        .arg(openMs)
        .arg(median(keys), 0, 'f', 2)
        .arg(meter.longest)
        .arg(peakRssMb(), 0, 'f', 0)
        .arg(QLatin1String(decorated ? "on" : "off"));
}

// The document at `path` in an editor of its own, as a person's editor
// holds it: opened, single keys in its middle each until the preview shows
// it, then a burst of 20 keys 100 ms apart. Prints the most memory the
// process held, in MiB.
int editorPeak(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    AppUi window;
    window.resize(1600, 1000);
    window.show();
    auto *editor = window.findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    LivePreview *live = window.findChild<AppSplitter *>()->livePreview();
    decorate(editor, true);
    editor->setPlainText(text);
    window.appProxy()->waitForPreview();
    QTextCursor middle = editor->textCursor();
    middle.setPosition(text.indexOf(QLatin1String("\n\n"), text.size() / 2) + 2);
    editor->setTextCursor(middle);
    for (int i = 0; i < 10; ++i) {
        editor->textCursor().insertText(QStringLiteral("x"));
        live->finish(BackgroundConverter::Wait::Shown);
        QCoreApplication::processEvents();
    }
    for (int i = 0; i < 20; ++i) {
        editor->textCursor().insertText(QStringLiteral("z"));
        runUntil([]() { return false; }, 100);
    }
    window.appProxy()->waitForPreview();
    QCoreApplication::processEvents();
    std::printf("%.0f\n", peakRssMb());
    return 0;
}

// The peak of editorPeak() in a process of its own, not in this one, which
// holds its own engine and what the documents measured before it left: the
// median of three, since the peak depends on whether a whole conversion and
// a key's quick one ran at the same time.
double editorPeakMb(const QString &text)
{
    QTemporaryFile file;
    if (!file.open())
        return -1;
    file.write(text.toUtf8());
    file.close();
    std::vector<double> peaks;
    for (int i = 0; i < 3; ++i) {
        QProcess child;
        child.start(
            QCoreApplication::applicationFilePath(), {QStringLiteral("peak"), file.fileName()});
        if (!child.waitForFinished(600000) || child.exitCode() != 0)
            return -1;
        peaks.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    return median(peaks);
}

// Counts the preview's whole loads.
class LoadCounter : public QObject
{
public:
    explicit LoadCounter(QWebView *view)
    {
        connect(view->page(), &QWebPage::loadStarted, this, [this]() { ++loads; });
    }
    int loads = 0;
};

struct Measure
{
    QString kind;
    QString text;
    int runs;
};

// One more key, and what each stage of its road to the pixels took: on the
// worker marked and the rest (splitting, the source map), on the window's
// thread diffing the blocks, patching, the page's self-check, placing the
// caret, and painting.
QString stageLine(AppUi &window, BppMarkDown *editor, int bytes)
{
    auto *splitter = window.findChild<AppSplitter *>();
    auto *preview = window.findChild<AppPreview *>(QStringLiteral("app_splitter_browser"));
    editor->textCursor().insertText(QStringLiteral("s"));
    window.appProxy()->waitForPreview();
    QElapsedTimer paint;
    paint.start();
    preview->repaint();
    const double paintMs = paint.nsecsElapsed() / 1e6;
    const AppPreview::Stages view = preview->lastStages();
    return QStringLiteral("\nstages: size=%1 convert_ms=%2 split_ms=%3 diff_ms=%4 patch_ms=%5 "
                          "check_ms=%6 map_ms=%7 paint_ms=%8")
        .arg(bytes)
        .arg(splitter->livePreview()->lastConvertMs(), 0, 'f', 2)
        .arg(splitter->livePreview()->lastSplitMs(), 0, 'f', 2)
        .arg(view.diff, 0, 'f', 2)
        .arg(view.patch, 0, 'f', 2)
        .arg(view.check, 0, 'f', 2)
        .arg(view.map, 0, 'f', 2)
        .arg(paintMs, 0, 'f', 2);
}

// One document: its conversion beside node's, single keys (until the
// editor has one, and until the preview shows it), and a burst of 20 keys
// 100 ms apart.
QString measure(AppUi &window, BppMarkDown *editor, MarkDownEngine &engine, const Measure &m)
{
    auto *preview = window.findChild<QWebView *>(QStringLiteral("app_splitter_browser"));
    LoadCounter counter(preview);
    const int bytes = m.text.toUtf8().size();
    engine.toHtml(m.text); // let V8 compile what it compiles lazily
    const double engineMs = medianMs(m.runs, [&]() { engine.toHtml(m.text); });
    const double nodeMedian = nodeMs(m.text, m.runs);
    const double peakMb = editorPeakMb(m.text);

    editor->setPlainText(m.text);
    window.appProxy()->waitForPreview();
    QCoreApplication::processEvents();
    // In the middle of the document, where a change reshapes a block.
    QTextCursor middle = editor->textCursor();
    middle.setPosition(m.text.indexOf(QLatin1String("\n\n"), m.text.size() / 2) + 2);
    editor->setTextCursor(middle);
    QCoreApplication::processEvents();
    const double keyMs = medianMs(m.runs, [&]() {
        editor->textCursor().insertText(QStringLiteral("x"));
        QCoreApplication::processEvents();
    });
    window.appProxy()->waitForPreview();
    QCoreApplication::processEvents();
    const int loadsBefore = counter.loads;
    LivePreview *live = window.findChild<AppSplitter *>()->livePreview();
    const LivePreview::Counts countsBefore = live->counts();
    // Until the preview shows the key, from the quick path or whole; the
    // whole conversion that confirms it runs on meanwhile.
    const double freshMs = medianMs(m.runs, [&]() {
        editor->textCursor().insertText(QStringLiteral("x"));
        live->finish(BackgroundConverter::Wait::Shown);
        QCoreApplication::processEvents();
    });
    const int keysPatched = m.runs - (counter.loads - loadsBefore);
    // And inside a list item and inside fenced code, past the middle.
    int keys = m.runs;
    for (const QLatin1String mark : {QLatin1String("\n- "), QLatin1String("\n```")}) {
        const QString text = editor->toPlainText();
        int at = text.indexOf(mark, text.size() / 2);
        if (at < 0)
            continue;
        at = mark == QLatin1String("\n- ") ? at + mark.size() + 1
                                           : text.indexOf(QLatin1Char('\n'), at + 1) + 1;
        QTextCursor inside = editor->textCursor();
        inside.setPosition(at);
        editor->setTextCursor(inside);
        for (int i = 0; i < 3; ++i, ++keys) {
            editor->textCursor().insertText(QStringLiteral("k"));
            live->finish(BackgroundConverter::Wait::Shown);
            QCoreApplication::processEvents();
        }
    }
    const int keysQuick = live->counts().quick - countsBefore.quick;
    editor->setTextCursor(middle);

    std::vector<double> burstKeys;
    QElapsedTimer lag;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer key;
        key.start();
        editor->textCursor().insertText(QStringLiteral("z"));
        QCoreApplication::processEvents();
        burstKeys.push_back(key.nsecsElapsed() / 1e6);
        lag.start();
        if (i < 19)
            runUntil([]() { return false; }, 100);
    }
    live->finish(BackgroundConverter::Wait::Shown);
    QCoreApplication::processEvents();
    const double burstFreshMs = lag.nsecsElapsed() / 1e6;
    // Every whole conversion that is still to confirm a quick page.
    window.appProxy()->waitForPreview();
    QCoreApplication::processEvents();
    const int corrected = live->counts().corrected - countsBefore.corrected;

    const QString stages = stageLine(window, editor, bytes);
    return QStringLiteral("size=%1 kind=%2 engine_ms=%3 node_ms=%4 key_ms=%5 fresh_ms=%6 "
                          "burst_key_ms=%7 burst_fresh_ms=%8 patched_pct=%9 peak_rss_mb=%10 "
                          "quick_pct=%11 corrected=%12")
               .arg(bytes)
               .arg(m.kind)
               .arg(engineMs, 0, 'f', 2)
               .arg(nodeMedian, 0, 'f', 2)
               .arg(keyMs, 0, 'f', 2)
               .arg(freshMs, 0, 'f', 2)
               .arg(median(burstKeys), 0, 'f', 2)
               .arg(burstFreshMs, 0, 'f', 2)
               .arg(100.0 * keysPatched / m.runs, 0, 'f', 0)
               .arg(peakMb, 0, 'f', 0)
               .arg(100.0 * keysQuick / keys, 0, 'f', 0)
               .arg(corrected)
        + stages;
}

// Keys into the middle of 1 MB of real-style Markdown with focus mode and
// typewriter scrolling off and on, until the editor has painted them; and
// switching the theme there, until the window has painted the new one.
QString comfort(AppUi &window, BppMarkDown *editor)
{
    const QString text = realStyleDocument(1000000);
    editor->setPlainText(text);
    window.appProxy()->waitForPreview();
    QTextCursor middle = editor->textCursor();
    middle.setPosition(text.indexOf(QLatin1String("\n\n"), text.size() / 2) + 2);
    editor->setTextCursor(middle);
    runUntil([]() { return false; }, 300);
    const auto keys = [&]() {
        std::vector<double> samples;
        for (int i = 0; i < 15; ++i) {
            QElapsedTimer key;
            key.start();
            editor->textCursor().insertText(QStringLiteral("x"));
            editor->viewport()->repaint();
            QCoreApplication::processEvents();
            samples.push_back(key.nsecsElapsed() / 1e6);
            runUntil([]() { return false; }, 50);
        }
        return median(samples);
    };
    const double off = keys();
    window.comfort()->setFocusMode(true);
    window.comfort()->setTypewriter(true);
    const double on = keys();
    window.comfort()->setFocusMode(false);
    window.comfort()->setTypewriter(false);
    std::vector<double> switches;
    for (int i = 0; i < 6; ++i) {
        QElapsedTimer timer;
        timer.start();
        window.comfort()->setTheme(i % 2 == 0 ? AppTheme::Choice::Dark : AppTheme::Choice::Light);
        window.repaint();
        QCoreApplication::processEvents();
        switches.push_back(timer.nsecsElapsed() / 1e6);
        runUntil([]() { return false; }, 200);
    }
    window.comfort()->setTheme(AppTheme::Choice::Light);
    return QStringLiteral("size=%1 kind=real key_ms=%2 key_ms_focus_typewriter=%3 theme_ms=%4")
        .arg(text.toUtf8().size())
        .arg(off, 0, 'f', 2)
        .arg(on, 0, 'f', 2)
        .arg(median(switches), 0, 'f', 1);
}

// The math document with math off and then on: the engine (formulas typeset
// before are kept, as while typing), a fresh engine's first conversion
// (every formula typeset anew), and the preview.
QStringList mathLines(AppUi &window, BppMarkDown *editor)
{
    const QString text = mathDocument(100000);
    QAction *math = nullptr;
    const auto *bar = window.findChild<AppDockBar *>(QStringLiteral("app_window_name_dock_bar"));
    for (QAction *action : bar->setupMenu()->actions()) {
        if (action->text() == QLatin1String("Math"))
            math = action;
    }
    // And 1 MB of the machine's documentation, which has a dollar here and
    // there: what math on costs a writer of a large ordinary document.
    const QString docs = docsDocument(1000000);
    QStringList lines;
    for (const bool on : {false, true}) {
        if (math && math->isChecked() != on)
            math->trigger();
        MarkDownEngine engine;
        engine.setMath(on);
        QElapsedTimer first;
        first.start();
        engine.toHtml(text);
        const double firstMs = first.nsecsElapsed() / 1e6;
        lines << measure(window, editor, engine,
                     {on ? QStringLiteral("math-on") : QStringLiteral("math-off"), text, 21})
                + QStringLiteral(" first_ms=%1").arg(firstMs, 0, 'f', 2);
        if (!docs.isEmpty())
            lines << measure(window, editor, engine,
                {on ? QStringLiteral("docs-math-on") : QStringLiteral("docs-math-off"), docs, 7});
    }
    if (math && math->isChecked())
        math->trigger();
    return lines;
}

// 20,000 keys into a real-style document, typed as fast as the event loop
// takes them, with the preview following.
QString soak(AppUi &window, BppMarkDown *editor)
{
    const QString text = realStyleDocument(100000);
    editor->setPlainText(text);
    window.appProxy()->waitForPreview();
    runUntil([]() { return false; }, 500);
    const double start = currentRssMb();
    QTextCursor middle = editor->textCursor();
    middle.setPosition(text.indexOf(QLatin1String("\n\n"), text.size() / 2) + 2);
    editor->setTextCursor(middle);
    const int keys = 20000;
    for (int i = 0; i < keys; ++i) {
        // Words and paragraphs, and now and then the paragraph taken back.
        if (i % 50 == 49) {
            QTextCursor cursor = editor->textCursor();
            cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        } else {
            editor->textCursor().insertText(
                i % 7 == 6 ? QStringLiteral(" ") : QString(QLatin1Char(char('a' + i % 26))));
        }
        QCoreApplication::processEvents();
    }
    window.appProxy()->waitForPreview();
    runUntil([]() { return false; }, 2000);
    return QStringLiteral("soak keystrokes=%1 size=%2 rss_start_mb=%3 rss_end_mb=%4")
        .arg(keys)
        .arg(text.toUtf8().size())
        .arg(start, 0, 'f', 0)
        .arg(currentRssMb(), 0, 'f', 0);
}

// How long the newest text waits when the conversions before it each hold
// one regular-expression match for seconds, one to three in a row: the
// longest of a few tries.
QString stuckConversion()
{
    const QString stuck = QString(40000, QLatin1Char('[')) + QStringLiteral("a")
        + QStringLiteral("](b)").repeated(40000);
    QStringList waits;
    for (int inARow = 1; inARow <= 3; ++inARow) {
        double longest = 0;
        for (int i = 0; i < 3; ++i) {
            BackgroundConverter converter;
            converter.convert(QStringLiteral("warm"), QStringLiteral("%1"));
            converter.finish();
            for (int k = 0; k < inARow; ++k) {
                converter.convert(stuck + QString(k, QLatin1Char('x')), QStringLiteral("%1"));
                runUntil([]() { return false; }, 200);
            }
            QElapsedTimer timer;
            timer.start();
            converter.convert(QStringLiteral("*newest*"), QStringLiteral("%1"));
            converter.finish();
            longest = std::max(longest, timer.nsecsElapsed() / 1e6);
        }
        waits << QStringLiteral("newest_wait_ms_%1=%2").arg(inARow).arg(longest, 0, 'f', 1);
    }
    return QStringLiteral("stuck_conversion ") + waits.join(QLatin1Char(' '));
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
    const int headings = MarkdownOutline::headings(text).size();
    const double outlineMs = timer.nsecsElapsed() / 1e6;
    return QStringLiteral("counts: size=%1 words=%2 counts_ms=%3 headings=%4 outline_ms=%5")
        .arg(text.size())
        .arg(counts.words)
        .arg(countsMs, 0, 'f', 1)
        .arg(headings)
        .arg(outlineMs, 0, 'f', 1);
}

// An export of a real-style document: how long until the file is written,
// and the longest the window went without answering meanwhile.
QString exportAs(PageExporter::Format format, const QString &kind, const QString &markdown)
{
    QTemporaryDir folder;
    QStatusBar statusBar;
    PageExporter exporter(&statusBar);
    int outcome = -1;
    QObject::connect(
        &exporter, &PageExporter::finishedSignal, [&outcome](bool ok) { outcome = ok; });
    const QString name = PageExporter::extension(format);
    const QString file = folder.filePath(QStringLiteral("bench.") + name);
    QElapsedTimer timer;
    timer.start();
    qint64 stall = 0;
    qint64 elapsed = 0;
    {
        StallMeter meter;
        exporter.exportTo({markdown, QString()}, format, file);
        runUntil([&outcome]() { return outcome >= 0; }, 600000);
        elapsed = timer.elapsed();
        // A stall that ends the export shows at the meter's next tick.
        runUntil([]() { return false; }, 100);
        stall = meter.longest;
    }
    return QStringLiteral("export: size=%1 kind=%2 ok=%3 %4_ms=%5 %4_kb=%6 longest_stall_ms=%7")
        .arg(markdown.toUtf8().size())
        .arg(kind)
        .arg(outcome)
        .arg(name)
        .arg(elapsed)
        .arg(QFileInfo(file).size() / 1024)
        .arg(stall);
}

QStringList exports()
{
    const auto pdf = PageExporter::Format::Pdf;
    const auto odt = PageExporter::Format::Odt;
    return {exportAs(pdf, QStringLiteral("real"), realStyleDocument(100000)),
        exportAs(pdf, QStringLiteral("synthetic"), document(1000000)),
        exportAs(pdf, QStringLiteral("real"), realStyleDocument(1000000)),
        exportAs(odt, QStringLiteral("real"), realStyleDocument(100000)),
        exportAs(odt, QStringLiteral("real"), realStyleDocument(1000000))};
}

} // namespace

// One start of the program with `file` named on its command line: the
// milliseconds until its window showed the text and until its preview
// showed the document, as the program's start-up log tells them.
std::pair<double, double> startOnce(const QString &file)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
        QStringLiteral("qt.qpa.xcb.warning=false;nodrel.startup.debug=true"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    // waitForReadyRead() wakes for the channel read from: the log comes on
    // standard error.
    program.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(NODREL_PROGRAM), {file});
    double window = -1;
    double preview = -1;
    QByteArray said;
    while ((window < 0 || preview < 0) && clock.elapsed() < 20000
        && program.state() != QProcess::NotRunning) {
        program.waitForReadyRead(50);
        said += program.readAllStandardError();
        if (window < 0 && said.contains("first window"))
            window = clock.nsecsElapsed() / 1e6;
        if (preview < 0 && said.contains("first preview"))
            preview = clock.nsecsElapsed() / 1e6;
    }
    program.terminate();
    if (!program.waitForFinished(10000))
        program.kill();
    program.waitForFinished(5000);
    return {window, preview};
}

// Ten starts with a 40 KB document from the command line: the medians.
QString startup()
{
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("start.md"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("startup: cannot write %1").arg(file);
    out.write(realStyleDocument(40000).toUtf8());
    out.close();
    std::vector<double> windows;
    std::vector<double> previews;
    for (int i = 0; i < 10; ++i) {
        const auto [window, preview] = startOnce(file);
        windows.push_back(window);
        previews.push_back(preview);
    }
    return QStringLiteral("startup: size=40KB starts=10 first_window_ms=%1 first_preview_ms=%2 "
                          "first_window_max_ms=%3")
        .arg(median(windows), 0, 'f', 0)
        .arg(median(previews), 0, 'f', 0)
        .arg(*std::max_element(windows.begin(), windows.end()), 0, 'f', 0);
}

// Two documents of about 1 MB from the machine's documentation, each in a
// tab: switching to the other until its preview is painted (its page as it
// was left; the conversion that confirms it runs behind), and a key right
// after a switch until the editor has it.
QString tabSwitch(AppUi &window, BppMarkDown *editor)
{
    const QString both = docsDocument(2000000);
    if (both.isEmpty())
        return QStringLiteral("tab_switch skipped: /usr/share/doc holds less Markdown");
    const int cut = both.indexOf(QLatin1String("\n\n"), both.size() / 2) + 2;
    const QStringList texts {both.left(cut), both.mid(cut)};
    QTemporaryDir dir;
    std::vector<double> nodeMedians;
    for (int i = 0; i < texts.size(); ++i) {
        QFile file(dir.filePath(QStringLiteral("doc%1.md").arg(i)));
        if (!file.open(QIODevice::WriteOnly) || file.write(texts.at(i).toUtf8()) < 0)
            return QStringLiteral("tab_switch skipped: cannot write %1").arg(file.fileName());
        file.close();
        nodeMedians.push_back(nodeMs(texts.at(i), 5));
        window.appProxy()->openPath(file.fileName());
        // In the middle, as a writer at work.
        QTextCursor middle = editor->textCursor();
        middle.setPosition(cut / 2);
        editor->setTextCursor(middle);
        window.appProxy()->waitForPreview();
        QCoreApplication::processEvents();
    }
    DocumentTabs *tabs = window.appProxy()->documentTabs();
    auto *preview = window.findChild<QWebView *>(QStringLiteral("app_splitter_browser"));
    std::vector<double> switches;
    std::vector<double> keys;
    std::vector<double> settledKeys;
    for (int i = 0; i < 8; ++i) {
        QElapsedTimer switching;
        switching.start();
        tabs->switchTo(tabs->currentTab() == 0 ? 1 : 0);
        QCoreApplication::processEvents();
        preview->repaint();
        switches.push_back(switching.nsecsElapsed() / 1e6);
        QElapsedTimer key;
        key.start();
        editor->textCursor().insertText(QStringLiteral("x"));
        QCoreApplication::processEvents();
        keys.push_back(key.nsecsElapsed() / 1e6);
        window.appProxy()->waitForPreview();
        QCoreApplication::processEvents();
        // The same key once the switch has settled, for comparison.
        runUntil([]() { return false; }, 300);
        key.start();
        editor->textCursor().insertText(QStringLiteral("x"));
        QCoreApplication::processEvents();
        settledKeys.push_back(key.nsecsElapsed() / 1e6);
        window.appProxy()->waitForPreview();
        QCoreApplication::processEvents();
    }
    return QStringLiteral(
        "tab_switch size=%1 node_ms=%2 tab_switch_ms=%3 key_ms=%4 settled_key_ms=%5")
        .arg(texts.constFirst().toUtf8().size())
        .arg(median(nodeMedians), 0, 'f', 2)
        .arg(median(switches), 0, 'f', 2)
        .arg(median(keys), 0, 'f', 2)
        .arg(median(settledKeys), 0, 'f', 2);
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    logSink = std::fopen("/dev/null", "w");
    qInstallMessageHandler(sinkMessages);

    if (app.arguments().size() == 3 && app.arguments().at(1) == QLatin1String("peak"))
        return editorPeak(app.arguments().at(2));
    // "stuck" alone runs only the waits behind conversions that will not
    // stop.
    if (app.arguments().contains(QStringLiteral("stuck"))) {
        std::printf("%s\n", qUtf8Printable(stuckConversion()));
        return 0;
    }
    // Before this program's own window: the starts have the machine alone.
    // "startup" alone runs only them; "docs" skips them.
    const QString started
        = app.arguments().contains(QStringLiteral("docs")) ? QString() : startup();
    std::printf("%s\n", qUtf8Printable(started));
    std::fflush(stdout);
    if (app.arguments().contains(QStringLiteral("startup")))
        return 0;

    AppUi window;
    window.resize(1600, 1000);
    window.show();
    auto *editor = window.findChild<BppMarkDown *>(QStringLiteral("app_splitter_markdown"));
    MarkDownEngine engine;

    QStringList lines {started};
    // "huge" alone skips the usual sizes, "export" runs only the exports.
    const bool hugeOnly = app.arguments().contains(QStringLiteral("huge"));
    if (app.arguments().contains(QStringLiteral("export"))) {
        for (const QString &line : exports())
            std::printf("%s\n", qUtf8Printable(line));
        return 0;
    }
    if (app.arguments().contains(QStringLiteral("comfort"))) {
        std::printf("%s\n", qUtf8Printable(comfort(window, editor)));
        return 0;
    }
    if (app.arguments().contains(QStringLiteral("tabs"))) {
        std::printf("%s\n", qUtf8Printable(tabSwitch(window, editor)));
        return 0;
    }
    if (app.arguments().contains(QStringLiteral("math"))) {
        for (const QString &line : mathLines(window, editor))
            std::printf("%s\n", qUtf8Printable(line));
        return 0;
    }
    QVector<Measure> measures {
        {QStringLiteral("synthetic"), document(10000), 41},
        {QStringLiteral("synthetic"), document(100000), 21},
        {QStringLiteral("real"), realStyleDocument(100000), 21},
        {QStringLiteral("real"), realStyleDocument(250000), 15},
        {QStringLiteral("synthetic"), document(1000000), 7},
        {QStringLiteral("real"), realStyleDocument(1000000), 7},
    };
    // Documents as people write them, from the machine's own documentation.
    for (const auto &[bytes, runs] :
        {std::pair {100000, 21}, {250000, 15}, {1000000, 7}, {5000000, 5}}) {
        const QString docs = docsDocument(bytes);
        if (docs.isEmpty())
            std::printf("size=%d kind=docs skipped: /usr/share/doc holds less Markdown\n", bytes);
        else
            measures.append({QStringLiteral("docs"), docs, runs});
    }
    // "docs" alone runs only the documents from the machine's documentation.
    if (app.arguments().contains(QStringLiteral("docs")))
        measures.erase(std::remove_if(measures.begin(), measures.end(),
                           [](const Measure &m) { return m.kind != QLatin1String("docs"); }),
            measures.end());
    // The usual sizes are typed into with the editor's colours and spelling on.
    decorate(editor, true);
    for (const Measure &m : measures) {
        if (hugeOnly)
            break;
        lines << measure(window, editor, engine, m);
        std::printf("%s\n", qUtf8Printable(lines.last()));
        std::fflush(stdout);
    }
    if (app.arguments().contains(QStringLiteral("docs")))
        return 0;
    if (!hugeOnly) {
        lines << comfort(window, editor);
        std::printf("%s\n", qUtf8Printable(lines.last()));
        lines << tabSwitch(window, editor);
        std::printf("%s\n", qUtf8Printable(lines.last()));
    }
    for (const QString &line : hugeOnly ? QStringList() : mathLines(window, editor)) {
        lines << line;
        std::printf("%s\n", qUtf8Printable(line));
        std::fflush(stdout);
    }
    for (const auto &line : {soak(window, editor), hugeDocument(window, editor, 20000000, false),
             hugeDocument(window, editor, 20000000, true), stuckConversion()}) {
        lines << line;
        std::printf("%s\n", qUtf8Printable(line));
        std::fflush(stdout);
    }
    for (const auto &line :
        {findInEditor(window, editor), countsAndOutline(editor->toPlainText())}) {
        lines << line;
        std::printf("%s\n", qUtf8Printable(line));
        std::fflush(stdout);
    }
    for (const QString &line : exports()) {
        lines << line;
        std::printf("%s\n", qUtf8Printable(line));
        std::fflush(stdout);
    }
    std::printf("\n%s\n", qUtf8Printable(lines.join(QLatin1Char('\n'))));
    return 0;
}
