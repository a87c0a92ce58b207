// Reading and writing document files on real files in a temporary folder:
// the bytes come back exactly, what is no text file is refused without
// waiting, and a save keeps the file's links, mode and owner.
#include "document/filenamecodec.h"
#include "document/filewriter.h"
#include "document/textcodec.h"
#include "document/textfile.h"
#include "testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(TextFormat::Encoding)
Q_DECLARE_METATYPE(TextFormat::LineEnd)

namespace {

// The characters that stand for bytes that are not UTF-8.
QString kept(std::initializer_list<int> bytes)
{
    // A byte maps to 0xDC00 plus its value, so 0xFF becomes U+DCFF. That is a low surrogate
    // without its high half, which valid text does not contain, so such a mark cannot be mistaken
    // for a character and can be turned back into its byte.
    QString text;
    for (const int byte : bytes)
        text += QChar(0xDC00 + byte);
    return text;
}

} // namespace

// Tests of reading, encoding and saving, each on files in a fresh folder. The helpers write and
// list files without the code under test, so a fault there cannot hide itself.
class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and before each row of a table, so rows may
    // reuse a name such as x.md.
    void init();
    void roundTrips_data();
    void roundTrips();
    void everyWindows1252ByteComesBack();
    void textTheEncodingCannotHoldIsNotWritten();
    void keptBytesShowAsReplacementMarks();
    void longestNamesSave();
    void leftoversOfKilledSavesGo();
    void namesThatAreNotUtf8OpenAndSave();
    void streamsCutNoCharacter();
    void refusesWhatIsNoTextFile_data();
    void refusesWhatIsNoTextFile();
    void keepsHardLinksModeAndOwner();
    void savesThroughSymbolicLinks();
    void newFilesFollowTheUmask();
    void failuresSayWhy_data();
    void failuresSayWhy();

private:
    QString path(const QString &name) const { return dir->filePath(name); }
    void write(const QString &name, const QByteArray &bytes);
    QStringList entries() const;

    // Owns the folder of the running test. Its destructor deletes the folder with all it holds,
    // which happens when init puts in the next one and when the test object goes.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestTextFile::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

