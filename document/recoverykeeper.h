#ifndef RECOVERYKEEPER_H
#define RECOVERYKEEPER_H

#include "document/recoveryfile.h"

#include <QObject>
#include <QThreadPool>
#include <QTimer>
#include <functional>

// Keeps unsaved text in this program's recovery file a short pause after
// the text last changed, and while typing goes on without a pause at least
// every MaxDelayMs. The text is taken only when it is written. The file is written on a thread of
// its own, so that typing never waits for the disk (1 MB takes some 50 ms).
class RecoveryKeeper : public QObject
{
    Q_OBJECT

public:
    // `snapshot` fills in what to keep and returns false when nothing is
    // unsaved.
    using Snapshot = std::function<bool(RecoveryFile::Content *)>;

    // `file` is where the text is kept: RecoveryFile::ownPath() of a slot
    // no other keeper of this program uses.
    RecoveryKeeper(Snapshot snapshot, const QString &file, QObject *parent = nullptr);
    ~RecoveryKeeper() override;

    static constexpr int PauseMs = 2000;
    static constexpr int MaxDelayMs = 30000;
    // Other intervals than the ones above, for a test that cannot wait.
    void setIntervals(int pauseMs, int maxDelayMs);

public slots:
    // Called on every change; the write waits for a pause.
    void schedule();
    // Writes now (or removes the file when nothing is unsaved).
    void keepNow();
    // The text is saved or given up: no recovery file.
    void discard();

private:
    void keepLater();
    // Lets a write under way finish and drops the ones not yet started.
    void settleWrites();
    static void write(const QString &file, const RecoveryFile::Content &content);

    Snapshot m_snapshot;
    const QString m_file;
    QTimer m_pause;
    // Runs from the first change not kept yet; changes do not restart it.
    QTimer m_longest;
    // One thread: the writes happen in the order they were asked for.
    QThreadPool m_writer;
};

#endif // RECOVERYKEEPER_H
