#ifndef FILEWRITER_H
#define FILEWRITER_H

#include <QByteArray>
#include <QString>

struct stat;

// Puts new content into a file so that a crash or a full disk leaves either
// the old or the new content, never a mixture or nothing: the content is on
// the disk before it replaces the old, and the folder's entry after. The file
// keeps what makes it the same file to the system and its user: a symbolic
// link stays a link (its target is written), hard links stay linked, mode,
// owner and group stay where the system allows.
class FileWriter
{
public:
    // False with the system's reason when the content could not be written;
    // the old file is then unchanged. A new file gets `newFileMode`, or
    // without it what the umask leaves of 0666.
    static bool write(
        const QString &path, const QByteArray &bytes, QString *reason, int newFileMode = -1);

    // The file a path finally names once symbolic links are followed; the
    // path itself when it is no link.
    static QString resolveLinks(const QString &path);

    // The copy of a file's old content that a save writing it in place left
    // beside it when it was cut short (the program killed between the write
    // and its end); empty when there is none. The newest if there are several.
    static QString interruptedSaveCopy(const QString &path);
    // Removes such copies once their content is settled.
    static void removeInterruptedSaveCopies(const QString &path);

private:
    static bool replace(const QString &target, const QByteArray &bytes, const struct stat *old,
        int newFileMode, QString *reason);
    static bool writeInPlace(const QString &target, const QByteArray &bytes, QString *reason);
};

#endif // FILEWRITER_H
