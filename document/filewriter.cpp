#include "document/filewriter.h"

#include "document/descriptor.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemReason(int error)
{
    return qt_error_string(error);
}

// The rename is only lasting once the folder that holds the entry is synced.
void syncFolder(const QString &folder)
{
    Descriptor dir(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL))
        qWarning() << "Could not sync folder" << folder << systemReason(errno);
}

mode_t creationMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Temporary files are named after a short hash of the target's name, so that
// the name fits wherever the target's does (a name may take all 255 bytes)
// and the leftovers of one file can be found again.
QString siblingPrefix(const QString &target, const QString &kind)
{
    const QFileInfo info(target);
    const QByteArray hash
        = QCryptographicHash::hash(QFile::encodeName(info.fileName()), QCryptographicHash::Sha1)
              .toHex()
              .left(8);
    return QStringLiteral(".nodrel-") + QString::fromLatin1(hash) + kind;
}

// A temporary file beside the target, so that the rename stays within one
// file system.
int createSibling(const QString &target, const QString &kind, QByteArray *name)
{
    *name = QFile::encodeName(QFileInfo(target).absolutePath() + QLatin1Char('/')
        + siblingPrefix(target, kind) + QStringLiteral("XXXXXX"));
    return ::mkostemp(name->data(), O_CLOEXEC);
}

const QString TemporaryKind = QStringLiteral("-t");
const QString SafetyCopyKind = QStringLiteral("-s");

// The files of one `kind` a save of `target` left beside it: temporary
// files of saves that never finished (the program was killed), or safety
// copies no longer wanted.
void removeLeftovers(const QString &target, const QString &kind)
{
    const QFileInfo info(target);
    QDir folder(info.absolutePath());
    const QStringList leftovers = folder.entryList(
        {siblingPrefix(target, kind) + QLatin1Char('*')}, QDir::Files | QDir::Hidden);
    for (const QString &name : leftovers) {
        if (!folder.remove(name))
            qWarning() << "Could not remove the leftover" << folder.filePath(name);
    }
}

} // namespace

QString FileWriter::interruptedSaveCopy(const QString &path)
{
    const QString target = resolveLinks(path);
    const QDir folder(QFileInfo(target).absolutePath());
    const QStringList copies
        = folder.entryList({siblingPrefix(target, SafetyCopyKind) + QLatin1Char('*')},
            QDir::Files | QDir::Hidden, QDir::Time);
    return copies.isEmpty() ? QString() : folder.filePath(copies.first());
}

void FileWriter::removeInterruptedSaveCopies(const QString &path)
{
    removeLeftovers(resolveLinks(path), SafetyCopyKind);
}

QString FileWriter::resolveLinks(const QString &path)
{
    QString current = QFileInfo(path).absoluteFilePath();
    // As many steps as the kernel follows; a loop then fails on open.
    for (int step = 0; step < 40; ++step) {
        const QByteArray encoded = QFile::encodeName(current);
        struct stat info;
        if (::lstat(encoded.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length
            = ::readlink(encoded.constData(), target.data(), size_t(target.size()));
        if (length <= 0)
            return current;
        target.truncate(int(length));
        const QString next = QFile::decodeName(target);
        current = QDir::isAbsolutePath(next)
            ? next
            : QFileInfo(current).absolutePath() + QLatin1Char('/') + next;
    }
    return current;
}

bool FileWriter::write(
    const QString &path, const QByteArray &bytes, QString *reason, int newFileMode)
{
    const QString target = resolveLinks(path);
    struct stat old;
    if (::stat(QFile::encodeName(target).constData(), &old) != 0) {
        if (errno != ENOENT) {
            *reason = systemReason(errno);
            return false;
        }
        return replace(target, bytes, nullptr, newFileMode, reason);
    }
    // A pipe, a device or a folder is never written to or replaced.
    if (!S_ISREG(old.st_mode)) {
        *reason = QObject::tr("Not a regular file");
        return false;
    }
    // Renaming over a file only asks for the folder's permission; a file
    // its owner made read-only stays unwritten.
    if (::access(QFile::encodeName(target).constData(), W_OK) != 0) {
        *reason = systemReason(errno);
        return false;
    }
    // Replacing the entry would cut the other names off the new content.
    if (old.st_nlink > 1)
        return writeInPlace(target, bytes, reason);
    return replace(target, bytes, &old, newFileMode, reason);
}

bool FileWriter::replace(const QString &target, const QByteArray &bytes, const struct stat *old,
    int newFileMode, QString *reason)
{
    QByteArray temporary;
    removeLeftovers(target, TemporaryKind);
    Descriptor file(createSibling(target, TemporaryKind, &temporary));
    if (file.get() < 0) {
        *reason = systemReason(errno);
        return false;
    }
    mode_t mode = newFileMode >= 0 ? mode_t(newFileMode) : 0;
    if (old)
        mode = old->st_mode & 07777;
    else if (newFileMode < 0)
        mode = creationMode();
    bool ok = Descriptor::writeAll(file.get(), bytes) && ::fchmod(file.get(), mode) == 0;
    // Only the owner's own group may be given away by a plain user; failing
    // here keeps the saver's ownership, which is what the system allows.
    if (ok && old && ::fchown(file.get(), old->st_uid, old->st_gid) != 0)
        (void)::fchown(file.get(), uid_t(-1), old->st_gid);
    ok = ok && ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    if (ok)
        ok = ::rename(temporary.constData(), QFile::encodeName(target).constData()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(temporary.constData());
        *reason = systemReason(error);
        return false;
    }
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}

// A file with several names is overwritten where it is. A copy of the old
// content is on the disk first, so that a crash halfway leaves it beside
// the file; a failed write puts the old content back.
bool FileWriter::writeInPlace(const QString &target, const QByteArray &bytes, QString *reason)
{
    const QByteArray encoded = QFile::encodeName(target);
    Descriptor file(::open(encoded.constData(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    QByteArray oldBytes;
    if (file.get() < 0 || !Descriptor::readAll(file.get(), &oldBytes)) {
        *reason = systemReason(errno);
        return false;
    }

    QByteArray backupName;
    Descriptor backup(createSibling(target, SafetyCopyKind, &backupName));
    bool ok = backup.get() >= 0 && Descriptor::writeAll(backup.get(), oldBytes)
        && ::fsync(backup.get()) == 0;
    if (!ok) {
        *reason = systemReason(errno);
        if (backup.get() >= 0)
            ::unlink(backupName.constData());
        return false;
    }
    backup.close();
    syncFolder(QFileInfo(target).absolutePath());

    auto overwrite = [&file](const QByteArray &content) {
        return ::lseek(file.get(), 0, SEEK_SET) == 0 && Descriptor::writeAll(file.get(), content)
            && ::ftruncate(file.get(), off_t(content.size())) == 0 && ::fsync(file.get()) == 0;
    };
    if (!overwrite(bytes)) {
        *reason = systemReason(errno);
        if (!overwrite(oldBytes)) {
            qWarning() << "Could not restore" << target << "; its old content is in"
                       << QFile::decodeName(backupName);
            *reason += QLatin1Char('\n')
                + QObject::tr("The old content is kept in %1").arg(QFile::decodeName(backupName));
            return false;
        }
        ::unlink(backupName.constData());
        return false;
    }
    ::unlink(backupName.constData());
    syncFolder(QFileInfo(target).absolutePath());
    return true;
}