// Puts the exact bytes on disk; the file is closed when the function returns. A failing check here
// marks the test as failed but returns from this helper only, and the caller goes on.
void TestTextFile::write(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Hidden entries are listed so that a temporary file with a leading dot shows, and system entries
// so that a named pipe does. QDir sorts by name, so the result can be compared with a fixed list.
QStringList TestTextFile::entries() const
{
    return QDir(dir->path())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

void TestTextFile::roundTrips_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<TextFormat::Encoding>("encoding");
    QTest::addColumn<bool>("bom");
    QTest::addColumn<TextFormat::LineEnd>("lineEnd");
    // What writing the text back gives, where it is not `bytes`.
    QTest::addColumn<QByteArray>("writtenBack");

    using E = TextFormat::Encoding;
    using L = TextFormat::LineEnd;
    // Holds characters of one, two, three and four bytes in UTF-8, so each sequence length is
    // covered.
    const QString cafe = QStringLiteral("caf\u00e9 \u4e2d\u6587 \U0001F600\n# Title\n");

    QTest::newRow("UTF-8") << cafe.toUtf8() << cafe << E::Utf8 << false << L::LF << QByteArray();
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + cafe.toUtf8() << cafe << E::Utf8
                                    << true << L::LF << QByteArray();
    // The text is empty, but the mark is part of the format: saving must give the three bytes
    // back, not an empty file.
    QTest::newRow("only a UTF-8 BOM")
        << QByteArray("\xEF\xBB\xBF") << QString() << E::Utf8 << true << L::LF << QByteArray();
    // The length is given because the data holds NUL bytes. The literal is split after FE because
    // an "a" right behind it would be read as part of the hex escape. The last four bytes are the
    // units D83D and DE00, the surrogate pair of U+1F600.
    QTest::newRow("UTF-16 LE with BOM") << QByteArray("\xFF\xFE"
                                                      "a\0\r\0\n\0\x3D\xD8\x00\xDE",
        12) << QStringLiteral("a\n\U0001F600")
                                        << E::Utf16LE << true << L::CRLF << QByteArray();
    QTest::newRow("UTF-16 BE with BOM") << QByteArray("\xFE\xFF"
                                                      "\0a\0\n\x4E\x2D",
        8) << QStringLiteral("a\n\u4e2d")
                                        << E::Utf16BE << true << L::LF << QByteArray();
    QTest::newRow("Latin-1") << QByteArray("caf\xE9\n") << QStringLiteral("caf\u00e9\n")
                             << E::Windows1252 << false << L::LF << QByteArray();
    // In Latin-1 the bytes 93, 94 and 80 are control characters; as quotes and a euro sign they
    // exist in Windows-1252.
    QTest::newRow("Windows-1252 quotes and euro")
        << QByteArray("\x93quoted\x94 \x80 5\r\n")
        << QStringLiteral("\u201cquoted\u201d \u20ac 5\n") << E::Windows1252 << false << L::CRLF
        << QByteArray();
    QTest::newRow("CRLF") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n") << E::Utf8
                          << false << L::CRLF << QByteArray();
    QTest::newRow("lone CR, old Mac") << QByteArray("a\rb\r") << QStringLiteral("a\nb\n") << E::Utf8
                                      << false << L::CR << QByteArray();
    // Two CRLF stand against one LF and one CR, so CRLF is the file's form and all four line
    // breaks are written that way. This is the one row where the bytes written differ from those
    // read.
    QTest::newRow("mixed: the most frequent wins")
        << QByteArray("a\r\nb\r\nc\nd\r") << QStringLiteral("a\nb\nc\nd\n") << E::Utf8 << false
        << L::CRLF << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    // The last line has no break, and saving must not add one.
    QTest::newRow("no final newline") << QByteArray("a\r\nb") << QStringLiteral("a\nb") << E::Utf8
                                      << false << L::CRLF << QByteArray();
    // Nothing can be detected here, so the row fixes the defaults: UTF-8, no mark, LF.
    QTest::newRow("empty file") << QByteArray() << QString() << E::Utf8 << false << L::LF
                                << QByteArray();
    // Neither character may turn into a plain space or a line break on the way.
    QTest::newRow("no-break space and line separator")
        << QStringLiteral("a\u00a0b\u2028c\n").toUtf8() << QStringLiteral("a\u00a0b\u2028c\n")
        << E::Utf8 << false << L::LF << QByteArray();
    // The same byte E9 without the mark is read as Windows-1252 in the Latin-1 row. Here the mark
    // settles the encoding, and the byte is kept as U+DCE9.
    QTest::newRow("invalid UTF-8 after a BOM stays UTF-8, the byte kept")
        << QByteArray("\xEF\xBB\xBF\xE9") << QString(QChar(0xDCE9)) << E::Utf8 << true << L::LF
        << QByteArray();
    // Each run takes 40000 bytes, so the bad byte sits deep in the file, where a look at its
    // beginning alone would not meet it. It must not turn the 40000 good characters into
    // Windows-1252.
    const QString manyE(20000, QChar(0xE9));
    QTest::newRow("one bad byte among many \u00e9")
        << manyE.toUtf8() + "\xFF\n" + manyE.toUtf8()
        << manyE + QChar(0xDCFF) + QLatin1Char('\n') + manyE << E::Utf8 << false << L::LF
        << QByteArray();
    // Cut sequences, an encoded surrogate, a code point above U+10FFFF.
    const QString someE(10, QChar(0xE9));
    QTest::newRow("bad bytes between and inside sequences")
        << QByteArray("\xE2\x86 \xE2\x86\x92 \xED\xA0\x80 \xF4\x90\x80\x80 ") + someE.toUtf8()
        << kept({0xE2, 0x86}) + QStringLiteral(" \u2192 ") + kept({0xED, 0xA0, 0x80})
            + QLatin1Char(' ') + kept({0xF4, 0x90, 0x80, 0x80}) + QLatin1Char(' ') + someE
        << E::Utf8 << false << L::LF << QByteArray();
    // The middle character lacks its third byte. The two bytes it has are kept, and decoding picks
    // up again at E6 without losing the character that starts there.
    QTest::newRow("one cut character among two good ones")
        << QByteArray("\xE4\xB8\xAD\xE4\xB8\xE6\x96\x87\n")
        << QStringLiteral("\u4e2d") + kept({0xE4, 0xB8}) + QStringLiteral("\u6587\n") << E::Utf8
        << false << L::LF << QByteArray();
    // Valid UTF-8 that Qt's text documents use inside as frame and block marks, so it could easily
    // be dropped or changed in handling.
    QTest::newRow("U+FDD0, U+FDD1 and U+2029")
        << QStringLiteral("a\uFDD0b\uFDD1c\u2029d\n").toUtf8()
        << QStringLiteral("a\uFDD0b\uFDD1c\u2029d\n") << E::Utf8 << false << L::LF << QByteArray();
    // C0 AF would be "/" (2F) spread over two bytes, a form UTF-8 forbids. No other sequence
    // speaks for UTF-8, so both bytes are read as Windows-1252.
    QTest::newRow("overlong UTF-8 is not UTF-8")
        << QByteArray("\xC0\xAF") << QStringLiteral("\u00c0\u00af") << E::Windows1252 << false
        << L::LF << QByteArray();
}

// Reads the file, checks text and format, then saves the unchanged text over the same file and
// compares the bytes.
void TestTextFile::roundTrips()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(TextFormat::Encoding, encoding);
    QFETCH(bool, bom);
    QFETCH(TextFormat::LineEnd, lineEnd);
    QFETCH(QByteArray, writtenBack);

    write(QStringLiteral("in.md"), bytes);
    QString read;
    TextFormat format;
    QString reason;
    QVERIFY2(
        TextFile::read(path(QStringLiteral("in.md")), &read, &format, &reason), qPrintable(reason));
    QCOMPARE(read, text);
    QCOMPARE(format.encoding, encoding);
    QCOMPARE(format.byteOrderMark, bom);
    QCOMPARE(format.lineEnd, lineEnd);

    // write takes the format by pointer and could change it, so a copy is held to show that saving
    // left it alone.
    const TextFormat used = format;
    QVERIFY2(
        TextFile::write(path(QStringLiteral("in.md")), read, &format, &reason), qPrintable(reason));
    QVERIFY(format == used);
    // A null cell means the file must come back as it was; a row sets `writtenBack` just where the
    // two differ.
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("in.md"))),
        writtenBack.isNull() ? bytes : writtenBack);
    // No temporary file may stay behind after the save.
    QCOMPARE(entries(), QStringList {"in.md"});
}

