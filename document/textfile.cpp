#include "document/textfile.h"

#include "document/descriptor.h"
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
    const Descriptor file(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        *reason = qt_error_string(errno);
        return false;
    }
    struct stat info;
    if (::fstat(file.get(), &info) != 0) {
        *reason = qt_error_string(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        *reason = QObject::tr("Not a regular file");
        return false;
    }
    QByteArray content;
    content.reserve(int(qMin<qint64>(info.st_size, 1 << 30)));
    if (!Descriptor::readAll(file.get(), &content)) {
        *reason = qt_error_string(errno);
        return false;
    }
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
