#include "document/textcodec.h"

#include <QtEndian>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF", 3);
const QByteArray Utf16LEBom("\xFF\xFE", 2);
const QByteArray Utf16BEBom("\xFE\xFF", 2);

// Windows-1252 at 0x80..0x9F; the five bytes the code page leaves undefined
// keep their own value.
const char16_t Windows1252High[32]
    = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QChar LineFeed(QLatin1Char('\n'));
const QChar CarriageReturn(QLatin1Char('\r'));

} // namespace

bool TextCodec::decode(const QByteArray &bytes, QString *text, TextFormat *format)
{
    QString decoded;
    TextFormat found;
    if (!decodeUnicode(bytes, &decoded, &found)) {
        // Not Unicode: a NUL here means data, not a Western code page.
        if (bytes.contains('\0'))
            return false;
        found.encoding = TextFormat::Encoding::Windows1252;
        found.byteOrderMark = false;
        decoded = decodeWindows1252(bytes);
    }
    found.lineEnd = dominantLineEnd(decoded);
    *text = toLineFeeds(decoded);
    *format = found;
    return true;
}

bool TextCodec::decodeUnicode(const QByteArray &bytes, QString *text, TextFormat *format)
{
    if (bytes.startsWith(Utf16LEBom) && decodeUtf16(bytes.mid(2), true, text)) {
        *format = {TextFormat::Encoding::Utf16LE, true, TextFormat::LineEnd::LF};
        return true;
    }
    if (bytes.startsWith(Utf16BEBom) && decodeUtf16(bytes.mid(2), false, text)) {
        *format = {TextFormat::Encoding::Utf16BE, true, TextFormat::LineEnd::LF};
        return true;
    }
    // UTF-16 without a mark has a NUL in every other byte of Latin text; no
    // 8-bit text holds one.
    if (bytes.contains('\0'))
        return false;
    const bool mark = bytes.startsWith(Utf8Bom);
    const char *data = bytes.constData() + (mark ? 3 : 0);
    const int size = bytes.size() - (mark ? 3 : 0);
    if (!mark && !mostlyUtf8(data, size))
        return false;
    *format = {TextFormat::Encoding::Utf8, mark, TextFormat::LineEnd::LF};
    *text = decodeUtf8KeepingBytes(data, size);
    return true;
}

// UTF-8 when the bytes of its multi-byte characters outnumber the bytes
// that are not UTF-8, bytes counted on both sides: a character cut short in
// a UTF-8 file leaves it UTF-8, while a Western file (where é is one byte)
// rarely forms even one UTF-8 sequence.
bool TextCodec::mostlyUtf8(const char *data, int size)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    int sequenceBytes = 0;
    int strayBytes = 0;
    int i = 0;
    while (i < size) {
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = utf8SequenceLength(bytes, i, size);
        if (length == 0) {
            ++strayBytes;
            ++i;
        } else {
            sequenceBytes += length;
            i += length;
        }
    }
    return strayBytes == 0 || sequenceBytes > strayBytes;
}

// The length of the UTF-8 sequence at `at`, 0 when it is none. Strict: no
// overlong forms, no surrogates, nothing above U+10FFFF, so that what is
// accepted encodes back to the very same bytes.
int TextCodec::utf8SequenceLength(const unsigned char *bytes, int at, int size)
{
    const unsigned char lead = bytes[at];
    if (lead < 0x80)
        return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > size)
        return 0;
    if (bytes[at + 1] < low || bytes[at + 1] > high)
        return 0;
    for (int k = 2; k < length; ++k) {
        if (bytes[at + k] < 0x80 || bytes[at + k] > 0xBF)
            return 0;
    }
    return length;
}

// Valid runs are decoded whole (with their length: a NUL is a character
// like any other); each stray byte becomes its lone surrogate.
QString TextCodec::decodeUtf8KeepingBytes(const char *data, int size)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    QString text;
    text.reserve(size);
    int runStart = 0;
    int i = 0;
    while (i < size) {
        const int length = utf8SequenceLength(bytes, i, size);
        if (length > 0) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(data + runStart, i - runStart);
        text += QChar(ushort(0xDC00 + bytes[i]));
        runStart = ++i;
    }
    text += QString::fromUtf8(data + runStart, size - runStart);
    return text;
}

QByteArray TextCodec::encodeUtf8KeepingBytes(const QString &text)
{
    QByteArray bytes;
    int runStart = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isKeptByte(c) || (i > 0 && text.at(i - 1).isHighSurrogate()))
            continue;
        bytes += text.midRef(runStart, i - runStart).toUtf8();
        bytes += char(c.unicode() - 0xDC00);
        runStart = i + 1;
    }
    if (runStart == 0)
        return text.toUtf8();
    bytes += text.midRef(runStart).toUtf8();
    return bytes;
}

int TextCodec::incompleteUtf8Tail(const char *data, int size)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(data);
    for (int back = 1; back <= 3 && back <= size; ++back) {
        const unsigned char c = bytes[size - back];
        if (c < 0x80)
            return 0;
        if (c < 0xC0)
            continue;
        // A lead byte: cut off when its sequence needs more than there is
        // and what there is fits it.
        const int needed = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        if (needed <= back)
            return 0;
        QByteArray completed(data + size - back, back);
        completed.append(QByteArray(needed - back, char(0x80)));
        // Any continuation that the lead byte allows: the range check of the
        // second byte is what may fail.
        for (const char second : {char(0x80), char(0x90), char(0xA0), char(0xBF)}) {
            if (back == 1)
                completed[1] = second;
            if (utf8SequenceLength(reinterpret_cast<const unsigned char *>(completed.constData()),
                    0, completed.size())
                == needed)
                return back;
            if (back > 1)
                break;
        }
        return 0;
    }
    return 0;
}

