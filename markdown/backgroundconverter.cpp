#include "markdown/backgroundconverter.h"

#include "document/sharedtext.h"
#include "markdown/markdownoutline.h"

#include <QElapsedTimer>

#include <algorithm>

BackgroundConverter::BackgroundConverter(QObject *parent)
    : QObject(parent)
{
    std::lock_guard<std::mutex> lock(mutex);
    current = startLane();
    spare = startLane();
    supervisor = std::thread(&BackgroundConverter::supervise, this);
}

BackgroundConverter::~BackgroundConverter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        for (const auto &lane : lanes) {
            if (lane->engine && lane->running)
                lane->engine->interrupt();
        }
    }
    wake.notify_all();
    laneChanged.notify_all();
    supervisor.join();
    for (const auto &lane : lanes)
        lane->thread.join();
}

// Called with the lock held.
BackgroundConverter::Lane *BackgroundConverter::startLane()
{
    lanes.push_back(std::make_unique<Lane>());
    Lane *lane = lanes.back().get();
    lane->thread = std::thread(&BackgroundConverter::run, this, lane);
    return lane;
}

// Called with the lock held: the lane's conversion is outdated.
void BackgroundConverter::stopRunning(Lane *lane)
{
    if (!lane->engine || !lane->running)
        return;
    lane->engine->interrupt();
    if (!lane->stopped) {
        lane->stopped = true;
        lane->stoppedAt = std::chrono::steady_clock::now();
        laneChanged.notify_all();
    }
}

quint64 BackgroundConverter::convert(const QString &markdown, const QString &pageTemplate)
{
    return queue(Job {0, markdown, nullptr, pageTemplate, math});
}

quint64 BackgroundConverter::convert(
    std::shared_ptr<const SharedText> source, const QString &pageTemplate)
{
    return queue(Job {0, QString(), std::move(source), pageTemplate, math});
}

quint64 BackgroundConverter::queue(Job job)
{
    std::lock_guard<std::mutex> lock(mutex);
    job.revision = ++requested;
    newest = requested;
    waiting = std::move(job);
    // Whatever is running now is outdated: stop it so the newest text
    // starts at once.
    stopRunning(current);
    wake.notify_all();
    return requested;
}

void BackgroundConverter::finish(Wait wait)
{
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Every newest revision ends in a whole result (the engine's
        // deadline bounds the wait); only outdated ones end without.
        done.wait(lock, [this, wait] {
            if (wait == Wait::Confirmed)
                return settled == requested;
            return delivered == requested || (finished && finished->revision == requested);
        });
    }
    deliver();
}

bool BackgroundConverter::isPending() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return delivered != requested;
}

