#ifndef TEXTFILE_H
#define TEXTFILE_H

#include "document/textformat.h"

#include <QByteArray>
#include <QString>

// A Markdown document's file: read as bytes and decoded, written back
// encoded the way it was found.
class TextFile
{
public:
    // Only regular files are read, and only when they hold text. False with
    // the reason otherwise; a pipe or a device is refused without waiting.
    // `bytes`, when given, receives the file's bytes.
    static bool read(const QString &path, QString *text, TextFormat *format, QString *reason,
        QByteArray *bytes = nullptr);

    // The bytes of a regular file, false with the reason for anything else.
    static bool readBytes(const QString &path, QByteArray *bytes, QString *reason);

    // Writes `text` in `format`; false, with the file untouched, where the
    // format's encoding cannot hold the text. `written`, when given,
    // receives the bytes now in the file.
    static bool write(const QString &path, const QString &text, TextFormat *format, QString *reason,
        QByteArray *written = nullptr);
};

#endif // TEXTFILE_H
