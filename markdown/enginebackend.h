#ifndef ENGINEBACKEND_H
#define ENGINEBACKEND_H

#include "markdown/markdownengine.h"

// What the engine library gives MarkDownEngine: the conversion itself, with
// V8 behind it. The program and the library are built together; the
// factory's name carries the version of this interface.
class EngineBackend
{
public:
    virtual ~EngineBackend() = default;

    virtual MarkDownEngine::Outcome convert(const QString &markdown, QString *html,
        SourceLines *lines, QVector<int> *table, QString *definitions, QString *prepared)
        = 0;
    virtual MarkDownEngine::Outcome prepare(const QString &markdown, QString *prepared) = 0;
    virtual MarkDownEngine::Outcome convertStretch(const QString &text, int changedLines,
        const QVector<int> &meetLines, bool atEnd, int drawnBefore, const QString &definitions,
        MarkDownEngine::Stretch *stretch)
        = 0;
    virtual void interrupt() = 0;
    virtual void withdrawInterrupt() = 0;
    virtual void releaseMemory() = 0;
    virtual void setMath(bool on) = 0;
    virtual bool isMath() const = 0;
};

#endif // ENGINEBACKEND_H
