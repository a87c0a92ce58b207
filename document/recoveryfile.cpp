/*
 * Keeps unsaved text in files named after the process id and finds those whose process is gone. A
 * file is one line of compact JSON followed by the text in little-endian UTF-16. write() builds
 * both parts and hands them to FileWriter; read() goes through readHeader(), which checks the
 * header against the file's size before room is made for the text. leftBehind() sets files with
 * bad headers aside and asks ownerIsRunning() about the others, which compares process id and
 * start time.
 */
#include "document/recoveryfile.h"

#include "document/descriptor.h"
#include "document/filewriter.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Prefix = QStringLiteral("recovery-");
const QString Suffix = QStringLiteral(".recovery");
// Added after the whole name, so "recovery-4711.recovery.unreadable" no longer matches the pattern
// leftBehind() searches for.
const QString SetAsideSuffix = QStringLiteral(".unreadable");
const QByteArray Magic("nodrel-recovery");
// The line break that ends the header must lie within this many bytes.
constexpr int MaxHeaderBytes = 1 << 16;

// Never blocks, whatever the folder holds under the name.
class OpenFile
{
public:
    explicit OpenFile(const QString &path)
        : m_file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
        struct stat info;
        // Asks the open descriptor, not the path, so the file judged here is the one read later.
        if (m_file.get() >= 0 && ::fstat(m_file.get(), &info) == 0 && S_ISREG(info.st_mode))
            m_size = info.st_size;
    }

    // -1 when the file could not be opened or is no regular file.
    qint64 size() const { return m_size; }

    bool seek(qint64 offset) { return ::lseek(m_file.get(), off_t(offset), SEEK_SET) == offset; }

    // read() may deliver less than asked for, so this goes on until `length` bytes have come. An
    // interrupted call is repeated; an error or an early end of the file gives false.
    bool readFully(char *data, qint64 length)
    {
        while (length > 0) {
            const ssize_t got = ::read(m_file.get(), data, size_t(qMin<qint64>(length, 1 << 20)));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            data += got;
            length -= got;
        }
        return true;
    }

private:
    Descriptor m_file;
    qint64 m_size = -1;
};

// The header line and where the text starts; false when there is none.
bool readHeaderLine(OpenFile &file, QByteArray *line)
{
    // The size must not be negative here; readHeader() checks that first. An empty file has no
    // line break and gives false.
    QByteArray head(int(qMin<qint64>(file.size(), MaxHeaderBytes)), Qt::Uninitialized);
    if (!file.readFully(head.data(), head.size()))
        return false;
    const int end = head.indexOf('\n');
    if (end < 0)
        return false;
    *line = head.left(end);
    return true;
}

} // namespace

QString RecoveryFile::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString RecoveryFile::ownPath(int slot)
{
    // Process 4711 gets "recovery-4711.recovery" for slot 0 and "recovery-4711-2.recovery" for
    // slot 2. ownerIsRunning() reads the id back from this form.
    QString name = Prefix + QString::number(QCoreApplication::applicationPid());
    if (slot > 0)
        name += QLatin1Char('-') + QString::number(slot);
    return folder() + QLatin1Char('/') + name + Suffix;
}

// Field 22 of the process's stat line.
qint64 RecoveryFile::processStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces; the fields after it
    // do not.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields.at(19).toLongLong() : 0;
}

bool RecoveryFile::ownerIsRunning(const QString &file, const Content &header)
{
    const QString name = QFileInfo(file).completeBaseName();
    bool ok = false;
    // "recovery-<pid>" or, for a later document, "recovery-<pid>-<n>".
    const qint64 pid = name.mid(Prefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
    // A name without a usable id has no owner that could be running, so the file counts as left
    // behind.
    if (!ok || pid <= 0)
        return false;
    if (pid == QCoreApplication::applicationPid())
        return true;
    // Signal 0 is not delivered and only tests whether the process exists. EPERM means that it
    // does, under another user.
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    const qint64 start = processStart(pid);
    // Two known but different times mean that the id went to a later process and the file is left
    // over. If either time is unknown, the living id decides and the file counts as in use.
    return start == 0 || header.ownerStart == 0 || start == header.ownerStart;
}

QStringList RecoveryFile::leftBehind()
{
    QStringList files;
    // QDir::System also lists pipes and sockets under such a name, so that they are set aside too.
    const QFileInfoList entries = QDir(folder()).entryInfoList(
        {Prefix + QLatin1Char('*') + Suffix}, QDir::Files | QDir::System, QDir::Time);
    for (const QFileInfo &entry : entries) {
        Content header;
        QString reason;
        if (!readHeader(entry.filePath(), &header, &reason)) {
            setAside(entry.filePath(), reason);
            continue;
        }
        if (!ownerIsRunning(entry.filePath(), header))
            files << entry.filePath();
    }
    return files;
}

bool RecoveryFile::write(const QString &file, const Content &content, QString *reason)
{
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        *reason = QObject::tr("Can not create folder %1").arg(QFileInfo(file).absolutePath());
        return false;
    }
    QJsonObject header;
    header.insert(QString::fromLatin1(Magic), 1);
    header.insert(QStringLiteral("path"), content.documentPath);
    header.insert(QStringLiteral("encoding"), int(content.format.encoding));
    header.insert(QStringLiteral("bom"), content.format.byteOrderMark);
    header.insert(QStringLiteral("lineEnd"), int(content.format.lineEnd));
    header.insert(QStringLiteral("fileDigest"), QString::fromLatin1(content.fileDigest.toHex()));
    header.insert(QStringLiteral("kept"), QDateTime::currentMSecsSinceEpoch());
    header.insert(QStringLiteral("length"), content.text.size());
    // Stored as text because a JSON number is a double, which cannot hold every 64-bit integer
    // exactly.
    header.insert(QStringLiteral("started"),
        QString::number(content.ownerStart != 0
                ? content.ownerStart
                : processStart(QCoreApplication::applicationPid())));
    // The text as UTF-16 units, so that every character comes back,
    // including the stand-ins for bytes that are not UTF-8.
    QByteArray bytes = QJsonDocument(header).toJson(QJsonDocument::Compact) + '\n';
    const int start = bytes.size();
    bytes.resize(start + 2 * content.text.size());
    // The byte order is fixed, so the file does not depend on the machine. Each unit takes two
    // bytes: a text of length 3 adds 6.
    qToLittleEndian<quint16>(content.text.utf16(), content.text.size(), bytes.data() + start);
    // Private: the text may be anything the user typed. An explicit mode
    // also keeps the writer thread away from the process-wide umask.
    return FileWriter::write(file, bytes, reason, 0600);
}

