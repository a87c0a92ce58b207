/*
 * Writes unsaved text to a recovery file soon after changes, without a write for each of them.
 * schedule() starts two single-shot timers, and the first to fire calls keepLater(), which takes
 * the snapshot itself and leaves the writing to a pool. keepNow() and discard() settle the pool
 * first, so that no older write lands after their own work.
 */
#include "document/recoverykeeper.h"

#include <QDebug>

RecoveryKeeper::RecoveryKeeper(Snapshot snapshot, const QString &file, QObject *parent)
    : QObject(parent)
    , m_snapshot(std::move(snapshot))
    , m_file(file)
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, &RecoveryKeeper::keepLater);
    m_longest.setSingleShot(true);
    m_longest.setInterval(MaxDelayMs);
    connect(&m_longest, &QTimer::timeout, this, &RecoveryKeeper::keepLater);
    // With a single thread, writes to the file cannot overlap.
    m_writer.setMaxThreadCount(1);
}

void RecoveryKeeper::setIntervals(int pauseMs, int maxDelayMs)
{
    m_pause.setInterval(pauseMs);
    m_longest.setInterval(maxDelayMs);
}

RecoveryKeeper::~RecoveryKeeper()
{
    m_writer.waitForDone();
}

void RecoveryKeeper::settleWrites()
{
    // Drops writes that have not begun, then waits for the one under way.
    m_writer.clear();
    m_writer.waitForDone();
}

void RecoveryKeeper::write(const QString &file, const RecoveryFile::Content &content)
{
    QString reason;
    if (!RecoveryFile::write(file, content, &reason))
        qWarning() << "Could not keep unsaved text in" << file << reason;
}

void RecoveryKeeper::keepLater()
{
    m_pause.stop();
    m_longest.stop();
    RecoveryFile::Content content;
    // False means there is nothing to keep, so the file is removed as well.
    if (!m_snapshot(&content)) {
        discard();
        return;
    }
    // File name and content are captured by value, so the task does not touch this object.
    m_writer.start([file = m_file, content]() { write(file, content); });
}

void RecoveryKeeper::schedule()
{
    // Each call starts the pause again but leaves a running `m_longest` alone, so steady changes
    // cannot put the write off without end.
    m_pause.start();
    if (!m_longest.isActive())
        m_longest.start();
}

void RecoveryKeeper::keepNow()
{
    m_pause.stop();
    m_longest.stop();
    settleWrites();
    RecoveryFile::Content content;
    if (!m_snapshot(&content)) {
        RecoveryFile::remove(m_file);
        return;
    }
    write(m_file, content);
}

void RecoveryKeeper::discard()
{
    m_pause.stop();
    m_longest.stop();
    // A write still under way would bring the file back afterwards.
    settleWrites();
    RecoveryFile::remove(m_file);
}
