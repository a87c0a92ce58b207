#ifndef FILENAMECODEC_H
#define FILENAMECODEC_H

#include <QTextCodec>

// UTF-8 for the names the system gives files (and everything else Qt turns
// from and into the locale's bytes), where a byte that is not UTF-8 comes
// in as a lone surrogate and goes back out as the same byte: a file whose
// name is not valid UTF-8 opens and saves under that very name.
class FileNameCodec : public QTextCodec
{
public:
    // Becomes the codec for the locale where the locale's is UTF-8.
    static void install();

    QByteArray name() const override;
    int mibEnum() const override;

protected:
    QString convertToUnicode(const char *in, int length, ConverterState *state) const override;
    QByteArray convertFromUnicode(
        const QChar *in, int length, ConverterState *state) const override;

private:
    FileNameCodec() = default;
};

#endif // FILENAMECODEC_H
