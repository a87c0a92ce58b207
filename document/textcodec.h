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
    // False when the bytes are no text: NUL bytes anywhere but in UTF-16
    // with a byte-order mark (UTF-16 without one is refused that way too).
    // Bytes of a mostly UTF-8 file that are not UTF-8 come into the text as
    // the lone surrogates U+DC80 to U+DCFF and go back out as the same byte.
    static bool decode(const QByteArray &bytes, QString *text, TextFormat *format);

    // False when `text` holds a character the encoding cannot represent;
    // `bytes` is then left empty.
    static bool encode(const QString &text, const TextFormat &format, QByteArray *bytes);

    static bool canEncode(const QString &text, const TextFormat &format);

    // How many bytes that are not UTF-8 `text` carries as lone surrogates.
    static int keptByteCount(const QString &text);
    // `text` with each kept byte shown as the replacement mark U+FFFD.
    static QString withReplacementMarks(const QString &text);
    static bool isKeptByte(QChar c) { return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF; }

    // UTF-8 with the bytes that are not UTF-8 kept, as decode() and encode()
    // do it.
    static QString decodeUtf8KeepingBytes(const char *data, int size);
    static QByteArray encodeUtf8KeepingBytes(const QString &text);
    // How many bytes at the end begin a UTF-8 sequence that is cut off.
    static int incompleteUtf8Tail(const char *data, int size);

private:
    static bool decodeUnicode(const QByteArray &bytes, QString *text, TextFormat *format);
    static bool decodeUtf16(const QByteArray &bytes, bool littleEndian, QString *text);
    static QString decodeWindows1252(const QByteArray &bytes);
    static bool mostlyUtf8(const char *data, int size);
    static int utf8SequenceLength(const unsigned char *bytes, int at, int size);
    static bool encodeWindows1252(const QString &text, QByteArray *bytes);
    static TextFormat::LineEnd dominantLineEnd(const QString &text);
    static QString toLineFeeds(const QString &text);
};

#endif // TEXTCODEC_H