void TestTextFile::everyWindows1252ByteComesBack()
{
    QByteArray bytes;
    // Starts at 1 because a NUL makes the data no text at all. The counter is an int, as an 8-bit
    // one would wrap at FF and not end the loop.
    for (int byte = 0x01; byte <= 0xFF; ++byte)
        bytes.append(char(byte));
    QString text;
    TextFormat format;
    QVERIFY(TextCodec::decode(bytes, &text, &format));
    QCOMPARE(format.encoding, TextFormat::Encoding::Windows1252);
    // The five bytes the code page leaves undefined are their C1 controls.
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QVERIFY(text.contains(QChar(undefined)));
    // Byte 80 is the euro sign, which tells Windows-1252 from Latin-1.
    QVERIFY(text.contains(QChar(0x20AC)));
    QByteArray back;
    QVERIFY(TextCodec::encode(text, format, &back));
    // Line ends are written in the file's form: CR, LF and CRLF in the input
    // are each one line break.
    QByteArray expected = bytes;
    // The input holds one lone LF (0A) and one lone CR (0D). The tie goes to LF, so the CR comes
    // back as LF and all other bytes are unchanged.
    expected.replace('\r', '\n');
    QCOMPARE(back, expected);
}

// The text is checked before the file is touched: a refused save leaves the old bytes, the format
// and the folder as they were.
void TestTextFile::textTheEncodingCannotHoldIsNotWritten()
{
    write(QStringLiteral("x.md"), "caf\xE9\r\n");
    TextFormat format;
    format.encoding = TextFormat::Encoding::Windows1252;
    format.lineEnd = TextFormat::LineEnd::CRLF;
    QString reason;
    const QString text = QStringLiteral("caf\u00e9 \u2192\n");
    QVERIFY(!TextCodec::canEncode(text, format));
    // The euro sign has a place in the code page and the arrow U+2192 has none, so being outside
    // Latin-1 is not enough to be refused.
    QVERIFY(TextCodec::canEncode(QStringLiteral("caf\u00e9 \u20ac\n"), format));
    QVERIFY(!TextFile::write(path(QStringLiteral("x.md")), text, &format, &reason));
    QCOMPARE(reason, QStringLiteral("The file's encoding cannot hold this text"));
    // The format must not be switched silently to an encoding that could hold the text.
    QCOMPARE(format.encoding, TextFormat::Encoding::Windows1252);
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("x.md"))), QByteArray("caf\xE9\r\n"));
    QCOMPARE(entries(), QStringList {"x.md"});
}

