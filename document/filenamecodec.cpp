#include "document/filenamecodec.h"

#include "document/textcodec.h"

void FileNameCodec::install()
{
    const QTextCodec *locale = QTextCodec::codecForLocale();
    if (!locale || locale->mibEnum() != 106)
        return;
    // Qt keeps every codec created until the program ends, and owns it.
    QTextCodec::setCodecForLocale(new FileNameCodec);
}

QByteArray FileNameCodec::name() const
{
    return QByteArrayLiteral("UTF-8-keeping-bytes");
}

int FileNameCodec::mibEnum() const
{
    // Private use: not an IANA number.
    return -1060;
}

// Text read in pieces (a stream) may cut a character between two pieces:
// the bytes of a sequence that is not complete yet wait in the state.
QString FileNameCodec::convertToUnicode(const char *in, int length, ConverterState *state) const
{
    QByteArray bytes;
    if (state && state->remainingChars > 0) {
        for (int i = 0; i < state->remainingChars; ++i)
            bytes.append(char(state->state_data[i]));
        state->remainingChars = 0;
    }
    bytes.append(in, length);
    if (state) {
        const int waiting = TextCodec::incompleteUtf8Tail(bytes.constData(), bytes.size());
        for (int i = 0; i < waiting; ++i)
            state->state_data[i] = uchar(bytes.at(bytes.size() - waiting + i));
        state->remainingChars = waiting;
        bytes.chop(waiting);
    }
    return TextCodec::decodeUtf8KeepingBytes(bytes.constData(), bytes.size());
}

QByteArray FileNameCodec::convertFromUnicode(
    const QChar *in, int length, ConverterState *state) const
{
    Q_UNUSED(state)
    return TextCodec::encodeUtf8KeepingBytes(QString::fromRawData(in, length));
}
