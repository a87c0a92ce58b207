#include "ui/dialogs/filenotice.h"

#include <QDebug>
#include <QDir>
#include <QMessageBox>

void FileNotice::show(const QString &path, const QString &reason)
{
    qWarning().noquote() << "File" << path << "failed:" << reason;
    QMessageBox box(QMessageBox::Critical, QObject::tr("Note"), QObject::tr("Can not create file"),
        QMessageBox::Ok, nullptr);
    box.setDefaultButton(QMessageBox::NoButton);
    box.setInformativeText(QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason);
    box.exec();
}
