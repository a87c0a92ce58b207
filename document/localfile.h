#ifndef LOCALFILE_H
#define LOCALFILE_H

#include <QString>

// What a path on this machine names, told without opening it: opening a
// named pipe waits for a writer, opening a device may do anything.
class LocalFile
{
public:
    // A regular file (links followed).
    static bool isRegular(const QString &path);
    // A regular file that runs as a program or starts one when opened: any
    // execute bit, a desktop entry by name or by its first line.
    static bool isLaunchable(const QString &path);
};

#endif // LOCALFILE_H