bool RecoveryFile::readHeader(const QString &file, Content *content, QString *reason)
{
    OpenFile opened(file);
    QByteArray line;
    if (opened.size() < 0 || !readHeaderLine(opened, &line)) {
        *reason = QObject::tr("No recovery header");
        return false;
    }
    const QJsonObject header = QJsonDocument::fromJson(line).object();
    // A missing or non-numeric length becomes -1 and is refused below. Broken JSON gives an empty
    // object, which fails the same check.
    const qint64 length = qint64(header.value(QStringLiteral("length")).toDouble(-1));
    if (header.value(QString::fromLatin1(Magic)).toInt() != 1 || length < 0) {
        *reason = QObject::tr("No recovery header");
        return false;
    }
    // The limit in bytes allows 268435456 characters, which also keeps the conversion to int in
    // read() in range.
    if (2 * length > MaxTextBytes) {
        *reason = QObject::tr("Implausibly large");
        return false;
    }
    // The size must match exactly: a header line of 100 bytes and 3 characters of text need 107
    // bytes, the line break included.
    if (opened.size() != line.size() + 1 + 2 * length) {
        *reason = QObject::tr("Truncated or damaged");
        return false;
    }
    content->documentPath = header.value(QStringLiteral("path")).toString();
    const int encoding = header.value(QStringLiteral("encoding")).toInt();
    const int lineEnd = header.value(QStringLiteral("lineEnd")).toInt();
    // A number outside the enumeration is not cast; the format then keeps the value `content` came
    // with.
    if (encoding >= 0 && encoding <= int(TextFormat::Encoding::Windows1252))
        content->format.encoding = TextFormat::Encoding(encoding);
    content->format.byteOrderMark = header.value(QStringLiteral("bom")).toBool();
    if (lineEnd >= 0 && lineEnd <= int(TextFormat::LineEnd::CR))
        content->format.lineEnd = TextFormat::LineEnd(lineEnd);
    content->fileDigest
        = QByteArray::fromHex(header.value(QStringLiteral("fileDigest")).toString().toLatin1());
    content->kept
        = QDateTime::fromMSecsSinceEpoch(qint64(header.value(QStringLiteral("kept")).toDouble()));
    content->length = length;
    content->ownerStart = header.value(QStringLiteral("started")).toString().toLongLong();
    return true;
}

// When this fails after the header was accepted, `content` already has the header's fields but its
// text is unchanged.
bool RecoveryFile::read(const QString &file, Content *content, QString *reason)
{
    if (!readHeader(file, content, reason))
        return false;
    // The header matched the file's size: the text is its last bytes.
    OpenFile opened(file);
    const qint64 textBytes = 2 * content->length;
    QString text(int(content->length), Qt::Uninitialized);
    // The file is opened a second time and may have changed since the header was checked, hence
    // the new look at its size.
    if (opened.size() < textBytes || !opened.seek(opened.size() - textBytes)
        || !opened.readFully(reinterpret_cast<char *>(text.data()), textBytes)) {
        *reason = QObject::tr("Truncated or damaged");
        return false;
    }
    // Converted in place, from the file's byte order to the machine's.
    qFromLittleEndian<quint16>(text.utf16(), text.size(), text.data());
    content->text = text;
    return true;
}

void RecoveryFile::remove(const QString &file)
{
    // A file that is not there is no failure and is not logged.
    if (QFile::exists(file) && !QFile::remove(file))
        qWarning() << "Could not remove recovery file" << file;
}

void RecoveryFile::setAside(const QString &file, const QString &reason)
{
    const QString aside = file + SetAsideSuffix;
    // QFile::rename() does not replace an existing file, so an earlier one set aside under this
    // name has to go first.
    QFile::remove(aside);
    if (QFile::rename(file, aside))
        qWarning().noquote() << "Set aside recovery file" << file << "as" << aside << ":" << reason;
    else
        qWarning().noquote() << "Could not set aside recovery file" << file << ":" << reason;
}
