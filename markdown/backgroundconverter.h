#ifndef BACKGROUNDCONVERTER_H
#define BACKGROUNDCONVERTER_H

#include "markdown/htmlblocks.h"
#include "markdown/incrementalconversion.h"
#include "markdown/markdownengine.h"
#include "markdown/sourcelines.h"

#include <QObject>
#include <QStringList>
#include <QVector>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Converts Markdown on a worker thread of its own, so that typing never
// waits for marked. The newest text wins: a later text replaces the one still
// waiting, a running conversion of an outdated text is stopped, and a result
// that is already outdated when it arrives is never delivered.
//
// A single regular-expression match inside marked can hold on for seconds
// before the stop takes. The newest text does not wait for it: when an
// outdated conversion has not stopped within a short grace, its thread is
// left to run out and end, and a fresh thread with an engine of its own
// takes the newest text; so again when that one gets stuck in turn. The
// fresh thread is started ahead, so that the newest text waits for the
// grace and its own conversion, not for an engine to start.
//
// A change is shown first from converting only the blocks it touched
// (IncrementalConversion); the whole text converts right after, and its
// result follows only where it differs.
class SharedText;

class BackgroundConverter : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        quint64 revision = 0;
        MarkDownEngine::Outcome outcome = MarkDownEngine::Outcome::Failed;
        // marked's HTML; the failure text when the conversion failed.
        QString body;
        // The body set into the page template; empty where the body holds
        // more characters than the largest block (setLargestBlock()): a
        // page that size is never shown whole, and copying megabytes into
        // it would cost each key more than converting what changed.
        QString page;
        // The body cut into blocks a live page can be patched with.
        HtmlBlocks blocks;
        // The source line each block starts on, of the source's lineCount.
        QVector<int> blockLines;
        int lineCount = 1;
        // Where the pieces of the body came from in the source.
        SourceLines sourceLines;
        // Lines of the source's top-level headings.
        QVector<int> headingLines;
        // What the worker spent on marked, and on the rest: splitting,
        // the source map, filling the template.
        double convertMs = 0;
        double splitMs = 0;
        // Converted from the last text by converting again only what
        // changed; the whole conversion is still to come.
        bool quick = false;
        // A whole conversion that differs from the quick result shown
        // before it.
        bool corrected = false;
    };

    enum class Wait
    {
        // Until the newest text is shown, from the quick path or whole.
        Shown,
        // Until its whole conversion is done and shown where it differs.
        Confirmed
    };

    explicit BackgroundConverter(QObject *parent = nullptr);
    ~BackgroundConverter() override;

    // Queues `markdown` as the newest text and returns its revision. The
    // result's page is `pageTemplate` with the body at its "%1".
    quint64 convert(const QString &markdown, const QString &pageTemplate);
    // The same for a text that keeps changing: the worker copies it when it
    // starts, so handing it over costs the caller nothing.
    quint64 convert(std::shared_ptr<const SharedText> source, const QString &pageTemplate);
    // Waits until the newest text is converted and its result delivered.
    // Returns at once when nothing is pending.
    void finish(Wait wait = Wait::Confirmed);
    bool isPending() const;
    // Blocks of more characters than this are cut where the pieces of the
    // conversion begin (see HtmlBlocks::split); 0 keeps every block whole.
    void setLargestBlock(int chars) { largestBlock = chars; }
    // Texts queued from now on are converted with math typeset (see
    // MarkDownEngine::setMath).
    void setMath(bool on) { math = on; }

    // How long a stopped conversion may take to end before the newest text
    // goes to a fresh engine.
    static constexpr std::chrono::milliseconds StopGrace {40};
    // How many stuck conversions may run out at once. Below it, the newest
    // text waits for one stuck conversion's grace at most, however many
    // came before it. A conversion of a text above LargeText characters
    // holds hundreds of megabytes and a core until it ends: only one such
    // runs out at a time.
    static constexpr int MaxRunningOut = 4;
    static constexpr int LargeText = 1000000;
    // After a text above this many characters, an engine gives its garbage
    // back once no text has come for ReleaseAfter.
    static constexpr int ReleaseAbove = 200000;
    static constexpr std::chrono::milliseconds ReleaseAfter {1000};
    // How long the whole conversion that confirms a quick result waits for
    // the text to stand still: none below 50,000 characters, from a
    // twentieth to a quarter of a second above.
    static std::chrono::milliseconds confirmationPause(int chars);

signals:
    // Delivered on the converter's own thread, newest revisions only.
    void converted(const BackgroundConverter::Result &result);

private:
    // A worker thread and its engine.
    struct Lane
    {
        std::thread thread;
        MarkDownEngine *engine = nullptr;
        quint64 running = 0;
        bool stopped = false;
        // Inside marked, where only a stop ends it; the rest of a
        // conversion is the worker's own and never stuck.
        std::atomic<bool> inEngine {false};
        // The length of the text it converts.
        std::atomic<int> chars {0};
        std::chrono::steady_clock::time_point stoppedAt;
        // Left to run out; takes no more work.
        bool retired = false;
        bool ended = false;
    };

    struct Job
    {
        quint64 revision;
        QString markdown;
        std::shared_ptr<const SharedText> source;
        QString pageTemplate;
        bool math = false;
    };

    void run(Lane *lane);
    void supervise();
    void stopRunning(Lane *lane);
    Lane *startLane();
    std::optional<Result> quick(
        Lane *lane, MarkDownEngine &engine, const Job &job, const QString &markdown);
    Result work(Lane *lane, MarkDownEngine &engine, const Job &job, const QString &markdown);
    void fill(Result *result, const Job &job) const;
    void publish(Result result);
    quint64 queue(Job job);
    void deliver();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    std::optional<Job> waiting;
    std::condition_variable laneChanged;
    std::optional<Result> finished;
    std::vector<std::unique_ptr<Lane>> lanes;
    // The lane that takes the next text, and one started and warmed up
    // beforehand to take over from it when it is stuck.
    Lane *current = nullptr;
    Lane *spare = nullptr;
    std::atomic<int> largestBlock {0};
    // Where the last conversion left off, for whichever lane takes the
    // next text. A lane left to run out may still hold it: the others then
    // pass it by rather than wait.
    IncrementalConversion incremental;
    std::mutex incrementalMutex;
    std::atomic<bool> math {false};
    // The newest revision, for a worker to see without the lock that its
    // conversion is outdated.
    std::atomic<quint64> newest {0};
    quint64 requested = 0;
    quint64 delivered = 0;
    // The newest revision whose whole conversion is done.
    quint64 settled = 0;
    bool stopping = false;
    std::thread supervisor;
};

#endif // BACKGROUNDCONVERTER_H
