#ifndef MOUNT_H
#define MOUNT_H

#include <QByteArray>
#include <QString>
#include <memory>

// A mount that lasts as long as the object. Mounting needs a privilege that
// a test machine may not grant; the factories then return null and say why.
class Mount
{
public:
    ~Mount();
    Q_DISABLE_COPY(Mount)

    // `dir` again, read-only.
    static std::unique_ptr<Mount> readOnlyBind(const QString &dir, QString *why);
    // A fresh tmpfs on `dir` with the mount `options` (its size).
    static std::unique_ptr<Mount> tmpfs(const QString &dir, const char *options, QString *why);

    // Fills the file system that holds `dir` to its last block.
    static bool fillDevice(const QString &dir);

private:
    explicit Mount(QByteArray dir);

    const QByteArray m_dir;
};

#endif // MOUNT_H
