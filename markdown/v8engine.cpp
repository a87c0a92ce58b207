#include "markdown/v8engine.h"

#include "markdown/conversionwatchdog.h"
#include "markdown/formulacache.h"
#include "markdown/mathassets.h"
#include "markdown/textchange.h"

#include <QFile>

#include <libplatform/libplatform.h>
#include <v8.h>

#include <algorithm>
#include <cstring>
#include <unistd.h>
#include <utility>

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

QByteArray readScript(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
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

// A text that crosses without a copy on V8's heap: the string reads the
// text's own characters (Latin-1 where every character fits) and holds
// them until V8 lets go of it. Copying a text of megabytes into the heap
// on every key took several milliseconds, most of them in the collector,
// which is still told how much the string holds.
template <typename Resource, typename Characters, typename Unit> class HeldText : public Resource
{
public:
    HeldText(v8::Isolate *isolate, Characters text)
        : isolate(isolate)
        , text(std::move(text))
    {
        isolate->AdjustAmountOfExternalAllocatedMemory(bytes());
    }
    void Dispose() override
    {
        isolate->AdjustAmountOfExternalAllocatedMemory(-bytes());
        delete this;
    }
    const Unit *data() const override { return reinterpret_cast<const Unit *>(text.constData()); }
    size_t length() const override { return size_t(text.size()); }

private:
    int64_t bytes() const { return int64_t(text.size()) * int64_t(sizeof(Unit)); }

    v8::Isolate *const isolate;
    const Characters text;
};

v8::MaybeLocal<v8::String> toHeldString(v8::Isolate *isolate, const QString &text)
{
    const ushort *utf16 = text.utf16();
    if (std::all_of(utf16, utf16 + text.size(), [](ushort c) { return c < 0x100; }))
        return v8::String::NewExternalOneByte(isolate,
            new HeldText<v8::String::ExternalOneByteStringResource, QByteArray, char>(
                isolate, text.toLatin1()));
    return v8::String::NewExternalTwoByte(isolate,
        new HeldText<v8::String::ExternalStringResource, QString, uint16_t>(isolate, text));
}

QString toQString(v8::Isolate *isolate, v8::Local<v8::String> string)
{
    QString text(string->Length(), Qt::Uninitialized);
    string->Write(isolate, reinterpret_cast<uint16_t *>(text.data()), 0, string->Length(),
        v8::String::NO_NULL_TERMINATION);
    return text;
}

QVector<int> toVector(v8::Local<v8::Value> value)
{
    if (!value->IsInt32Array())
        return QVector<int>();
    const v8::Local<v8::Int32Array> array = value.As<v8::Int32Array>();
    QVector<int> numbers(int(array->Length()));
    array->CopyContents(numbers.data(), size_t(numbers.size()) * sizeof(int));
    return numbers;
}

v8::Local<v8::Int32Array> toInt32Array(v8::Isolate *isolate, const QVector<int> &numbers)
{
    const size_t bytes = size_t(numbers.size()) * sizeof(int);
    v8::Local<v8::ArrayBuffer> buffer = v8::ArrayBuffer::New(isolate, bytes);
    if (bytes)
        std::memcpy(buffer->GetBackingStore()->Data(), numbers.constData(), bytes);
    return v8::Int32Array::New(buffer, 0, size_t(numbers.size()));
}

// Inside an engine's isolate and context for one call from the program,
// with scopes for the handles and the exceptions it makes.
struct Entered
{
    Entered(v8::Isolate *isolate, const v8::Global<v8::Context> &context)
        : isolateScope(isolate)
        , handleScope(isolate)
        , tryCatch(isolate)
        , local(context.Get(isolate))
        , contextScope(local)
    { }

    v8::Isolate::Scope isolateScope;
    v8::HandleScope handleScope;
    v8::TryCatch tryCatch;
    v8::Local<v8::Context> local;
    v8::Context::Scope contextScope;
};

// Two semi-spaces of 1 MiB and a large object space of their size.
constexpr size_t YoungGenerationBytes = 3 * 1024 * 1024;

uint64_t physicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    return pages > 0 && pageSize > 0 ? uint64_t(pages) * uint64_t(pageSize) : 0;
}

} // namespace

