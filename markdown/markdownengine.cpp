#include "markdown/markdownengine.h"

#include "document/textcodec.h"
#include "markdown/conversionwatchdog.h"

#include <QFile>
#include <QTextStream>

#include <libplatform/libplatform.h>
#include <v8.h>

#include <algorithm>
#include <unistd.h>

namespace {

// V8 wants one platform per process, set up before the first isolate and kept
// until the process ends.
void ensureV8Initialised()
{
    static const bool initialised = [] {
        static std::unique_ptr<v8::Platform> platform = v8::platform::NewDefaultPlatform();
        v8::V8::InitializePlatform(platform.get());
        v8::V8::Initialize();
        return true;
    }();
    Q_UNUSED(initialised);
}

QString readMarkedScript()
{
    QFile file(QStringLiteral(":/script/marked"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QTextStream stream(&file);
    return stream.readAll();
}

v8::Local<v8::String> v8String(v8::Isolate *isolate, const QByteArray &utf8)
{
    return v8::String::NewFromUtf8(
        isolate, utf8.constData(), v8::NewStringType::kNormal, static_cast<int>(utf8.size()))
        .ToLocalChecked();
}

// The text crosses as UTF-16 (QString's own form, copied, never
// transcoded), or as Latin-1 when every character fits: V8 then keeps a
// one-byte string, as node does for ASCII, and marked's regular expressions
// run on it markedly faster.
v8::MaybeLocal<v8::String> toV8String(v8::Isolate *isolate, const QString &text)
{
    const int length = static_cast<int>(text.size());
    const ushort *utf16 = text.utf16();
    if (std::all_of(utf16, utf16 + length, [](ushort c) { return c < 0x100; })) {
        const QByteArray latin1 = text.toLatin1();
        return v8::String::NewFromOneByte(isolate,
            reinterpret_cast<const uint8_t *>(latin1.constData()), v8::NewStringType::kNormal,
            length);
    }
    return v8::String::NewFromTwoByte(
        isolate, reinterpret_cast<const uint16_t *>(utf16), v8::NewStringType::kNormal, length);
}

uint64_t physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

} // namespace

struct MarkDownEngine::Private
{
    Private();
    ~Private();

    void loadMarkedScript();
    MarkDownEngine::Outcome convert(const QString &markdown, QString *html);

    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator;
    v8::Isolate *isolate = nullptr;
    v8::Global<v8::Context> context;
    // Starts Math.random over from the same seed.
    v8::Global<v8::Function> reseed;
    std::unique_ptr<ConversionWatchdog> watchdog;
};

MarkDownEngine::Private::Private()
{
    ensureV8Initialised();
    allocator.reset(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    v8::Isolate::CreateParams params;
    params.array_buffer_allocator = allocator.get();
    // Heap limits sized to the machine, as node sizes its own: the default
    // young generation is small enough that marked's garbage on a large
    // document triggers many more collections.
    params.constraints.ConfigureDefaults(physicalMemory(), 0);
    isolate = v8::Isolate::New(params);
    watchdog = std::make_unique<ConversionWatchdog>(isolate);

    v8::Isolate::Scope isolateScope(isolate);
    v8::HandleScope handleScope(isolate);
    context.Reset(isolate, v8::Context::New(isolate));
    loadMarkedScript();
}

MarkDownEngine::Private::~Private()
{
    watchdog.reset();
    reseed.Reset();
    context.Reset();
    isolate->Dispose();
}

void MarkDownEngine::Private::loadMarkedScript()
{
    const QString script = readMarkedScript();
    v8::HandleScope handleScope(isolate);
    v8::Local<v8::Context> local = context.Get(isolate);
    v8::Context::Scope contextScope(local);
    // A missing or broken script leaves `marked` undefined; every conversion
    // then gives the failure text.
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> compiled;
    if (v8::Script::Compile(local, v8String(isolate, script.toLatin1())).ToLocal(&compiled)) {
        v8::MaybeLocal<v8::Value> ignored = compiled->Run(local);
        Q_UNUSED(ignored);
    }

    // marked writes each character of an email autolink as a random kind of
    // character reference. Drawn from a seed that every conversion starts
    // over, the same text always gives the same page, and a block that did
    // not change is not patched. (A small 32-bit generator; any of marked's
    // choices is valid HTML.)
    const QByteArray seeded
        = QByteArrayLiteral("(function () { var state = 0;"
                            "  Math.random = function () {"
                            "    state = (state + 0x6D2B79F5) | 0;"
                            "    var t = Math.imul(state ^ (state >>> 15), 1 | state);"
                            "    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;"
                            "    return ((t ^ (t >>> 14)) >>> 0) / 4294967296; };"
                            "  return function () { state = 0x2545F491; }; })()");
    v8::Local<v8::Value> function;
    if (v8::Script::Compile(local, v8String(isolate, seeded)).ToLocal(&compiled)
        && compiled->Run(local).ToLocal(&function) && function->IsFunction())
        reseed.Reset(isolate, function.As<v8::Function>());
}

MarkDownEngine::Outcome MarkDownEngine::Private::convert(const QString &markdown, QString *html)
{
    v8::Isolate::Scope isolateScope(isolate);
    v8::HandleScope handleScope(isolate);
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Context> local = context.Get(isolate);
    v8::Context::Scope contextScope(local);

    // Calling the function with the text as an argument, instead of pasting
    // the text into a script, keeps every character intact (CR and NUL
    // included) and leaves nothing behind in V8's compilation cache.
    v8::Local<v8::Value> marked;
    if (!local->Global()
             ->Get(local, v8String(isolate, QByteArrayLiteral("marked")))
             .ToLocal(&marked)
        || !marked->IsFunction())
        return Outcome::Failed;
    v8::Local<v8::String> text;
    if (!toV8String(isolate, markdown).ToLocal(&text))
        return Outcome::Failed;
    v8::Local<v8::Value> argument = text;

    if (!reseed.IsEmpty()) {
        v8::MaybeLocal<v8::Value> ignored
            = reseed.Get(isolate)->Call(local, local->Global(), 0, nullptr);
        Q_UNUSED(ignored);
    }
    watchdog->arm(conversionBudget(markdown.size()));
    v8::MaybeLocal<v8::Value> maybeResult
        = marked.As<v8::Function>()->Call(local, local->Global(), 1, &argument);
    const ConversionWatchdog::Stop stop = watchdog->disarm();
    if (stop != ConversionWatchdog::Stop::None) {
        isolate->CancelTerminateExecution();
        return stop == ConversionWatchdog::Stop::DeadlinePassed ? Outcome::TimedOut
                                                                : Outcome::Interrupted;
    }

    v8::Local<v8::Value> result;
    if (!maybeResult.ToLocal(&result) || result->IsNullOrUndefined())
        return Outcome::Failed;
    v8::Local<v8::String> string;
    if (!result->ToString(local).ToLocal(&string))
        return Outcome::Failed;
    html->resize(string->Length());
    string->Write(isolate, reinterpret_cast<uint16_t *>(html->data()), 0, string->Length(),
        v8::String::NO_NULL_TERMINATION);
    return Outcome::Converted;
}

MarkDownEngine::MarkDownEngine()
    : d(std::make_unique<Private>())
{ }

MarkDownEngine::~MarkDownEngine() = default;

QString MarkDownEngine::toHtml(QString markdown)
{
    QString html;
    if (convert(markdown, &html) != Outcome::Converted)
        return failureText();
    return html;
}

// Bytes of the file that are not UTF-8 show as the replacement mark.
MarkDownEngine::Outcome MarkDownEngine::convert(const QString &markdown, QString *html)
{
    return d->convert(TextCodec::withReplacementMarks(markdown), html);
}

void MarkDownEngine::interrupt()
{
    d->watchdog->interrupt();
}

std::chrono::milliseconds MarkDownEngine::conversionBudget(qsizetype length)
{
    // marked needs about 0.1 ms per KB here; 4 ms per thousand characters on
    // top of a second leaves a slow machine more than tenfold room, so only
    // runaway backtracking is cut.
    return std::chrono::milliseconds(1000 + 4 * (length / 1000));
}

QString MarkDownEngine::failureText()
{
    return QStringLiteral("<string conversion failed>");
}
