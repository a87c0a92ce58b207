#include "document/recoverykeeper.h"

#include <QDebug>

RecoveryKeeper::RecoveryKeeper(Snapshot snapshot, QObject *parent)
    : QObject(parent)
    , m_snapshot(std::move(snapshot))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, &RecoveryKeeper::keepLater);
    m_writer.setMaxThreadCount(1);
}

RecoveryKeeper::~RecoveryKeeper()
{
    m_writer.waitForDone();
}

void RecoveryKeeper::settleWrites()
{
    m_writer.clear();
    m_writer.waitForDone();
}

void RecoveryKeeper::write(const RecoveryFile::Content &content)
{
    QString reason;
    if (!RecoveryFile::write(RecoveryFile::ownPath(), content, &reason))
        qWarning() << "Could not keep unsaved text in" << RecoveryFile::ownPath() << reason;
}

void RecoveryKeeper::keepLater()
{
    RecoveryFile::Content content;
    if (!m_snapshot(&content)) {
        discard();
        return;
    }
    m_writer.start([content]() { write(content); });
}

void RecoveryKeeper::schedule()
{
    m_pause.start();
}

void RecoveryKeeper::keepNow()
{
    m_pause.stop();
    settleWrites();
    RecoveryFile::Content content;
    if (!m_snapshot(&content)) {
        RecoveryFile::remove(RecoveryFile::ownPath());
        return;
    }
    write(content);
}

void RecoveryKeeper::discard()
{
    m_pause.stop();
    // A write still under way would bring the file back afterwards.
    settleWrites();
    RecoveryFile::remove(RecoveryFile::ownPath());
}