// marked (and KaTeX) in an isolate of its own.
class V8Engine : public EngineBackend
{
public:
    V8Engine();
    ~V8Engine() override;

    MarkDownEngine::Outcome convert(const QString &markdown, QString *html, SourceLines *lines,
        QVector<int> *table, QString *definitions, QString *prepared) override;
    MarkDownEngine::Outcome prepare(const QString &markdown, QString *prepared) override;
    MarkDownEngine::Outcome convertStretch(const QString &text, int changedLines,
        const QVector<int> &meetLines, bool atEnd, int drawnBefore, const QString &definitions,
        MarkDownEngine::Stretch *stretch) override;
    void interrupt() override;
    void withdrawInterrupt() override;
    void releaseMemory() override;
    void setMath(bool on) override { math = on; }
    bool isMath() const override { return math; }

private:
    using Outcome = MarkDownEngine::Outcome;

    void loadMarkedScript();
    void loadWatcher(v8::Local<v8::Context> local);
    bool loadMath(v8::Local<v8::Context> local);
    bool run(v8::Local<v8::Context> local, const QByteArray &script, v8::Local<v8::Value> *value);
    v8::Local<v8::Function> member(
        v8::Local<v8::Context> local, v8::Local<v8::Value> object, const char *name);
    v8::MaybeLocal<v8::Value> typeset(v8::Local<v8::Context> local, v8::Local<v8::Function> marked,
        v8::Local<v8::String> text, QString *prepared);
    bool prepareMath(v8::Local<v8::Context> local, const v8::Global<v8::Function> &prepare,
        int argc, v8::Local<v8::Value> *argv, v8::Local<v8::Object> *fields);
    v8::Local<v8::Value> field(
        v8::Local<v8::Context> local, v8::Local<v8::Object> fields, const char *name);
    bool applyChanges(v8::Local<v8::Context> local, v8::Local<v8::Value> changes, QString *text);
    bool applyReplacement(
        v8::Local<v8::Context> local, v8::Local<v8::Array> replacement, QString *text);
    bool readPiece(v8::Local<v8::Context> local, v8::Local<v8::Array> pieces, uint32_t at,
        int *from, int *to, QString *text);
    bool hasMath() const { return math && mathLoad == Load::Loaded; }
    v8::Local<v8::Value> shifted(
        v8::Local<v8::Context> local, v8::Local<v8::Value> numbers, int stride, int first);
    Outcome ended(v8::MaybeLocal<v8::Value> result);
    bool readPage(
        v8::Local<v8::Context> local, v8::Local<v8::Value> result, bool whole, QString *page);
    SourceLines readSteps(v8::Local<v8::Context> local);
    QVector<int> readTable(v8::Local<v8::Context> local);

    std::unique_ptr<v8::ArrayBuffer::Allocator> allocator;
    v8::Isolate *isolate = nullptr;
    v8::Global<v8::Context> context;
    // Called before and after marked: the same seed for Math.random, and
    // where the pieces of the output start.
    v8::Global<v8::Function> begin;
    v8::Global<v8::Function> steps;
    // The lexer's steps and the link definitions kept after a conversion,
    // and a stretch converted with them.
    v8::Global<v8::Function> table;
    v8::Global<v8::Function> definitions;
    v8::Global<v8::Function> quick;
    // Math: the text before marked, marked's HTML after it, the pieces'
    // offsets; loaded with KaTeX when math is first on.
    v8::Global<v8::Function> mathPrepare;
    v8::Global<v8::Function> mathChanges;
    v8::Global<v8::Function> mathFinish;
    v8::Global<v8::Function> mathFormula;
    v8::Global<v8::Function> mathShift;
    FormulaCache formulas;
    bool math = false;
    // Formulas of the last prepare() KaTeX has not typeset before.
    int untypeset = 0;
    // The text the math script prepared last (with line feeds only) and its
    // text for marked, while the script's own record of them holds: a key
    // then prepares only what it changed.
    QString lastInput;
    QString lastOutput;
    enum class Load
    {
        NotYet,
        Loaded,
        Missing
    } mathLoad
        = Load::NotYet;
    std::unique_ptr<ConversionWatchdog> watchdog;
};

