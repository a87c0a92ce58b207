#include "ui/dialogs/filenotice.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

QString FileNotice::text(Action action, const QString &path, const QString &reason)
{
    const QString name = QFileInfo(path).fileName();
    return action == Action::Open ? QObject::tr("Cannot open %1: %2").arg(name, reason)
                                  : QObject::tr("Cannot save %1: %2").arg(name, reason);
}

// Qt's box rather than the question box: it wraps a long path and reason.
void FileNotice::show(Action action, const QString &path, const QString &reason)
{
    qWarning().noquote() << "File" << path << "failed:" << reason;
    QMessageBox box(QMessageBox::Critical, QObject::tr("Note"), text(action, path, reason),
        QMessageBox::Ok, nullptr);
    box.setDefaultButton(QMessageBox::NoButton);
    box.setInformativeText(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    box.exec();
}
