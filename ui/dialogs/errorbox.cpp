/*
 * Blocks in exec() until the user closes the box, which has no parent window.
 */
#include "ui/dialogs/errorbox.h"

#include <QMessageBox>

void ErrorBox::show(const QString &text, const QString &details)
{
    QMessageBox box(QMessageBox::Critical, QObject::tr("Note"), text, QMessageBox::Ok, nullptr);
    box.setDefaultButton(QMessageBox::NoButton);
    box.setInformativeText(details);
    box.exec();
}