V8Engine::V8Engine()
{
    ensureV8Initialised();
    allocator.reset(v8::ArrayBuffer::Allocator::NewDefaultAllocator());
    v8::Isolate::CreateParams params;
    params.array_buffer_allocator = allocator.get();
    // Heap limits sized to the machine, as node sizes its own, except the
    // young generation. Sized to the machine it grows to tens of MiB of
    // marked's garbage on a large document, the largest part of the editor's
    // peak memory; at 3 MiB that peak is about 30 MiB lower, and a whole
    // conversion of 1 MB takes about a fifth longer for the scavenges (one of
    // 100 KB or 5 MB no longer). Keys reach the preview by the quick path.
    params.constraints.ConfigureDefaults(physicalMemory(), 0);
    params.constraints.set_max_young_generation_size_in_bytes(YoungGenerationBytes);
    params.constraints.set_initial_young_generation_size_in_bytes(std::min(
        params.constraints.initial_young_generation_size_in_bytes(), YoungGenerationBytes));
    isolate = v8::Isolate::New(params);
    watchdog = std::make_unique<ConversionWatchdog>(isolate);

    v8::Isolate::Scope isolateScope(isolate);
    v8::HandleScope handleScope(isolate);
    context.Reset(isolate, v8::Context::New(isolate));
    loadMarkedScript();
}

V8Engine::~V8Engine()
{
    watchdog.reset();
    begin.Reset();
    steps.Reset();
    table.Reset();
    definitions.Reset();
    quick.Reset();
    mathPrepare.Reset();
    mathChanges.Reset();
    mathFinish.Reset();
    mathFormula.Reset();
    mathShift.Reset();
    context.Reset();
    isolate->Dispose();
}

void V8Engine::loadMarkedScript()
{
    const QByteArray script = readScript(QStringLiteral(":/script/marked"));
    v8::HandleScope handleScope(isolate);
    v8::Local<v8::Context> local = context.Get(isolate);
    v8::Context::Scope contextScope(local);
    // A missing or broken script leaves `marked` undefined; every conversion
    // then gives the failure text.
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Script> compiled;
    if (v8::Script::Compile(local, v8String(isolate, script)).ToLocal(&compiled)) {
        v8::MaybeLocal<v8::Value> ignored = compiled->Run(local);
        Q_UNUSED(ignored);
    }
    loadWatcher(local);
}

// The script that evens out marked's random choice and records where each
// top-level piece of its output starts; see its own comment.
void V8Engine::loadWatcher(v8::Local<v8::Context> local)
{
    v8::Local<v8::Script> compiled;
    v8::Local<v8::Value> watcher;
    if (!v8::Script::Compile(
            local, v8String(isolate, readScript(QStringLiteral(":/script/engine"))))
             .ToLocal(&compiled)
        || !compiled->Run(local).ToLocal(&watcher) || !watcher->IsObject())
        return;
    const auto function = [&](const char *name) {
        v8::Local<v8::Value> value;
        if (watcher.As<v8::Object>()
                ->Get(local, v8String(isolate, QByteArray(name)))
                .ToLocal(&value)
            && value->IsFunction())
            return value.As<v8::Function>();
        return v8::Local<v8::Function>();
    };
    begin.Reset(isolate, function("begin"));
    steps.Reset(isolate, function("steps"));
    table.Reset(isolate, function("table"));
    definitions.Reset(isolate, function("definitions"));
    quick.Reset(isolate, function("quick"));
}

bool V8Engine::run(
    v8::Local<v8::Context> local, const QByteArray &script, v8::Local<v8::Value> *value)
{
    v8::Local<v8::Script> compiled;
    return !script.isEmpty()
        && v8::Script::Compile(local, v8String(isolate, script)).ToLocal(&compiled)
        && compiled->Run(local).ToLocal(value);
}

v8::Local<v8::Function> V8Engine::member(
    v8::Local<v8::Context> local, v8::Local<v8::Value> object, const char *name)
{
    v8::Local<v8::Value> value;
    if (object->IsObject()
        && object.As<v8::Object>()->Get(local, v8String(isolate, QByteArray(name))).ToLocal(&value)
        && value->IsFunction())
        return value.As<v8::Function>();
    return v8::Local<v8::Function>();
}

