/*
 * Composes the texts of the two recovery questions from a kept file's header; it shows nothing
 * itself.
 */
#include "ui/dialogs/recoveryquestion.h"

#include <QFileInfo>
#include <QLocale>
#include <QObject>

// The question box is narrow and does not wrap: short lines, and a long
// name shortened in its middle.
QString RecoveryQuestion::documentName(const RecoveryFile::Content &header)
{
    const QString name = QFileInfo(header.documentPath).fileName();
    const int most = 32;
    if (name.size() <= most)
        return name;
    // A name of 40 characters becomes its first 15, the ellipsis and its last 16, which is 32
    // again; the end is kept because the extension is there.
    return name.left(most / 2 - 1) + QChar(0x2026) + name.right(most / 2);
}

QString RecoveryQuestion::keptWhen(const RecoveryFile::Content &header)
{
    return header.kept.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString RecoveryQuestion::restoreText(const RecoveryFile::Content &header)
{
    // An empty path marks text that never had a file. The name is filled in before the pieces are
    // joined, so a "%2" in it is not taken for a placeholder.
    const QString document = header.documentPath.isEmpty()
        ? QObject::tr("Document: none, never saved")
        : QObject::tr("Document: %1").arg(documentName(header));
    return QObject::tr("Restore the unsaved text?") + QLatin1Char('\n') + document
        + QLatin1Char('\n')
        + QObject::tr("Kept %1, %2 characters").arg(keptWhen(header)).arg(header.length);
}

QString RecoveryQuestion::changedFileText(const RecoveryFile::Content &header)
{
    return QObject::tr("%1 changed after").arg(documentName(header)) + QLatin1Char('\n')
        + QObject::tr("the text kept %1.").arg(keptWhen(header)) + QLatin1Char('\n')
        + QObject::tr("Restore the kept text anyway?");
}
