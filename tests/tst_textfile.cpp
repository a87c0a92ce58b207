// Reading and writing document files on real files in a temporary folder:
// the bytes come back exactly, what is no text file is refused without
// waiting, and a save keeps the file's links, mode and owner.
#include "document/filewriter.h"
#include "document/textcodec.h"
#include "document/textfile.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_METATYPE(TextFormat::Encoding)
Q_DECLARE_METATYPE(TextFormat::LineEnd)

class TestTextFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void roundTrips_data();
    void roundTrips();
    void everyWindows1252ByteComesBack();
    void textTheEncodingCannotHoldGoesToUtf8();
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

    std::unique_ptr<QTemporaryDir> dir;
};

void TestTextFile::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestTextFile::write(const QString &name, const QByteArray &bytes)
{
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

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
    const QString cafe = QStringLiteral("caf\u00e9 \u4e2d\u6587 \U0001F600\n# Title\n");

    QTest::newRow("UTF-8") << cafe.toUtf8() << cafe << E::Utf8 << false << L::LF << QByteArray();
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + cafe.toUtf8() << cafe << E::Utf8
                                    << true << L::LF << QByteArray();
    QTest::newRow("only a UTF-8 BOM")
        << QByteArray("\xEF\xBB\xBF") << QString() << E::Utf8 << true << L::LF << QByteArray();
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
    QTest::newRow("Windows-1252 quotes and euro")
        << QByteArray("\x93quoted\x94 \x80 5\r\n")
        << QStringLiteral("\u201cquoted\u201d \u20ac 5\n") << E::Windows1252 << false << L::CRLF
        << QByteArray();
    QTest::newRow("CRLF") << QByteArray("a\r\nb\r\n") << QStringLiteral("a\nb\n") << E::Utf8
                          << false << L::CRLF << QByteArray();
    QTest::newRow("lone CR, old Mac") << QByteArray("a\rb\r") << QStringLiteral("a\nb\n") << E::Utf8
                                      << false << L::CR << QByteArray();
    QTest::newRow("mixed: the most frequent wins")
        << QByteArray("a\r\nb\r\nc\nd\r") << QStringLiteral("a\nb\nc\nd\n") << E::Utf8 << false
        << L::CRLF << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("no final newline") << QByteArray("a\r\nb") << QStringLiteral("a\nb") << E::Utf8
                                      << false << L::CRLF << QByteArray();
    QTest::newRow("empty file") << QByteArray() << QString() << E::Utf8 << false << L::LF
                                << QByteArray();
    QTest::newRow("no-break space and line separator")
        << QStringLiteral("a\u00a0b\u2028c\n").toUtf8() << QStringLiteral("a\u00a0b\u2028c\n")
        << E::Utf8 << false << L::LF << QByteArray();
    QTest::newRow("invalid UTF-8 after a BOM is Windows-1252")
        << QByteArray("\xEF\xBB\xBF\xE9") << QStringLiteral("\u00ef\u00bb\u00bf\u00e9")
        << E::Windows1252 << false << L::LF << QByteArray();
    QTest::newRow("overlong UTF-8 is not UTF-8")
        << QByteArray("\xC0\xAF") << QStringLiteral("\u00c0\u00af") << E::Windows1252 << false
        << L::LF << QByteArray();
}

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

    const TextFormat used = format;
    QVERIFY2(
        TextFile::write(path(QStringLiteral("in.md")), read, &format, &reason), qPrintable(reason));
    QVERIFY(format == used);
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("in.md"))),
        writtenBack.isNull() ? bytes : writtenBack);
    QCOMPARE(entries(), QStringList {"in.md"});
}