void BackgroundConverter::run(Lane *lane)
{
    // The isolate is created, entered and disposed on this thread only.
    MarkDownEngine ownEngine;
    // V8 compiles marked lazily: the first conversion is the slow one. With
    // math on, KaTeX loads and compiles here too.
    ownEngine.setMath(math);
    const QString sample = QStringLiteral(
        "# a\n\n*b* [c](d)\n\n- e\n\n    f\n\n> g\n\n| h |\n|---|\n| i |\n\n$x^2$\n");
    ownEngine.toHtml(sample);
    IncrementalConversion().warmUp(ownEngine, sample);
    std::unique_lock<std::mutex> lock(mutex);
    lane->engine = &ownEngine;
    // marked leaves several times a large text's size behind as garbage,
    // which V8 keeps until its heap limit nears; it is given back once
    // typing pauses, never between keys.
    bool holdsGarbage = false;
    const auto hasWork
        = [this, lane] { return stopping || lane->retired || (lane == current && waiting); };
    while (true) {
        if (!holdsGarbage)
            wake.wait(lock, hasWork);
        else if (!wake.wait_for(lock, ReleaseAfter, hasWork)) {
            holdsGarbage = false;
            lock.unlock();
            ownEngine.releaseMemory();
            lock.lock();
            continue;
        }
        if (stopping || lane->retired)
            break;
        const Job job = std::move(*waiting);
        waiting.reset();
        // A stop meant for the text before, which ended before marked met it.
        ownEngine.withdrawInterrupt();
        lane->running = job.revision;
        lane->stopped = false;
        lock.unlock();

        ownEngine.setMath(job.math);
        const QString markdown = job.source ? job.source->copy() : job.markdown;
        std::optional<Result> shown = quick(lane, ownEngine, job, markdown);
        if (shown) {
            lock.lock();
            if (job.revision == requested)
                publish(*shown);
            // A whole conversion of a large text outlasts a key typed at
            // speed, and stopping it can take longer than the quick path:
            // it begins once the text has stood still for a moment.
            const bool newer = wake.wait_for(lock, confirmationPause(int(markdown.size())),
                [this, lane] { return stopping || lane->retired || waiting; });
            if (newer) {
                lane->running = 0;
                continue;
            }
            lock.unlock();
        }
        Result result = work(lane, ownEngine, job, markdown);
        holdsGarbage = lane->chars > ReleaseAbove;

        lock.lock();
        lane->running = 0;
        if (result.outcome == MarkDownEngine::Outcome::Interrupted || job.revision != requested)
            continue;
        settled = job.revision;
        if (shown && shown->body == result.body && shown->headingLines == result.headingLines
            && result.outcome == MarkDownEngine::Outcome::Converted) {
            done.notify_all();
            continue;
        }
        result.corrected = shown && result.outcome == MarkDownEngine::Outcome::Converted
            && shown->body != result.body;
        publish(std::move(result));
    }
    lane->engine = nullptr;
    lane->ended = true;
    laneChanged.notify_all();
}

// Hands the newest text to a fresh lane when the current one is stuck in a
// conversion that was stopped, and clears away lanes that ended.
void BackgroundConverter::supervise()
{
    std::unique_lock<std::mutex> lock(mutex);
    while (!stopping) {
        // A few lanes at a time run out: each holds a thread and an engine
        // until its deadline ends it, and on a big document every key could
        // otherwise leave another conversion running beside the newest.
        int runningOut = 0;
        for (const auto &lane : lanes)
            runningOut += lane->retired && !lane->ended ? 1 : 0;
        const int bound = current->chars > LargeText ? 1 : MaxRunningOut;
        const bool stuck = waiting && current->running && current->stopped && current->inEngine
            && runningOut < bound;
        if (stuck && std::chrono::steady_clock::now() - current->stoppedAt >= StopGrace) {
            current->retired = true;
            current = spare;
            spare = startLane();
            wake.notify_all();
            continue;
        }
        for (auto it = lanes.begin(); it != lanes.end();) {
            if ((*it)->ended && it->get() != current && it->get() != spare) {
                (*it)->thread.join();
                it = lanes.erase(it);
            } else {
                ++it;
            }
        }
        if (stuck)
            laneChanged.wait_until(lock, current->stoppedAt + StopGrace);
        else
            laneChanged.wait(lock);
    }
}

std::chrono::milliseconds BackgroundConverter::confirmationPause(int chars)
{
    // A fraction of what marked takes on such a text here; below that
    // size the whole conversion is about as quick as the pause would be.
    if (chars < 50000)
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(std::clamp(chars / 10000, 50, 250));
}

// Called with the lock held.
void BackgroundConverter::publish(Result result)
{
    finished = std::move(result);
    done.notify_all();
    QMetaObject::invokeMethod(this, &BackgroundConverter::deliver, Qt::QueuedConnection);
}

