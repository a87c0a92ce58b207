/*
 * Judges a path by its stat data, its name and its first bytes. Both functions follow links, and
 * isLaunchable() answers true when it cannot tell, so a missing or unreadable file counts as
 * launchable.
 */
#include "document/localfile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool LocalFile::isRegular(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool LocalFile::isLaunchable(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0 || (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)))
        return true;
    if (path.endsWith(QLatin1String(".desktop"), Qt::CaseInsensitive))
        return true;
    // Without O_NONBLOCK, opening a named pipe would wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    char head[64];
    const ssize_t got = ::read(fd, head, sizeof head);
    ::close(fd);
    // The desktop recognises an entry by its content, whatever its name.
    const QByteArray start = QByteArray(head, got > 0 ? int(got) : 0).trimmed();
    return start.startsWith("[Desktop Entry]");
}
