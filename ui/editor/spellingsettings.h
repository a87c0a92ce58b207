#ifndef SPELLINGSETTINGS_H
#define SPELLINGSETTINGS_H

#include <QString>

// What the user chose about spell checking, kept between runs in the
// application's settings.
class SpellingSettings
{
public:
    // On unless the user switched it off.
    static bool enabled();
    static void setEnabled(bool enabled);
    // The dictionary's language code ("en_US"); empty until one is chosen.
    static QString language();
    static void setLanguage(const QString &language);
};

#endif // SPELLINGSETTINGS_H
