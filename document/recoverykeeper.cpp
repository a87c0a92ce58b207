#include "document/recoverykeeper.h"

#include <QDebug>

RecoveryKeeper::RecoveryKeeper(Snapshot snapshot, QObject *parent)
    : QObject(parent)
    , m_snapshot(std::move(snapshot))
{
    m_pause.setSingleShot(true);
    m_pause.setInterval(PauseMs);
    connect(&m_pause, &QTimer::timeout, this, &RecoveryKeeper::keepNow);
}

void RecoveryKeeper::schedule()
{
    m_pause.start();
}

void RecoveryKeeper::keepNow()
{
    m_pause.stop();
    RecoveryFile::Content content;
    if (!m_snapshot(&content)) {
        RecoveryFile::remove(RecoveryFile::ownPath());
        return;
    }
    QString reason;
    if (!RecoveryFile::write(RecoveryFile::ownPath(), content, &reason))
        qWarning() << "Could not keep unsaved text in" << RecoveryFile::ownPath() << reason;
}

void RecoveryKeeper::discard()
{
    m_pause.stop();
    RecoveryFile::remove(RecoveryFile::ownPath());
}
