/*
 * Guards and forwards: calls go to the backend made once in the constructor, and Markdown first
 * passes through TextCodec::withReplacementMarks(). Without a backend, conversions return Failed
 * and the control calls do nothing.
 */
#include "markdown/markdownengine.h"

#include "document/textcodec.h"
#include "markdown/enginebackend.h"
#include "markdown/enginelibrary.h"

MarkDownEngine::MarkDownEngine()
    : d(EngineLibrary::create())
{ }

// Defaulted here, not in the header, because unique_ptr needs the complete EngineBackend to delete
// it.
MarkDownEngine::~MarkDownEngine() = default;

QString MarkDownEngine::toHtml(QString markdown)
{
    QString html;
    // TimedOut and Interrupted end here too, so a caller that must tell them apart needs
    // convert().
    if (convert(markdown, &html) != Outcome::Converted)
        return failureText();
    return html;
}

// Bytes of the file that are not UTF-8 show as the replacement mark.
MarkDownEngine::Outcome MarkDownEngine::convert(
    const QString &markdown, QString *html, SourceLines *lines)
{
    if (!d)
        return Outcome::Failed;
    return d->convert(
        TextCodec::withReplacementMarks(markdown), html, lines, nullptr, nullptr, nullptr);
}

MarkDownEngine::Outcome MarkDownEngine::convert(const QString &markdown, QString *html,
    SourceLines *lines, QVector<int> *steps, QString *definitions, QString *prepared)
{
    if (!d)
        return Outcome::Failed;
    return d->convert(
        TextCodec::withReplacementMarks(markdown), html, lines, steps, definitions, prepared);
}

MarkDownEngine::Outcome MarkDownEngine::prepare(const QString &markdown, QString *prepared)
{
    if (!d)
        return Outcome::Failed;
    return d->prepare(TextCodec::withReplacementMarks(markdown), prepared);
}

MarkDownEngine::Outcome MarkDownEngine::convertStretch(const QString &text, int changedLines,
    const QVector<int> &meetLines, bool atEnd, int drawnBefore, const QString &definitions,
    Stretch *stretch)
{
    if (!d)
        return Outcome::Failed;
    // With math off, IncrementalConversion cuts the stretch from the raw text, so the marks must
    // go in here as they did in the whole conversion.
    return d->convertStretch(TextCodec::withReplacementMarks(text), changedLines, meetLines, atEnd,
        drawnBefore, definitions, stretch);
}

void MarkDownEngine::interrupt()
{
    // Reading `d` from another thread needs no lock: it is set only in the constructor. The engine
    // must outlive the call.
    if (d)
        d->interrupt();
}

void MarkDownEngine::releaseMemory()
{
    if (d)
        d->releaseMemory();
}

void MarkDownEngine::withdrawInterrupt()
{
    if (d)
        d->withdrawInterrupt();
}

void MarkDownEngine::setMath(bool on)
{
    if (d)
        d->setMath(on);
}

bool MarkDownEngine::isMath() const
{
    // False without a backend, even after setMath(true).
    return d && d->isMath();
}

QString MarkDownEngine::failureText()
{
    return QStringLiteral("<string conversion failed>");
}
