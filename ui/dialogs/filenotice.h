#ifndef FILENOTICE_H
#define FILENOTICE_H

#include <QString>

// The notice for a file that cannot be read or written: "Can not create
// file", and below it which file and the system's reason. The reason is
// logged as well.
class FileNotice
{
public:
    static void show(const QString &path, const QString &reason);
};

#endif // FILENOTICE_H
