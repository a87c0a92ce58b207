/*
 * Mounts file systems for tests through the Linux mount calls and undoes them when the returned
 * object goes. A factory makes the object only after its first mount call succeeds, so the
 * destructor never unmounts something that was not mounted here.
 */
#include "mount.h"

#include <QFile>

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>

Mount::Mount(QByteArray dir)
    : m_dir(std::move(dir))
{ }

// MNT_DETACH takes the mount out of the tree at once, even while a file on it is still open.
Mount::~Mount()
{
    ::umount2(m_dir.constData(), MNT_DETACH);
}

std::unique_ptr<Mount> Mount::readOnlyBind(const QString &dir, QString *why)
{
    const QByteArray path = QFile::encodeName(dir);
    if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
        *why
            = QStringLiteral("bind mount refused: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return nullptr;
    }
    std::unique_ptr<Mount> mount(new Mount(path));
    // Linux ignores the read-only flag when a bind mount is made, so a second call has to set it.
    // From here on `mount` undoes the bind on each early return.
    if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr)
        != 0) {
        *why = QStringLiteral("read-only remount refused: %1")
                   .arg(QString::fromLocal8Bit(strerror(errno)));
        return nullptr;
    }
    // Checks the effect itself: opening a new file for writing has to fail.
    QFile probe(dir + QStringLiteral("/probe"));
    if (probe.open(QIODevice::WriteOnly)) {
        *why = QStringLiteral("the read-only mount takes new files");
        return nullptr;
    }
    return mount;
}

std::unique_ptr<Mount> Mount::tmpfs(const QString &dir, const char *options, QString *why)
{
    const QByteArray path = QFile::encodeName(dir);
    if (::mount("tmpfs", path.constData(), "tmpfs", 0, options) != 0) {
        *why = QStringLiteral("tmpfs mount refused: %1")
                   .arg(QString::fromLocal8Bit(strerror(errno)));
        return nullptr;
    }
    return std::unique_ptr<Mount>(new Mount(path));
}

bool Mount::fillDevice(const QString &dir)
{
    QFile filler(dir + QStringLiteral("/filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    // Unbuffered, so a full device shows as a short write right here.
    while (filler.write(block) == block.size()) { }
    filler.close();
    struct statvfs space;
    // Writing can stop for other reasons, so success is judged by the free blocks left.
    return ::statvfs(QFile::encodeName(dir).constData(), &space) == 0 && space.f_bavail == 0;
}