// The text converted from the last one by converting again only the blocks
// that changed; nothing where the whole text has to convert.
std::optional<BackgroundConverter::Result> BackgroundConverter::quick(
    Lane *lane, MarkDownEngine &engine, const Job &job, const QString &markdown)
{
    std::unique_lock<std::mutex> hold(incrementalMutex, std::try_to_lock);
    if (!hold.owns_lock())
        return std::nullopt;
    QElapsedTimer timer;
    timer.start();
    lane->chars = int(markdown.size());
    lane->inEngine = true;
    IncrementalConversion::Conversion conversion;
    const MarkDownEngine::Outcome outcome
        = incremental.update(engine, markdown, largestBlock, &conversion);
    lane->inEngine = false;
    hold.unlock();
    if (outcome != MarkDownEngine::Outcome::Converted || job.revision != newest)
        return std::nullopt;
    Result result;
    result.revision = job.revision;
    result.outcome = outcome;
    result.quick = true;
    result.convertMs = timer.nsecsElapsed() / 1e6;
    timer.start();
    result.body = conversion.body;
    result.blocks = conversion.blocks;
    result.sourceLines = conversion.sourceLines;
    result.headingLines = conversion.headingLines;
    result.lineCount = conversion.lineCount;
    fill(&result, job);
    result.splitMs = timer.nsecsElapsed() / 1e6;
    return result;
}

// The page and the blocks' lines.
void BackgroundConverter::fill(Result *result, const Job &job) const
{
    // Filling the template copies megabytes on a big document: done here, it
    // costs the GUI thread nothing. The body is inserted once; a "%1" inside
    // it is never expanded again.
    if (largestBlock <= 0 || result->body.size() <= largestBlock)
        result->page = job.pageTemplate.arg(result->body);
    result->blockLines.reserve(result->blocks.offsets().size());
    for (int offset : result->blocks.offsets())
        result->blockLines << result->sourceLines.lineAt(offset);
}

BackgroundConverter::Result BackgroundConverter::work(
    Lane *lane, MarkDownEngine &engine, const Job &job, const QString &markdown)
{
    Result result;
    result.revision = job.revision;
    if (job.revision != newest) {
        result.outcome = MarkDownEngine::Outcome::Interrupted;
        return result;
    }
    QElapsedTimer timer;
    timer.start();
    lane->chars = int(markdown.size());
    lane->inEngine = true;
    QVector<int> steps;
    QString definitions;
    QString prepared;
    result.outcome = engine.convert(
        markdown, &result.body, &result.sourceLines, &steps, &definitions, &prepared);
    lane->inEngine = false;
    result.convertMs = timer.nsecsElapsed() / 1e6;
    // Outdated already: the newest text is waiting for this lane.
    if (job.revision != newest) {
        result.outcome = MarkDownEngine::Outcome::Interrupted;
        return result;
    }
    timer.start();
    if (result.outcome != MarkDownEngine::Outcome::Converted) {
        result.body = MarkDownEngine::failureText();
        result.sourceLines = SourceLines();
    }
    result.blocks = HtmlBlocks::split(result.body, result.sourceLines.pieceOffsets(), largestBlock);
    result.headingLines = MarkdownOutline::headingLines(markdown);
    result.lineCount = int(markdown.count(QLatin1Char('\n'))) + 1;
    fill(&result, job);
    std::unique_lock<std::mutex> hold(incrementalMutex, std::try_to_lock);
    if (hold.owns_lock() && result.outcome == MarkDownEngine::Outcome::Converted)
        incremental.remember({markdown, result.body, result.sourceLines, result.blocks,
                                 result.headingLines, result.lineCount},
            steps, definitions, job.math ? &prepared : nullptr);
    else if (hold.owns_lock())
        incremental.forget();
    result.splitMs = timer.nsecsElapsed() / 1e6;
    return result;
}

void BackgroundConverter::deliver()
{
    std::optional<Result> result;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!finished || finished->revision != requested) {
            finished.reset();
            return;
        }
        result = std::move(finished);
        finished.reset();
        delivered = result->revision;
    }
    emit converted(*result);
}