void TestTextFile::keptBytesShowAsReplacementMarks()
{
    // The emoji is stored as the pair D83D DE00. Its second half is a low surrogate as well, like
    // the kept bytes, but it belongs to a pair and must be neither counted nor replaced, even with
    // a kept 80 (U+DC80) right behind it.
    const QString text
        = QLatin1Char('a') + kept({0xFF}) + QStringLiteral("b\U0001F600") + kept({0x80});
    QCOMPARE(TextCodec::keptByteCount(text), 2);
    // One mark replaces one kept byte, so the text keeps its length and positions in it stay
    // valid.
    QCOMPARE(TextCodec::withReplacementMarks(text), QStringLiteral("a\uFFFDb\U0001F600\uFFFD"));
    QCOMPARE(TextCodec::keptByteCount(QStringLiteral("plain \U0001F600")), 0);
}

// The temporary file of a save fits beside a name of the longest length a
// folder entry may have.
void TestTextFile::longestNamesSave()
{
    // 252 + 3 is 255 bytes, the limit for a name on the usual Linux file systems. A temporary name
    // made by adding to the document's name would be too long to create.
    const QString name = QString(252, QLatin1Char('n')) + QStringLiteral(".md");
    write(name, "old\n");
    QString text;
    TextFormat format;
    QString reason;
    QVERIFY2(TextFile::read(path(name), &text, &format, &reason), qPrintable(reason));
    QVERIFY2(TextFile::write(path(name), text + QStringLiteral("new\n"), &format, &reason),
        qPrintable(reason));
    QCOMPARE(TestSupport::readBytes(path(name)), QByteArray("old\nnew\n"));
    QCOMPARE(entries(), QStringList {name});
}

// A save killed midway leaves its temporary file; the document's next save
// removes it, and leaves other files' alone.
void TestTextFile::leftoversOfKilledSavesGo()
{
    write(QStringLiteral("a.md"), "a\n");
    write(QStringLiteral("b.md"), "b\n");
    QString reason;
    QVERIFY(FileWriter::write(path(QStringLiteral("b.md")), "b2\n", &reason));
    // What a killed save of each leaves: a sibling named like the ones the
    // writer makes.
    const auto leftover = [this](const QString &document) {
        // The middle of the name is the first eight hex digits of the SHA-1 of the document's bare
        // name, without its folder. It has to match how FileWriter names its temporary files: if
        // that changes, this must follow, or the save below finds nothing to remove.
        const QString hash = QString::fromLatin1(
            QCryptographicHash::hash(document.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
        const QString name = QStringLiteral(".nodrel-%1-tAbCdEf").arg(hash);
        write(name, QByteArray(4096, 'x'));
        return name;
    };
    leftover(QStringLiteral("a.md"));
    const QString other = leftover(QStringLiteral("b.md"));
    // Two documents and two leftovers. It also shows that the finished save of b.md left nothing
    // of its own.
    QCOMPARE(entries().size(), 4);
    QVERIFY(FileWriter::write(path(QStringLiteral("a.md")), "a2\n", &reason));
    // The leftover of a.md is gone and that of b.md is still there, since its name carries another
    // hash. The leading dot sorts it first.
    QCOMPARE(entries(), (QStringList {other, "a.md", "b.md"}));
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("a.md"))), QByteArray("a2\n"));
}

