#ifndef SHAREDTEXT_H
#define SHAREDTEXT_H

#include <QString>
#include <mutex>

// A text that one thread edits change by change while another takes a copy
// of it now and then. Handing the text itself to the other thread would
// share its buffer, and the next edit would then copy all of it: on a
// document of many megabytes, a copy per keystroke. Here the copy is made
// by whoever needs it, when it needs it.
class SharedText
{
public:
    // The text itself, for the editing thread only.
    const QString &text() const { return m_text; }
    void set(const QString &text);
    void replace(int position, int removed, const QString &inserted);

    // A copy of the whole text, from any thread.
    QString copy() const;

private:
    mutable std::mutex mutex;
    QString m_text;
};

#endif // SHAREDTEXT_H
