#include "document/picturefiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {
// A number added to a taken name; past it something is wrong with the folder.
constexpr int MaxNameTries = 1000;
} // namespace

bool PictureFiles::isPicture(const QString &path)
{
    static const QStringList extensions {QStringLiteral("png"), QStringLiteral("jpg"),
        QStringLiteral("jpeg"), QStringLiteral("gif"), QStringLiteral("svg"),
        QStringLiteral("webp")};
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

QString PictureFiles::linkTarget(const QString &documentPath, const QString &picture)
{
    const QString target = documentPath.isEmpty()
        ? QFileInfo(picture).absoluteFilePath()
        : QFileInfo(documentPath).absoluteDir().relativeFilePath(picture);
    // Spaces and parentheses would end the link; the preview reads the
    // escapes back as the file's own characters. Other letters stay readable.
    QString escaped;
    for (const QChar c : target) {
        if (c == QLatin1Char('%') || c == QLatin1Char(' ') || c == QLatin1Char('(')
            || c == QLatin1Char(')') || c == QLatin1Char('<') || c == QLatin1Char('>'))
            escaped += QLatin1Char('%') + QString::number(c.unicode(), 16).toUpper();
        else
            escaped += c;
    }
    return escaped;
}

QString PictureFiles::savePasted(
    const QImage &image, const QString &documentPath, const QDateTime &now, QString *error)
{
    const QString folder = QFileInfo(documentPath).absolutePath() + QStringLiteral("/images");
    if (!QDir().mkpath(folder)) {
        *error
            = QObject::tr("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder));
        return QString();
    }
    const QString stem
        = folder + QLatin1Char('/') + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 1; n <= MaxNameTries; ++n) {
        const QString path
            = n == 1 ? stem + QStringLiteral(".png") : stem + QStringLiteral("-%1.png").arg(n);
        QFile file(path);
        // NewOnly: a name taken meanwhile, even by another program, is never
        // written over.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (file.exists())
                continue;
            *error = file.errorString();
            return QString();
        }
        if (!image.save(&file, "PNG") || !file.flush()) {
            *error = file.errorString();
            file.remove();
            return QString();
        }
        return path;
    }
    *error
        = QObject::tr("No free name for the picture in %1.").arg(QDir::toNativeSeparators(folder));
    return QString();
}