// As the program starts: its file names keep their bytes.
void TestTextFile::namesThatAreNotUtf8OpenAndSave()
{
    // Installed here and again in streamsCutNoCharacter, so that either test can be run alone.
    FileNameCodec::install();
    // E9 before a space and a lone FF are not UTF-8, so this name cannot be decoded the plain way
    // without losing bytes.
    const QByteArray raw = QFile::encodeName(dir->path()) + "/caf\xE9 \xFF.md";
    // Created with the system call and raw bytes, so the name on disk does not depend on the
    // conversion being tested.
    const int fd = ::open(raw.constData(), O_CREAT | O_WRONLY, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "old\n", 4), ssize_t(4));
    ::close(fd);

    const QStringList names = QDir(dir->path()).entryList(QDir::Files);
    QCOMPARE(names.size(), 1);
    // The name Qt lists must turn back into exactly the bytes on disk; otherwise the file could be
    // seen in the folder but not opened.
    QCOMPARE(QFile::encodeName(path(names.first())), raw);
    QString text;
    TextFormat format;
    QString reason;
    QVERIFY2(TextFile::read(path(names.first()), &text, &format, &reason), qPrintable(reason));
    QVERIFY2(TextFile::write(path(names.first()), text + QStringLiteral("new\n"), &format, &reason),
        qPrintable(reason));
    // The save went to the same name and did not create a second file under a converted one.
    QCOMPARE(entries(), names);
    QCOMPARE(TestSupport::readBytes(path(names.first())), QByteArray("old\nnew\n"));
    // The program's arguments come the same way.
    QCOMPARE(QFile::encodeName(QString::fromLocal8Bit(raw)), raw);
}

// A stream decodes in pieces; a character cut between two stays whole.
void TestTextFile::streamsCutNoCharacter()
{
    FileNameCodec::install();
    // Twelve bytes: characters of one, two, three, four and one byte, then one that is not UTF-8.
    const QByteArray bytes = QStringLiteral("a\u00e9\u4e2d\U0001F600z").toUtf8() + "\xFF";
    // Both ends are included, so one of the two pieces is empty in the first and the last round.
    for (int cut = 0; cut <= bytes.size(); ++cut) {
        // The decoder carries unfinished bytes from one call to the next, so each cut needs a new
        // one. With the cut at 2 the first call gives "a" and holds C3 back until A9 arrives.
        QTextDecoder decoder(QTextCodec::codecForLocale());
        QString text = decoder.toUnicode(bytes.left(cut));
        text += decoder.toUnicode(bytes.mid(cut));
        // The final FF can start no sequence, so it must come out at once as U+DCFF and not wait
        // for more input.
        QCOMPARE(text, QStringLiteral("a\u00e9\u4e2d\U0001F600z") + kept({0xFF}));
    }
}

