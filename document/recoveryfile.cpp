#include "document/recoveryfile.h"

#include "document/filewriter.h"
#include "document/textfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cerrno>
#include <signal.h>

namespace {
const QString Prefix = QStringLiteral("recovery-");
const QString Suffix = QStringLiteral(".json");
} // namespace

QString RecoveryFile::folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString RecoveryFile::ownPath()
{
    return folder() + QLatin1Char('/') + Prefix
        + QString::number(QCoreApplication::applicationPid()) + Suffix;
}

bool RecoveryFile::ownerIsRunning(const QString &file)
{
    const QString name = QFileInfo(file).completeBaseName();
    bool ok = false;
    const qint64 pid = name.mid(Prefix.size()).toLongLong(&ok);
    if (!ok || pid <= 0)
        return false;
    if (pid == QCoreApplication::applicationPid())
        return true;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

QStringList RecoveryFile::leftBehind()
{
    QStringList files;
    const QFileInfoList entries = QDir(folder()).entryInfoList(
        {Prefix + QLatin1Char('*') + Suffix}, QDir::Files, QDir::Time);
    for (const QFileInfo &entry : entries) {
        if (!ownerIsRunning(entry.filePath()))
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
    QJsonObject object;
    object.insert(QStringLiteral("text"), content.text);
    object.insert(QStringLiteral("path"), content.documentPath);
    object.insert(QStringLiteral("encoding"), int(content.format.encoding));
    object.insert(QStringLiteral("bom"), content.format.byteOrderMark);
    object.insert(QStringLiteral("lineEnd"), int(content.format.lineEnd));
    // Private: the text may be anything the user typed. An explicit mode
    // also keeps the writer thread away from the process-wide umask.
    return FileWriter::write(
        file, QJsonDocument(object).toJson(QJsonDocument::Compact), reason, 0600);
}

bool RecoveryFile::read(const QString &file, Content *content)
{
    QByteArray bytes;
    QString reason;
    if (!TextFile::readBytes(file, &bytes, &reason)) {
        qWarning() << "Could not read recovery file" << file << reason;
        return false;
    }
    const QJsonObject object = QJsonDocument::fromJson(bytes).object();
    if (!object.value(QStringLiteral("text")).isString()) {
        qWarning() << "Recovery file" << file << "holds no text";
        return false;
    }
    content->text = object.value(QStringLiteral("text")).toString();
    content->documentPath = object.value(QStringLiteral("path")).toString();
    const int encoding = object.value(QStringLiteral("encoding")).toInt();
    const int lineEnd = object.value(QStringLiteral("lineEnd")).toInt();
    if (encoding >= 0 && encoding <= int(TextFormat::Encoding::Windows1252))
        content->format.encoding = TextFormat::Encoding(encoding);
    content->format.byteOrderMark = object.value(QStringLiteral("bom")).toBool();
    if (lineEnd >= 0 && lineEnd <= int(TextFormat::LineEnd::CR))
        content->format.lineEnd = TextFormat::LineEnd(lineEnd);
    return true;
}

void RecoveryFile::remove(const QString &file)
{
    if (QFile::exists(file) && !QFile::remove(file))
        qWarning() << "Could not remove recovery file" << file;
}
