#ifndef RECOVERYFILE_H
#define RECOVERYFILE_H

#include "document/textformat.h"

#include <QString>
#include <QStringList>

// Unsaved text kept outside the document, in the user's application data
// folder, one file per running program, so that it outlives a crash, a
// signal or a lost session.
class RecoveryFile
{
public:
    struct Content
    {
        QString text;
        // The document's file, empty for a new document.
        QString documentPath;
        TextFormat format;
    };

    // This program's recovery file.
    static QString ownPath();
    // Recovery files whose program no longer runs, newest first.
    static QStringList leftBehind();

    static bool write(const QString &file, const Content &content, QString *reason);
    static bool read(const QString &file, Content *content);
    static void remove(const QString &file);

private:
    static QString folder();
    static bool ownerIsRunning(const QString &file);
};

#endif // RECOVERYFILE_H
