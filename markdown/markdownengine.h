#ifndef MARKDOWNENGINE_H
#define MARKDOWNENGINE_H

#include "markdown/sourcelines.h"

#include <QString>
#include <chrono>
#include <memory>

class EngineBackend;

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
    // Like convert(), and also gives marked's top-level lexer steps in
    // `steps` (see Stretch::steps; empty when they cannot serve a stretch:
    // a step not beginning a line) and the text's link definitions, for
    // convertStretch(), and when given in `prepared` the text marked saw
    // (as prepare() gives it).
    Outcome convert(const QString &markdown, QString *html, SourceLines *lines, QVector<int> *steps,
        QString *definitions, QString *prepared = nullptr);
    // The text marked sees for `markdown`: with math on, each formula
    // replaced by a placeholder named after the formula that keeps the
    // formula's lines, so that two texts' prepared forms differ only where
    // the texts do. convertStretch() on a stretch of it typesets the
    // formulas of the last text prepared here.
    Outcome prepare(const QString &markdown, QString *prepared);

    // A stretch of a text converted again with marked's own lexer and
    // parser and the text's link definitions.
    struct Stretch
    {
        QString html;
        // The line, counted from the stretch's start, of the first step
        // that begins as an old step began; -1 where the stretch ran to
        // the end of the text.
        int metLine = -1;
        // Pairs of HTML offset and line, as SourceLines takes them, both
        // counted from the stretch's start.
        QVector<int> pairs;
        // Five numbers per step: its first line, its HTML offset, its first
        // piece, the random numbers marked drew before it, and 1 where it
        // defined a link; then a last row of the totals (the last line, the
        // HTML's length, the pieces, the random numbers).
        QVector<int> steps;
    };
    // Converts `text` (whole lines, from where a step began, of a text as
    // prepare() gave it) until a step after its first `changedLines` lines
    // begins on one of `meetLines` (counted from its start, in order); with
    // `atEnd` it may run to the end. `drawnBefore` is how many random
    // numbers marked drew before the stretch, `definitions` the text's link
    // definitions as convert() gave them. Converted only where that worked
    // without a link definition. The stretch's HTML and offsets are the
    // page's, math typeset.
    Outcome convertStretch(const QString &text, int changedLines, const QVector<int> &meetLines,
        bool atEnd, int drawnBefore, const QString &definitions, Stretch *stretch);
    // Stops a conversion that is running on the engine's thread, or the
    // next one to start when none is inside marked yet; it then ends with
    // Outcome::Interrupted. Safe from any thread. withdrawInterrupt()
    // takes back a stop that no conversion has met.
    void interrupt();
    // Gives back the memory the conversions left behind (a full collection
    // of V8's heap); on the engine's thread, between conversions.
    void releaseMemory();
    void withdrawInterrupt();

    // Math typeset by KaTeX from now on (off at first): $...$, \(...\),
    // $$...$$ and \[...\]. Off, the output is marked's alone. Without KaTeX
    // installed math stays off.
    void setMath(bool on);
    bool isMath() const;

    // How long one conversion of a text of `length` characters may run.
    // marked needs about 0.1 ms per KB here; 4 ms per thousand characters on
    // top of a second leaves a slow machine more than tenfold room, so only
    // runaway backtracking is cut.
    static std::chrono::milliseconds conversionBudget(qsizetype length)
    {
        return std::chrono::milliseconds(1000 + 4 * (length / 1000));
    }
    // What each formula KaTeX has not typeset before adds to that.
    static constexpr std::chrono::milliseconds FormulaBudget {10};

    static QString failureText();

private:
    // None where the engine library cannot be loaded: every conversion then
    // fails.
    std::unique_ptr<EngineBackend> d;
};

#endif // MARKDOWNENGINE_H