// KaTeX and the math script, into the same context as marked: about 30 ms,
// paid only once math is on.
bool V8Engine::loadMath(v8::Local<v8::Context> local)
{
    if (mathLoad != Load::NotYet)
        return mathLoad == Load::Loaded;
    mathLoad = Load::Missing;
    v8::TryCatch tryCatch(isolate);
    v8::Local<v8::Value> ignored;
    v8::Local<v8::Value> script;
    if (!run(local, readScript(MathAssets::scriptPath()), &ignored)
        || !run(local, readScript(QStringLiteral(":/script/math")), &script))
        return false;
    const v8::Local<v8::Function> prepare = member(local, script, "prepare");
    const v8::Local<v8::Function> changes = member(local, script, "prepareChanges");
    const v8::Local<v8::Function> finish = member(local, script, "finish");
    const v8::Local<v8::Function> formula = member(local, script, "formula");
    const v8::Local<v8::Function> shift = member(local, script, "shift");
    if (prepare.IsEmpty() || changes.IsEmpty() || finish.IsEmpty() || formula.IsEmpty()
        || shift.IsEmpty())
        return false;
    mathPrepare.Reset(isolate, prepare);
    mathChanges.Reset(isolate, changes);
    mathFinish.Reset(isolate, finish);
    mathFormula.Reset(isolate, formula);
    mathShift.Reset(isolate, shift);
    mathLoad = Load::Loaded;
    return true;
}

// The math taken out of a text, under the watchdog, which gives each
// formula KaTeX has to typeset anew its own share of time.
bool V8Engine::prepareMath(v8::Local<v8::Context> local, const v8::Global<v8::Function> &prepare,
    int argc, v8::Local<v8::Value> *argv, v8::Local<v8::Object> *fields)
{
    v8::Local<v8::Value> result;
    if (!prepare.Get(isolate)->Call(local, local->Global(), argc, argv).ToLocal(&result)
        || !result->IsObject())
        return false;
    *fields = result.As<v8::Object>();
    untypeset = field(local, *fields, "formulas")->Int32Value(local).FromMaybe(0);
    watchdog->extend(untypeset * MarkDownEngine::FormulaBudget);
    return true;
}

v8::Local<v8::Value> V8Engine::field(
    v8::Local<v8::Context> local, v8::Local<v8::Object> fields, const char *name)
{
    v8::Local<v8::Value> value;
    if (!fields->Get(local, v8String(isolate, name)).ToLocal(&value))
        return v8::Undefined(isolate);
    return value;
}

// marked, or with math on the math taken out, marked, and the math typeset
// back in; `prepared` is what marked saw then.
v8::MaybeLocal<v8::Value> V8Engine::typeset(v8::Local<v8::Context> local,
    v8::Local<v8::Function> marked, v8::Local<v8::String> text, QString *prepared)
{
    v8::Local<v8::Value> argument = text;
    if (!hasMath())
        return marked->Call(local, local->Global(), 1, &argument);
    v8::Local<v8::Object> fields;
    if (!prepareMath(local, mathPrepare, 1, &argument, &fields))
        return {};
    argument = field(local, fields, "text");
    if (!argument->IsString())
        return {};
    if (prepared)
        *prepared = toQString(isolate, argument.As<v8::String>());
    v8::Local<v8::Value> html;
    if (!marked->Call(local, local->Global(), 1, &argument).ToLocal(&html))
        return {};
    v8::Local<v8::Value> arguments[] = {html, v8::Boolean::New(isolate, false)};
    return mathFinish.Get(isolate)->Call(local, local->Global(), 2, arguments);
}

// HTML offsets moved by what the last finish() added before them.
v8::Local<v8::Value> V8Engine::shifted(
    v8::Local<v8::Context> local, v8::Local<v8::Value> numbers, int stride, int first)
{
    if (!hasMath() || !numbers->IsInt32Array())
        return numbers;
    v8::Local<v8::Value> arguments[]
        = {numbers, v8::Integer::New(isolate, stride), v8::Integer::New(isolate, first)};
    v8::Local<v8::Value> found;
    if (!mathShift.Get(isolate)->Call(local, local->Global(), 3, arguments).ToLocal(&found))
        return v8::Undefined(isolate);
    return found;
}

