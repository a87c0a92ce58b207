#include "ui/app/apptranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace {

// An installed program keeps its data in <prefix>/share/nodrel beside
// <prefix>/bin.
QString installedTranslations()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../share/nodrel/translations");
}

} // namespace

bool AppTranslation::load(QTranslator &translator)
{
    if (translator.load(QStringLiteral("lang_zh_CN.qm")))
        return true;
    return translator.load(
        QLocale(), QStringLiteral("lang"), QStringLiteral("_"), installedTranslations());
}
