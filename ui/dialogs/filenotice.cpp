/*
 * Words a failed open or save, logs it and shows it in an ErrorBox.
 */
#include "ui/dialogs/filenotice.h"

#include "ui/dialogs/errorbox.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

QString FileNotice::text(Action action, const QString &path, const QString &reason)
{
    // The sentence names the file alone; show() passes the full path as details.
    const QString name = QFileInfo(path).fileName();
    return action == Action::Open ? QObject::tr("Cannot open %1: %2").arg(name, reason)
                                  : QObject::tr("Cannot save %1: %2").arg(name, reason);
}

void FileNotice::show(Action action, const QString &path, const QString &reason)
{
    // Logged first, since the box blocks until it is closed.
    qWarning().noquote() << "File" << path << "failed:" << reason;
    ErrorBox::show(
        text(action, path, reason), QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}