// The page of a conversion: marked's HTML, or with math finish()'s pieces,
// HTML and formula keys by turns, each formula's HTML kept here once it has
// crossed.
bool V8Engine::readPage(
    v8::Local<v8::Context> local, v8::Local<v8::Value> result, bool whole, QString *page)
{
    if (result->IsString()) {
        *page = toQString(isolate, result.As<v8::String>());
        return true;
    }
    if (!result->IsArray())
        return false;
    const v8::Local<v8::Array> array = result.As<v8::Array>();
    QStringList pieces;
    pieces.reserve(int(array->Length()));
    for (uint32_t i = 0; i < array->Length(); ++i) {
        v8::Local<v8::Value> piece;
        if (!array->Get(local, i).ToLocal(&piece) || !piece->IsString())
            return false;
        pieces.append(toQString(isolate, piece.As<v8::String>()));
    }
    bool fetched = true;
    const auto fetch = [&](const QString &key) {
        v8::Local<v8::Value> argument;
        v8::Local<v8::Value> html;
        if (!toV8String(isolate, key).ToLocal(&argument)
            || !mathFormula.Get(isolate)->Call(local, local->Global(), 1, &argument).ToLocal(&html)
            || !html->IsString()) {
            fetched = false;
            return QString();
        }
        return toQString(isolate, html.As<v8::String>());
    };
    *page = formulas.join(pieces, fetch, whole);
    // What it kept of a formula that did not cross is not that formula.
    if (!fetched)
        formulas = FormulaCache();
    return fetched;
}

// How a run under the watchdog ended, the watchdog disarmed.
MarkDownEngine::Outcome V8Engine::ended(v8::MaybeLocal<v8::Value> result)
{
    const ConversionWatchdog::Stop stop = watchdog->disarm();
    if (stop != ConversionWatchdog::Stop::None) {
        isolate->CancelTerminateExecution();
        return stop == ConversionWatchdog::Stop::DeadlinePassed ? Outcome::TimedOut
                                                                : Outcome::Interrupted;
    }
    return result.IsEmpty() ? Outcome::Failed : Outcome::Converted;
}

MarkDownEngine::Outcome V8Engine::convert(const QString &markdown, QString *html,
    SourceLines *lines, QVector<int> *table, QString *links, QString *prepared)
{
    const Entered entered(isolate, context);
    const v8::Local<v8::Context> local = entered.local;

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
    // Loaded before the deadline starts: a stop meanwhile would leave it
    // half loaded.
    if (math)
        loadMath(local);
    if (!begin.IsEmpty()) {
        v8::MaybeLocal<v8::Value> ignored
            = begin.Get(isolate)->Call(local, local->Global(), 0, nullptr);
        Q_UNUSED(ignored);
    }
    watchdog->arm(MarkDownEngine::conversionBudget(markdown.size()));
    QString seen;
    lastInput.clear();
    lastOutput.clear();
    v8::MaybeLocal<v8::Value> maybeResult
        = typeset(local, marked.As<v8::Function>(), text, prepared ? &seen : nullptr);
    const Outcome outcome = ended(maybeResult);
    if (outcome != Outcome::Converted)
        return outcome;
    // The script's record is of the text with line feeds only.
    if (hasMath() && prepared && !markdown.contains(QLatin1Char('\r'))) {
        lastInput = markdown;
        lastOutput = seen;
    }

    v8::Local<v8::Value> result;
    if (!maybeResult.ToLocal(&result) || !readPage(local, result, true, html))
        return Outcome::Failed;
    if (lines)
        *lines = readSteps(local);
    // Read always: it also lets go of what the watcher noted.
    const QVector<int> steps = readTable(local);
    if (table)
        *table = steps;
    if (prepared)
        *prepared = hasMath() ? seen : markdown;
    v8::Local<v8::Value> found;
    if (links && !definitions.IsEmpty()
        && definitions.Get(isolate)->Call(local, local->Global(), 0, nullptr).ToLocal(&found)
        && found->IsString())
        *links = toQString(isolate, found.As<v8::String>());
    return Outcome::Converted;
}