void TestTextFile::everyWindows1252ByteComesBack()
{
    QByteArray bytes;
    for (int byte = 0x01; byte <= 0xFF; ++byte)
        bytes.append(char(byte));
    QString text;
    TextFormat format;
    QVERIFY(TextCodec::decode(bytes, &text, &format));
    QCOMPARE(format.encoding, TextFormat::Encoding::Windows1252);
    // The five bytes the code page leaves undefined are their C1 controls.
    for (const int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
        QVERIFY(text.contains(QChar(undefined)));
    QVERIFY(text.contains(QChar(0x20AC)));
    QByteArray back;
    QVERIFY(TextCodec::encode(text, format, &back));
    // Line ends are written in the file's form: CR, LF and CRLF in the input
    // are each one line break.
    QByteArray expected = bytes;
    expected.replace('\r', '\n');
    QCOMPARE(back, expected);
}

void TestTextFile::textTheEncodingCannotHoldGoesToUtf8()
{
    TextFormat format;
    format.encoding = TextFormat::Encoding::Windows1252;
    format.lineEnd = TextFormat::LineEnd::CRLF;
    QString reason;
    const QString text = QStringLiteral("caf\u00e9 \u4e2d\n");
    QVERIFY(TextFile::write(path(QStringLiteral("x.md")), text, &format, &reason));
    QCOMPARE(format.encoding, TextFormat::Encoding::Utf8);
    QCOMPARE(format.lineEnd, TextFormat::LineEnd::CRLF);
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("x.md"))),
        QStringLiteral("caf\u00e9 \u4e2d\r\n").toUtf8());
}

void TestTextFile::refusesWhatIsNoTextFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("named pipe, nobody writing") << "fifo"
                                                << "Not a regular file";
    QTest::newRow("folder") << "folder"
                            << "Not a regular file";
    QTest::newRow("device") << "device"
                            << "Not a regular file";
    QTest::newRow("binary data") << "binary"
                                 << "Not a text file";
    QTest::newRow("missing") << "missing"
                             << "No such file or directory";
}

void TestTextFile::refusesWhatIsNoTextFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QString file = path(QStringLiteral("x.md"));
    const QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\xFF", 21);
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0644), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(file));
    else if (kind == QLatin1String("device"))
        file = QStringLiteral("/dev/null");
    else if (kind == QLatin1String("binary"))
        write(QStringLiteral("x.md"), png);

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
    if (kind == QLatin1String("binary"))
        QCOMPARE(TestSupport::readBytes(file), png);
    if (kind == QLatin1String("fifo") || kind == QLatin1String("folder")) {
        QVERIFY(!TextFile::write(file, QStringLiteral("x"), &format, &why));
        QCOMPARE(why, QStringLiteral("Not a regular file"));
        struct stat info;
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
    QCOMPARE(::link(a.constData(), b.constData()), 0);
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
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_nlink, nlink_t(2));
    QCOMPARE(after.st_mode & 07777, mode_t(0640));
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("b.md"))), QByteArray("new text\n"));
    // Shorter content leaves no tail of the old.
    QVERIFY(FileWriter::write(path(QStringLiteral("b.md")), "n\n", &reason));
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("a.md"))), QByteArray("n\n"));
    QCOMPARE(entries(), (QStringList {"a.md", "b.md"}));

    // A file with one name is replaced, and keeps mode and owner as well.
    QCOMPARE(::unlink(b.constData()), 0);
    QVERIFY(FileWriter::write(path(QStringLiteral("a.md")), "replaced\n", &reason));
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
    QVERIFY(QFile::link(QStringLiteral("real/doc.md"), path(QStringLiteral("link.md"))));
    QString reason;
    QVERIFY2(
        FileWriter::write(path(QStringLiteral("link.md")), "new\n", &reason), qPrintable(reason));
    QVERIFY(QFileInfo(path(QStringLiteral("link.md"))).isSymLink());
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("real/doc.md"))), QByteArray("new\n"));
    QCOMPARE(QDir(path(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
        QStringList {"doc.md"});
}

void TestTextFile::newFilesFollowTheUmask()
{
    const mode_t old = ::umask(027);
    QString reason;
    const bool written = FileWriter::write(path(QStringLiteral("new.md")), "x", &reason);
    ::umask(old);
    QVERIFY2(written, qPrintable(reason));
    struct stat info;
    QCOMPARE(::stat(QFile::encodeName(path(QStringLiteral("new.md"))).constData(), &info), 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0640));
}

void TestTextFile::failuresSayWhy_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing folder") << "missing/doc.md"
                                    << "No such file or directory";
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
    QCOMPARE(entries(), QStringList {"plain.txt"});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("plain.txt"))), QByteArray("plain\n"));
}

QTEST_GUILESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
