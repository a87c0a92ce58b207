#ifndef DOCUMENTWATCHER_H
#define DOCUMENTWATCHER_H

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

// Watches the document's file for changes made by other programs. It knows
// the bytes the file held at the last load or save, so that the program's
// own saves never count as a change.
class DocumentWatcher : public QObject
{
    Q_OBJECT

public:
    explicit DocumentWatcher(QObject *parent = nullptr);

    // The file now holds `knownBytes` as far as this program knows.
    void watch(const QString &path, const QByteArray &knownBytes);
    // The same, with the digest of the known bytes (as knownDigest() gave).
    void watchDigest(const QString &path, const QByteArray &knownDigest);
    QByteArray knownDigest() const { return m_known; }
    // The digest of the bytes in the file at `path`; false when it cannot
    // be read.
    static bool digestOfFile(const QString &path, QByteArray *digest);
    void stop();

    // Whether `path` names the watched file (links followed).
    bool isWatched(const QString &path) const;
    // The file holds other bytes than the known ones; a file that is gone
    // has nothing to lose and counts as unchanged.
    bool changedOnDisk() const;

signals:
    // Once for every new content another program gives the file.
    void changedSignal();

private:
    void rewatch();
    void check();
    static QByteArray digest(const QByteArray &bytes);
    bool readDigest(QByteArray *digest) const;

    QFileSystemWatcher m_watcher;
    // Writers often write in steps; the file is looked at once they pause.
    QTimer m_settle;
    QString m_path;
    QByteArray m_known;
    QByteArray m_reported;
};

#endif // DOCUMENTWATCHER_H
