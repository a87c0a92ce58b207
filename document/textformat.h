#ifndef TEXTFORMAT_H
#define TEXTFORMAT_H

#include <QString>

// How a document's text is laid out as bytes in its file: the encoding, the
// byte-order mark and the line end. Saving with the format a file was read
// with gives the file back byte for byte.
struct TextFormat
{
    enum class Encoding
    {
        Utf8,
        Utf16LE,
        Utf16BE,
        // Windows-1252; its five undefined bytes stand for the C1 controls
        // of the same value, so every byte has a character and comes back.
        Windows1252
    };

    enum class LineEnd
    {
        LF,
        CRLF,
        CR
    };

    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    LineEnd lineEnd = LineEnd::LF;

    bool operator==(const TextFormat &other) const
    {
        return encoding == other.encoding && byteOrderMark == other.byteOrderMark
            && lineEnd == other.lineEnd;
    }
    bool operator!=(const TextFormat &other) const { return !(*this == other); }
};

#endif // TEXTFORMAT_H
