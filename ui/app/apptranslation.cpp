/*
 * Fills translators that the caller owns, the program's own first: the language found there then
 * selects Qt's texts.
 */
#include "ui/app/apptranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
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
    // For a UI language de-AT, lang_de_AT is tried before lang_de.
    return translator.load(
        QLocale(), QStringLiteral("lang"), QStringLiteral("_"), installedTranslations());
}

bool AppTranslation::loadQt(QTranslator &translator, const QTranslator &program)
{
    // Empty when nothing was loaded or the .qm names no language; the locale then decides.
    const QLocale language = program.language().isEmpty() ? QLocale() : QLocale(program.language());
    return translator.load(language, QStringLiteral("qt"), QStringLiteral("_"),
        QLibraryInfo::location(QLibraryInfo::TranslationsPath));
}
