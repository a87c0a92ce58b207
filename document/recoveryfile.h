#ifndef RECOVERYFILE_H
#define RECOVERYFILE_H

#include "document/textformat.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

// Unsaved text kept outside the document, in the user's application data
// folder, one file per running program, so that it outlives a crash, a
// signal or a lost session. A short header line (what the text belongs to)
// comes before the text itself, so that a file is judged before its text is
// read.
class RecoveryFile
{
public:
    struct Content
    {
        QString text;
        // The document's file, empty for a new document.
        QString documentPath;
        TextFormat format;
        // The digest of the file's bytes the text was based on (the last
        // load or save), empty without a file.
        QByteArray fileDigest;
        // Filled in by read() and readHeader().
        QDateTime kept;
        // Characters of the text.
        qint64 length = 0;
        // When the program that kept it started (its identity beside the
        // process id); write() takes this program's when it is 0.
        qint64 ownerStart = 0;
    };

    // Larger text is taken for damage, not for a document.
    static constexpr qint64 MaxTextBytes = qint64(512) << 20;

    // This program's recovery file for its document number `slot`.
    static QString ownPath(int slot = 0);
    // Recovery files whose program no longer runs, newest first. Files that
    // cannot be what this program wrote are set aside on the way.
    static QStringList leftBehind();

    static bool write(const QString &file, const Content &content, QString *reason);
    // Everything but the text. False when the file is unreadable, damaged or
    // implausible.
    static bool readHeader(const QString &file, Content *content, QString *reason);
    static bool read(const QString &file, Content *content, QString *reason);
    static void remove(const QString &file);
    // Renamed so that it is never offered again, and logged.
    static void setAside(const QString &file, const QString &reason);

    // The start time the system gives the process `pid`, 0 where it cannot
    // be told. With the id it names one process: an id is used again by
    // later processes, the pair never.
    static qint64 processStart(qint64 pid);

private:
    static QString folder();
    static bool ownerIsRunning(const QString &file, const Content &header);
};

#endif // RECOVERYFILE_H
