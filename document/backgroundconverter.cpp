#include "document/backgroundconverter.h"

#include "document/htmlblocks.h"
#include "document/markdownoutline.h"
#include "document/textcodec.h"

BackgroundConverter::BackgroundConverter(QObject *parent)
    : QObject(parent)
    , worker(&BackgroundConverter::run, this)
{ }

BackgroundConverter::~BackgroundConverter()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        if (engine && running)
            engine->interrupt();
    }
    wake.notify_all();
    worker.join();
}

quint64 BackgroundConverter::convert(const QString &markdown, const QString &pageTemplate)
{
    std::lock_guard<std::mutex> lock(mutex);
    waiting = Job {++requested, markdown, pageTemplate};
    // Whatever is running now is outdated: stop it so the newest text
    // starts at once.
    if (engine && running)
        engine->interrupt();
    wake.notify_all();
    return requested;
}

void BackgroundConverter::finish()
{
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Every newest revision ends in a result (the engine's deadline
        // bounds the wait); only outdated ones end without.
        done.wait(lock, [this] {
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

void BackgroundConverter::run()
{
    // The isolate is created, entered and disposed on this thread only.
    MarkDownEngine ownEngine;
    std::unique_lock<std::mutex> lock(mutex);
    engine = &ownEngine;
    while (true) {
        wake.wait(lock, [this] { return stopping || waiting; });
        if (stopping)
            break;
        const Job job = std::move(*waiting);
        waiting.reset();
        running = job.revision;
        lock.unlock();

        Result result = work(ownEngine, job);

        lock.lock();
        running = 0;
        if (result.outcome == MarkDownEngine::Outcome::Interrupted || job.revision != requested)
            continue;
        finished = std::move(result);
        done.notify_all();
        QMetaObject::invokeMethod(this, &BackgroundConverter::deliver, Qt::QueuedConnection);
    }
    engine = nullptr;
}

BackgroundConverter::Result BackgroundConverter::work(MarkDownEngine &engine, const Job &job) const
{
    Result result;
    result.revision = job.revision;
    // Bytes of the file that are not UTF-8 show as the replacement mark.
    result.outcome = engine.convert(TextCodec::withReplacementMarks(job.markdown), &result.body);
    if (result.outcome != MarkDownEngine::Outcome::Converted)
        result.body = MarkDownEngine::failureText();
    // Filling the template copies megabytes on a big document: done here, it
    // costs the GUI thread nothing. The body is inserted once; a "%1" inside
    // it is never expanded again.
    result.page = job.pageTemplate.arg(result.body);
    result.splittable = HtmlBlocks::split(result.body, &result.blocks);
    result.headingLines = MarkdownOutline::headingLines(job.markdown);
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