// The steps' HTML offsets are those of the page, math typeset.
QVector<int> V8Engine::readTable(v8::Local<v8::Context> local)
{
    v8::Local<v8::Value> found;
    if (table.IsEmpty()
        || !table.Get(isolate)->Call(local, local->Global(), 0, nullptr).ToLocal(&found))
        return QVector<int>();
    return toVector(shifted(local, found, 5, 1));
}

MarkDownEngine::Outcome V8Engine::prepare(const QString &markdown, QString *prepared)
{
    if (!math) {
        *prepared = markdown;
        return Outcome::Converted;
    }
    const Entered entered(isolate, context);
    const v8::Local<v8::Context> local = entered.local;
    if (!loadMath(local)) {
        *prepared = markdown;
        return Outcome::Converted;
    }
    // What marked sees has line feeds only.
    QString lines = markdown;
    if (lines.contains(QLatin1Char('\r')))
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    v8::Local<v8::String> text;
    if (!toHeldString(isolate, lines).ToLocal(&text))
        return Outcome::Failed;
    int prefix = -1;
    int suffix = 0;
    if (!lastInput.isNull()) {
        const TextChange change(lastInput, lines);
        prefix = change.prefix();
        suffix = change.suffix();
    }
    // Forgotten until the script is done: stopped midway, its record is
    // in doubt.
    lastInput.clear();
    QString before = std::exchange(lastOutput, QString());
    watchdog->arm(MarkDownEngine::conversionBudget(markdown.size()));
    v8::Local<v8::Value> arguments[]
        = {text, v8::Integer::New(isolate, prefix), v8::Integer::New(isolate, suffix)};
    v8::Local<v8::Object> fields;
    const bool done = prepareMath(local, mathChanges, 3, arguments, &fields);
    const Outcome outcome
        = ended(done ? v8::MaybeLocal<v8::Value>(fields) : v8::MaybeLocal<v8::Value>());
    if (outcome != Outcome::Converted)
        return outcome;
    QString forMarked;
    const v8::Local<v8::Value> replacement = field(local, fields, "replace");
    if (replacement->IsArray()) {
        forMarked = std::move(before);
        if (!applyReplacement(local, replacement.As<v8::Array>(), &forMarked))
            return Outcome::Failed;
    } else {
        forMarked = lines;
        if (!applyChanges(local, field(local, fields, "changes"), &forMarked))
            return Outcome::Failed;
    }
    lastInput = lines;
    lastOutput = forMarked;
    *prepared = std::move(forMarked);
    return Outcome::Converted;
}

// Piece `at` of a list of pieces of the text for marked: where it starts
// and ends in a text, and what goes there.
bool V8Engine::readPiece(v8::Local<v8::Context> local, v8::Local<v8::Array> pieces, uint32_t at,
    int *from, int *to, QString *text)
{
    v8::Local<v8::Value> start, end, piece;
    if (!pieces->Get(local, at).ToLocal(&start) || !start->IsInt32()
        || !pieces->Get(local, at + 1).ToLocal(&end) || !end->IsInt32()
        || !pieces->Get(local, at + 2).ToLocal(&piece) || !piece->IsString())
        return false;
    *from = start.As<v8::Int32>()->Value();
    *to = end.As<v8::Int32>()->Value();
    *text = toQString(isolate, piece.As<v8::String>());
    return true;
}

// The last text for marked with [from, to, text] of prepareChanges() put in.
bool V8Engine::applyReplacement(
    v8::Local<v8::Context> local, v8::Local<v8::Array> replacement, QString *text)
{
    int from = 0;
    int to = 0;
    QString replaced;
    if (replacement->Length() != 3 || !readPiece(local, replacement, 0, &from, &to, &replaced)
        || from < 0 || to < from || to > text->size())
        return false;
    text->replace(from, to - from, replaced);
    return true;
}

