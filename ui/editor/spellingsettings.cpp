/*
 * Reads and writes the spelling choices through a QSettings made anew for each call; a getter and
 * its setter meet only in the key they share.
 */
#include "ui/editor/spellingsettings.h"

#include <QSettings>

namespace {
QString enabledKey()
{
    return QStringLiteral("spelling/enabled");
}

QString languageKey()
{
    return QStringLiteral("spelling/language");
}
} // namespace

bool SpellingSettings::enabled()
{
    return QSettings().value(enabledKey(), true).toBool();
}

void SpellingSettings::setEnabled(bool enabled)
{
    QSettings().setValue(enabledKey(), enabled);
}

QString SpellingSettings::language()
{
    return QSettings().value(languageKey()).toString();
}

void SpellingSettings::setLanguage(const QString &language)
{
    QSettings().setValue(languageKey(), language);
}
