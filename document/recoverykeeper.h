#ifndef RECOVERYKEEPER_H
#define RECOVERYKEEPER_H

#include "document/recoveryfile.h"

#include <QObject>
#include <QTimer>
#include <functional>

// Keeps unsaved text in this program's recovery file a short pause after
// the text last changed, so that typing never waits for the disk.
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    // `snapshot` fills in what to keep and returns false when nothing is
    // unsaved.
    using Snapshot = std::function<bool(RecoveryFile::Content *)>;

    RecoveryKeeper(Snapshot snapshot, QObject *parent = nullptr);

    static constexpr int PauseMs = 2000;

public slots:
    // Called on every change; the write waits for a pause.
    void schedule();
    // Writes now (or removes the file when nothing is unsaved).
    void keepNow();
    // The text is saved or given up: no recovery file.
    void discard();

private:
    Snapshot m_snapshot;
    QTimer m_pause;
};

#endif // RECOVERYKEEPER_H
