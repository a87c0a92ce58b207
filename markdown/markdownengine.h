#ifndef MARKDOWNENGINE_H
#define MARKDOWNENGINE_H

#include "markdown/sourcelines.h"

#include <QString>
#include <chrono>
#include <memory>

// Turns Markdown into an HTML fragment with the "marked" library running in
// a V8 context of its own. Use it from the thread that created it; only
// interrupt() may be called from elsewhere.
class MarkDownEngine
{
public:
    enum class Outcome
    {
        Converted,
        Failed,
        TimedOut,
        Interrupted
    };

    MarkDownEngine();
    ~MarkDownEngine();

    MarkDownEngine(const MarkDownEngine &) = delete;
    MarkDownEngine &operator=(const MarkDownEngine &) = delete;

    // Never fails outwardly: any failure, a run past the deadline included,
    // gives the text "<string conversion failed>".
    QString toHtml(QString markdown);
    // Like toHtml(), but says how the conversion ended; `html`, and `lines`
    // when given, are only written when it was converted.
    Outcome convert(const QString &markdown, QString *html, SourceLines *lines = nullptr);
    // Stops a conversion that is running on the engine's thread; it then
    // ends with Outcome::Interrupted. Safe from any thread.
    void interrupt();
    // Gives back the memory the conversions left behind (a full collection
    // of V8's heap); on the engine's thread, between conversions.
    void releaseMemory();

    // Math typeset by KaTeX from now on (off at first): $...$, \(...\),
    // $$...$$ and \[...\]. Off, the output is marked's alone. Without KaTeX
    // installed math stays off.
    void setMath(bool on);
    bool isMath() const;

    // How long one conversion of a text of `length` characters may run.
    static std::chrono::milliseconds conversionBudget(qsizetype length);
    // What each formula KaTeX has not typeset before adds to that.
    static constexpr std::chrono::milliseconds FormulaBudget {10};

    static QString failureText();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

#endif // MARKDOWNENGINE_H