int TextCodec::keptByteCount(const QString &text)
{
    int count = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (isKeptByte(text.at(i)) && (i == 0 || !text.at(i - 1).isHighSurrogate()))
            ++count;
    }
    return count;
}

QString TextCodec::withReplacementMarks(const QString &text)
{
    if (keptByteCount(text) == 0)
        return text;
    QString shown = text;
    for (int i = 0; i < shown.size(); ++i) {
        if (isKeptByte(shown.at(i)) && (i == 0 || !shown.at(i - 1).isHighSurrogate()))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}

// Only whole, correctly paired UTF-16 counts; anything else is left to the
// other decoders.
bool TextCodec::decodeUtf16(const QByteArray &bytes, bool littleEndian, QString *text)
{
    if (bytes.size() % 2 != 0)
        return false;
    const int units = bytes.size() / 2;
    QString decoded(units, Qt::Uninitialized);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    for (int i = 0; i < units; ++i) {
        const ushort unit = littleEndian ? qFromLittleEndian<quint16>(data + 2 * i)
                                         : qFromBigEndian<quint16>(data + 2 * i);
        decoded[i] = QChar(unit);
    }
    for (int i = 0; i < units; ++i) {
        const QChar c = decoded.at(i);
        if (c.isHighSurrogate()) {
            if (i + 1 >= units || !decoded.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (c.isLowSurrogate()) {
            return false;
        }
    }
    *text = decoded;
    return true;
}

QString TextCodec::decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar byte = static_cast<uchar>(bytes.at(i));
        text[i] = byte >= 0x80 && byte <= 0x9F ? QChar(ushort(Windows1252High[byte - 0x80]))
                                               : QChar(ushort(byte));
    }
    return text;
}

bool TextCodec::encodeWindows1252(const QString &text, QByteArray *bytes)
{
    QByteArray encoded(text.size(), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        int byte = -1;
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            byte = c;
        } else {
            for (int k = 0; k < 32; ++k) {
                if (Windows1252High[k] == c)
                    byte = 0x80 + k;
            }
        }
        if (byte < 0)
            return false;
        encoded[i] = static_cast<char>(byte);
    }
    *bytes = encoded;
    return true;
}

bool TextCodec::encode(const QString &text, const TextFormat &format, QByteArray *bytes)
{
    QString lines = text;
    if (format.lineEnd == TextFormat::LineEnd::CRLF)
        lines.replace(LineFeed, QLatin1String("\r\n"));
    else if (format.lineEnd == TextFormat::LineEnd::CR)
        lines.replace(LineFeed, CarriageReturn);

    QByteArray encoded;
    switch (format.encoding) {
    case TextFormat::Encoding::Utf8:
        encoded = (format.byteOrderMark ? Utf8Bom : QByteArray()) + encodeUtf8KeepingBytes(lines);
        break;
    case TextFormat::Encoding::Utf16LE:
    case TextFormat::Encoding::Utf16BE: {
        const bool little = format.encoding == TextFormat::Encoding::Utf16LE;
        encoded = format.byteOrderMark ? (little ? Utf16LEBom : Utf16BEBom) : QByteArray();
        const int start = encoded.size();
        encoded.resize(start + 2 * lines.size());
        auto *out = reinterpret_cast<uchar *>(encoded.data() + start);
        for (int i = 0; i < lines.size(); ++i) {
            if (little)
                qToLittleEndian<quint16>(lines.at(i).unicode(), out + 2 * i);
            else
                qToBigEndian<quint16>(lines.at(i).unicode(), out + 2 * i);
        }
        break;
    }
    case TextFormat::Encoding::Windows1252:
        if (!encodeWindows1252(lines, &encoded)) {
            bytes->clear();
            return false;
        }
        break;
    }
    *bytes = encoded;
    return true;
}

bool TextCodec::canEncode(const QString &text, const TextFormat &format)
{
    if (format.encoding != TextFormat::Encoding::Windows1252)
        return true;
    QByteArray bytes;
    return encodeWindows1252(text, &bytes);
}

// The most frequent line end; at a tie the order LF, CRLF, CR decides.
// A text without any line end gets LF.
TextFormat::LineEnd TextCodec::dominantLineEnd(const QString &text)
{
    int lf = 0;
    int crlf = 0;
    int cr = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == LineFeed) {
            ++lf;
        } else if (text.at(i) == CarriageReturn) {
            if (i + 1 < text.size() && text.at(i + 1) == LineFeed) {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        }
    }
    if (lf >= crlf && lf >= cr)
        return TextFormat::LineEnd::LF;
    return crlf >= cr ? TextFormat::LineEnd::CRLF : TextFormat::LineEnd::CR;
}

// CRLF and a lone CR are both one line break.
QString TextCodec::toLineFeeds(const QString &text)
{
    if (!text.contains(CarriageReturn))
        return text;
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(CarriageReturn, LineFeed);
    return lines;
}
