/*
 * Turns file system notifications into a signal for new content. Each notification restarts a
 * short timer; when it runs out, the file is hashed and compared with two digests, the known one
 * and the last one seen by a check. The known digest has to be renewed through watch() or
 * watchDigest() after a save, or the program's own bytes would be signalled as foreign.
 */
#include "document/documentwatcher.h"

#include "document/filewriter.h"
#include "document/textfile.h"

#include <QCryptographicHash>
#include <QFileInfo>

DocumentWatcher::DocumentWatcher(QObject *parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(100);
    connect(&m_settle, &QTimer::timeout, this, &DocumentWatcher::check);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &DocumentWatcher::rewatch);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &DocumentWatcher::rewatch);
}

void DocumentWatcher::watch(const QString &path, const QByteArray &knownBytes)
{
    watchDigest(path, digest(knownBytes));
}

void DocumentWatcher::watchDigest(const QString &path, const QByteArray &knownDigest)
{
    stop();
    m_path = FileWriter::resolveLinks(path);
    m_known = knownDigest;
    m_reported = m_known;
    // The folder tells when a replaced file (written elsewhere and renamed
    // into place) appears again under the name.
    m_watcher.addPath(QFileInfo(m_path).absolutePath());
    rewatch();
}

void DocumentWatcher::stop()
{
    const QStringList watched = m_watcher.files() + m_watcher.directories();
    if (!watched.isEmpty())
        m_watcher.removePaths(watched);
    m_settle.stop();
    m_path.clear();
}

bool DocumentWatcher::isWatched(const QString &path) const
{
    return !m_path.isEmpty() && FileWriter::resolveLinks(path) == m_path;
}

bool DocumentWatcher::changedOnDisk() const
{
    QByteArray current;
    // Compares with the known digest, not the reported one, so the answer stays true after the
    // change was signalled.
    return readDigest(&current) && current != m_known;
}

void DocumentWatcher::rewatch()
{
    if (m_path.isEmpty())
        return;
    // A replaced file is a new one: the watch on the old one has ended.
    if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
        m_watcher.addPath(m_path);
    // Restarts a running wait: notifications at 0 and 60 ms give one check at about 160 ms.
    // Started from watchDigest(), it also catches a change made just before the watch began.
    m_settle.start();
}

void DocumentWatcher::check()
{
    QByteArray current;
    if (!readDigest(&current) || current == m_reported)
        return;
    // With A known, B signals once; going back to A is recorded silently, so a later B signals
    // again.
    m_reported = current;
    if (current != m_known)
        emit changedSignal();
}

QByteArray DocumentWatcher::digest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

bool DocumentWatcher::readDigest(QByteArray *result) const
{
    return !m_path.isEmpty() && digestOfFile(m_path, result);
}

bool DocumentWatcher::digestOfFile(const QString &path, QByteArray *result)
{
    QByteArray bytes;
    QString reason;
    if (!TextFile::readBytes(path, &bytes, &reason))
        return false;
    *result = digest(bytes);
    return true;
}