// `kind` tells the test what to put at the path, and `content` is used by the "binary" rows alone.
void TestTextFile::refusesWhatIsNoTextFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("content");

    const QByteArray none;
    QTest::newRow("named pipe, nobody writing") << "fifo"
                                                << "Not a regular file" << none;
    QTest::newRow("folder") << "folder"
                            << "Not a regular file" << none;
    // Reading /dev/null gives zero bytes, which would pass for an empty text file if the type were
    // not checked first.
    QTest::newRow("device") << "device"
                            << "Not a regular file" << none;
    QTest::newRow("binary data") << "binary"
                                 << "Not a text file"
                                 << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\xFF", 21);
    // Sixteen bytes, all valid UTF-8 with a character of two bytes among them, so the NUL alone is
    // the reason for refusal.
    const QByteArray nulInUtf8 = QByteArray("before\0after \xC3\xA9\n", 16);
    QTest::newRow("NUL in UTF-8") << "binary"
                                  << "Not a text file" << nulInUtf8;
    // A byte order mark settles the encoding but does not excuse a NUL.
    QTest::newRow("NUL in UTF-8 with BOM")
        << "binary"
        << "Not a text file" << QByteArray("\xEF\xBB\xBF") + nulInUtf8;
    QByteArray utf16;
    // Each ASCII character gets a NUL behind it, which is its little-endian form. The round trips
    // accept UTF-16 with a mark; without one it counts as data with NULs.
    for (const char c : QByteArray("# Title\n\nSome plain ASCII text in UTF-16.\n"))
        utf16.append(c).append('\0');
    QTest::newRow("UTF-16 LE without BOM") << "binary"
                                           << "Not a text file" << utf16;
    // Dropping the first byte shifts the pairs by one, so the NUL now comes before its character,
    // as in big-endian. The byte added at the end keeps the length even.
    QTest::newRow("UTF-16 BE without BOM") << "binary"
                                           << "Not a text file" << utf16.mid(1) + '\0';
    // Plain ASCII stands at the start and at offset 512, with NULs around it, so readable words at
    // the beginning must not be enough to pass.
    QByteArray archive(10240, '\0');
    archive.replace(0, 7, "tarsrc/");
    archive.replace(512, 12, "# One\ntext\n");
    QTest::newRow("ASCII and NUL (an archive)") << "binary"
                                                << "Not a text file" << archive;
    QTest::newRow("all NUL") << "binary"
                             << "Not a text file" << QByteArray(65536, '\0');
    // Nothing is created for this kind, and the reason is the system's own message.
    QTest::newRow("missing") << "missing"
                             << "No such file or directory" << none;
}

void TestTextFile::refusesWhatIsNoTextFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(QByteArray, content);

    QString file = path(QStringLiteral("x.md"));
    // Opening a pipe to read normally blocks until somebody opens it to write, and nobody does
    // here. The elapsed time checked below would show such a wait.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(file));
    else if (kind == QLatin1String("device"))
        file = QStringLiteral("/dev/null");
    else if (kind == QLatin1String("binary"))
        write(QStringLiteral("x.md"), content);

    QElapsedTimer took;
    took.start();
    QString text;
    TextFormat format;
    QString why;
    QVERIFY(!TextFile::read(file, &text, &format, &why));
    QCOMPARE(why, reason);
    // No wait for a writer that never comes.
    QVERIFY(took.elapsed() < 2000);

    // Nothing is ever written to them either.
    format = TextFormat();
    // A refused read must leave the file as it was.
    if (kind == QLatin1String("binary"))
        QCOMPARE(TestSupport::readBytes(file), content);
    // Saving is tried on the pipe and the folder alone: /dev/null lies outside the test's folder,
    // and a save to the missing name would create the file.
    if (kind == QLatin1String("fifo") || kind == QLatin1String("folder")) {
        QVERIFY(!TextFile::write(file, QStringLiteral("x"), &format, &why));
        QCOMPARE(why, QStringLiteral("Not a regular file"));
        struct stat info;
        // lstat looks at the entry itself. A save that renames a new file into place would have
        // left a regular file where the pipe was.
        QCOMPARE(::lstat(QFile::encodeName(file).constData(), &info), 0);
        QVERIFY(kind == QLatin1String("fifo") ? S_ISFIFO(info.st_mode) : S_ISDIR(info.st_mode));
        QCOMPARE(entries(), QStringList {"x.md"});
    }
}

