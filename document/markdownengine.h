#ifndef MARKDOWNENGINE_H
#define MARKDOWNENGINE_H

#include <QString>
#include <chrono>
#include <memory>

// Turns Markdown into an HTML fragment with the "marked" library running in
// a V8 context of its own. Use it from one thread only.
class MarkDownEngine
{
public:
    MarkDownEngine();
    ~MarkDownEngine();

    MarkDownEngine(const MarkDownEngine &) = delete;
    MarkDownEngine &operator=(const MarkDownEngine &) = delete;

    // Never fails outwardly: any failure, a run past the deadline included,
    // gives the text "<string conversion failed>".
    QString toHtml(QString markdown);

    // How long one conversion of a text of `length` characters may run.
    static std::chrono::milliseconds conversionBudget(qsizetype length);

    static QString failureText();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

#endif // MARKDOWNENGINE_H
