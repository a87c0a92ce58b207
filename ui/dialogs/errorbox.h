#ifndef ERRORBOX_H
#define ERRORBOX_H

#include <QString>

// The program's one box for a failure the user has to read: `text` under the
// title "Note", and `details` (a whole path) below it, with OK. Qt's box
// rather than the question box: it wraps a long path and reason.
class ErrorBox
{
public:
    static void show(const QString &text, const QString &details = QString());
};

#endif // ERRORBOX_H
