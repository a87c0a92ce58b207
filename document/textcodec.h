#ifndef TEXTCODEC_H
#define TEXTCODEC_H

#include "document/textformat.h"

#include <QByteArray>
#include <QString>

// Turns a file's bytes into the editor's text (line ends as "\n") and back,
// recognising and keeping the encoding, byte-order mark and line end.
class TextCodec
{
public:
    // False when the bytes are no text: NUL bytes in data that is neither
    // valid UTF-8 nor UTF-16 with a byte-order mark.
    static bool decode(const QByteArray &bytes, QString *text, TextFormat *format);

    // False when `text` holds a character the encoding cannot represent;
    // `bytes` is then left empty.
    static bool encode(const QString &text, const TextFormat &format, QByteArray *bytes);

    static bool isValidUtf8(const char *data, int size);

private:
    static bool decodeUnicode(const QByteArray &bytes, QString *text, TextFormat *format);
    static bool decodeUtf16(const QByteArray &bytes, bool littleEndian, QString *text);
    static QString decodeWindows1252(const QByteArray &bytes);
    static bool encodeWindows1252(const QString &text, QByteArray *bytes);
    static TextFormat::LineEnd dominantLineEnd(const QString &text);
    static QString toLineFeeds(const QString &text);
};

#endif // TEXTCODEC_H