void TestTextFile::keepsHardLinksModeAndOwner()
{
    write(QStringLiteral("a.md"), "old\n");
    const QByteArray a = QFile::encodeName(path(QStringLiteral("a.md")));
    const QByteArray b = QFile::encodeName(path(QStringLiteral("b.md")));
    // Gives one file two names, so a.md and b.md share their content, mode and owner.
    QCOMPARE(::link(a.constData(), b.constData()), 0);
    // Differs from 0644, which a new file gets under the common umask of 022, so a mode that was
    // not carried over would show.
    QCOMPARE(::chmod(a.constData(), 0640), 0);
    // Root may give a file away; a plain user keeps what the system allows.
    const bool root = ::geteuid() == 0;
    if (root)
        QCOMPARE(::chown(a.constData(), 1234, 4321), 0);
    struct stat before;
    QCOMPARE(::stat(a.constData(), &before), 0);

    QString reason;
    QVERIFY2(
        FileWriter::write(path(QStringLiteral("a.md")), "new text\n", &reason), qPrintable(reason));

    struct stat after;
    QCOMPARE(::stat(a.constData(), &after), 0);
    // With two names the file has to be written in place. Renaming a new file to a.md would give
    // it another inode and leave b.md with the old text.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_nlink, nlink_t(2));
    // The mask drops the file type and keeps the permission bits with set-id and sticky.
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("b.md"))), QByteArray("new text\n"));
    // Shorter content leaves no tail of the old.
    QVERIFY(FileWriter::write(path(QStringLiteral("b.md")), "n\n", &reason));
    // Saved under one name and read under the other. "new text" with its line break is nine bytes
    // and the new content two, so without cutting the file seven old bytes would follow.
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("a.md"))), QByteArray("n\n"));
    QCOMPARE(entries(), (QStringList {"a.md", "b.md"}));

    // A file with one name is replaced, and keeps mode and owner as well.
    QCOMPARE(::unlink(b.constData()), 0);
    QVERIFY(FileWriter::write(path(QStringLiteral("a.md")), "replaced\n", &reason));
    // The inode is not compared this time, as a replaced file may have a new one. Mode and owner
    // then have to be copied over, which is what the next lines check.
    QCOMPARE(::stat(a.constData(), &after), 0);
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(entries(), QStringList {"a.md"});
}

void TestTextFile::savesThroughSymbolicLinks()
{
    QVERIFY(QDir().mkpath(path(QStringLiteral("real"))));
    write(QStringLiteral("real/doc.md"), "old\n");
    // The target is relative and counts from the folder of the link, not from the program's
    // working directory.
    QVERIFY(QFile::link(QStringLiteral("real/doc.md"), path(QStringLiteral("link.md"))));
    QString reason;
    QVERIFY2(
        FileWriter::write(path(QStringLiteral("link.md")), "new\n", &reason), qPrintable(reason));
    // Replacing the link itself would leave a regular file here and the old text in real/doc.md.
    QVERIFY(QFileInfo(path(QStringLiteral("link.md"))).isSymLink());
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("real/doc.md"))), QByteArray("new\n"));
    // The hidden files are listed in the target's folder too, where a temporary file of the save
    // could have stayed.
    QCOMPARE(QDir(path(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
        QStringList {"doc.md"});
}

void TestTextFile::newFilesFollowTheUmask()
{
    // The umask belongs to the whole process. It is put back before the result is checked, because
    // a failing QVERIFY returns at once and would leave it set for the tests that follow.
    const mode_t old = ::umask(027);
    QString reason;
    const bool written = FileWriter::write(path(QStringLiteral("new.md")), "x", &reason);
    ::umask(old);
    QVERIFY2(written, qPrintable(reason));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path(QStringLiteral("new.md"))).constData(), &info), 0);
    // 0666 without the bits of 027 is 0640.
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void TestTextFile::failuresSayWhy_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder") << "missing/doc.md"
                                    << "No such file or directory";
    // plain.txt is written by the test itself, so the path fails on a part that exists but is no
    // folder, and the reason must differ from that of a missing one.
    QTest::newRow("a file used as a folder") << "plain.txt/doc.md"
                                             << "Not a directory";
}

void TestTextFile::failuresSayWhy()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);

    write(QStringLiteral("plain.txt"), "plain\n");
    QString why;
    QVERIFY(!FileWriter::write(path(target), "x", &why));
    QCOMPARE(why, reason);
    // A failed save neither creates the missing folder nor leaves a temporary file.
    QCOMPARE(entries(), QStringList {"plain.txt"});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("plain.txt"))), QByteArray("plain\n"));
}

// Runs on a QCoreApplication, as nothing here needs a display.
QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