// `text` with the paragraphs prepareChanges() gave put in: start, end and
// the paragraph for marked, one after another, in order.
bool V8Engine::applyChanges(
    v8::Local<v8::Context> local, v8::Local<v8::Value> changes, QString *text)
{
    if (!changes->IsArray())
        return false;
    const v8::Local<v8::Array> array = changes.As<v8::Array>();
    const uint32_t length = array->Length();
    if (length % 3 != 0)
        return false;
    if (length == 0)
        return true;
    QString out;
    out.reserve(text->size() + text->size() / 8);
    int copied = 0;
    for (uint32_t i = 0; i < length; i += 3) {
        int from = 0;
        int to = 0;
        QString paragraph;
        if (!readPiece(local, array, i, &from, &to, &paragraph) || from < copied || to < from
            || to > text->size())
            return false;
        out.append(text->constData() + copied, from - copied);
        out.append(paragraph);
        copied = to;
    }
    out.append(text->constData() + copied, text->size() - copied);
    *text = std::move(out);
    return true;
}

MarkDownEngine::Outcome V8Engine::convertStretch(const QString &text, int changedLines,
    const QVector<int> &meetLines, bool atEnd, int drawnBefore, const QString &links,
    MarkDownEngine::Stretch *stretch)
{
    if (quick.IsEmpty())
        return Outcome::Failed;
    const Entered entered(isolate, context);
    const v8::Local<v8::Context> local = entered.local;
    v8::Local<v8::String> source;
    v8::Local<v8::String> linksText;
    if (!toV8String(isolate, text).ToLocal(&source)
        || !toV8String(isolate, links).ToLocal(&linksText))
        return Outcome::Failed;
    v8::Local<v8::Value> arguments[]
        = {source, v8::Integer::New(isolate, changedLines), toInt32Array(isolate, meetLines),
            v8::Boolean::New(isolate, atEnd), v8::Integer::New(isolate, drawnBefore), linksText};
    watchdog->arm(MarkDownEngine::conversionBudget(text.size()));
    // Each formula of the text may fall in the stretch.
    if (hasMath())
        watchdog->extend(untypeset * MarkDownEngine::FormulaBudget);
    v8::MaybeLocal<v8::Value> maybeResult
        = quick.Get(isolate)->Call(local, local->Global(), 6, arguments);
    v8::Local<v8::Value> result;
    v8::Local<v8::Value> html, met, pairs, steps;
    const auto part = [&](uint32_t index, v8::Local<v8::Value> *value) {
        return result.As<v8::Array>()->Get(local, index).ToLocal(value);
    };
    const bool parted = maybeResult.ToLocal(&result) && result->IsArray()
        && result.As<v8::Array>()->Length() == 4 && part(0, &html) && html->IsString()
        && part(1, &met) && part(2, &pairs) && part(3, &steps);
    // The stretch's formulas typeset, still under the watchdog.
    if (parted && hasMath()) {
        v8::Local<v8::Value> finishing[] = {html, v8::Boolean::New(isolate, true)};
        if (!mathFinish.Get(isolate)->Call(local, local->Global(), 2, finishing).ToLocal(&html)
            || !html->IsArray())
            maybeResult = {};
    }
    const Outcome outcome = ended(maybeResult);
    if (outcome != Outcome::Converted)
        return outcome;
    if (!parted || !readPage(local, html, false, &stretch->html))
        return Outcome::Failed;
    stretch->metLine = met->Int32Value(local).FromMaybe(-1);
    stretch->pairs = toVector(shifted(local, pairs, 2, 0));
    stretch->steps = toVector(shifted(local, steps, 5, 1));
    return stretch->steps.isEmpty() ? Outcome::Failed : Outcome::Converted;
}

SourceLines V8Engine::readSteps(v8::Local<v8::Context> local)
{
    v8::Local<v8::Value> found;
    if (steps.IsEmpty()
        || !steps.Get(isolate)->Call(local, local->Global(), 0, nullptr).ToLocal(&found)
        || !found->IsInt32Array())
        return SourceLines();
    found = shifted(local, found, 2, 0);
    if (!found->IsInt32Array())
        return SourceLines();
    return SourceLines(toVector(found));
}

void V8Engine::interrupt()
{
    watchdog->interrupt();
}

void V8Engine::withdrawInterrupt()
{
    watchdog->withdraw();
}

void V8Engine::releaseMemory()
{
    v8::Isolate::Scope isolateScope(isolate);
    isolate->LowMemoryNotification();
}

EngineBackend *nodrel_create_engine_1()
{
    return new V8Engine;
}
