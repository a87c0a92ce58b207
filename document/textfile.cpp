#include "document/textfile.h"

#include "document/filewriter.h"
#include "document/textcodec.h"

#include <QFile>
#include <QObject>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool TextFile::readBytes(const QString &path, QByteArray *bytes, QString *reason)
{
    // Non-blocking: opening a pipe would otherwise wait for a writer. The
    // type is checked on the open descriptor, so a file swapped in between
    // cannot slip through.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = qt_error_string(errno);
        return false;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        *reason = qt_error_string(errno);
        ::close(fd);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *reason = QObject::tr("Not a regular file");
        ::close(fd);
        return false;
    }
    QByteArray content;
    content.reserve(int(qMin<qint64>(info.st_size, 1 << 30)));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *reason = qt_error_string(errno);
            ::close(fd);
            return false;
        }
        if (got == 0)
            break;
        content.append(buffer, int(got));
    }
    ::close(fd);
    *bytes = content;
    return true;
}

bool TextFile::read(
    const QString &path, QString *text, TextFormat *format, QString *reason, QByteArray *bytes)
{
    QByteArray content;
    if (!readBytes(path, &content, reason))
        return false;
    if (!TextCodec::decode(content, text, format)) {
        *reason = QObject::tr("Not a text file");
        return false;
    }
    if (bytes)
        *bytes = content;
    return true;
}

bool TextFile::write(const QString &path, const QString &text, TextFormat *format, QString *reason,
    QByteArray *written)
{
    QByteArray bytes;
    // Changing the encoding is the user's decision, taken before the write.
    if (!TextCodec::encode(text, *format, &bytes)) {
        *reason = QObject::tr("The file's encoding cannot hold this text");
        return false;
    }
    if (!FileWriter::write(path, bytes, reason))
        return false;
    if (written)
        *written = bytes;
    return true;
}
