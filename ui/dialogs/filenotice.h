#ifndef FILENOTICE_H
#define FILENOTICE_H

#include <QString>

// The notice for a file that cannot be read or written: "Cannot open
// notes.md: No such file or directory", and below it the whole path. The
// reason is logged as well.
class FileNotice
{
public:
    enum class Action
    {
        Open,
        Save,
    };

    static void show(Action action, const QString &path, const QString &reason);
    // The notice's text, for the log and for checks.
    static QString text(Action action, const QString &path, const QString &reason);
};

#endif // FILENOTICE_H
