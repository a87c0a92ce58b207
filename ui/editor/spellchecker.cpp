#include "ui/editor/spellchecker.h"

#include "settings/appsettings.h"
#include "ui/editor/stderrsieve.h"

#include <QLocale>

SpellChecker::SpellChecker(QObject *parent)
    : QObject(parent)
    , enabled(AppSettings::spellingEnabled())
{ }

// Loading the plug-ins and a dictionary would hold up the start of the
// program; it waits until a word is checked or the languages are asked for.
Sonnet::Speller &SpellChecker::speller() const
{
    if (!loaded) {
        // Every plug-in is loaded, also Hebrew's, which without its
        // dictionary complains on standard error of what nobody asked for.
        StderrSieve::run([this]() { loaded = std::make_unique<Sonnet::Speller>(); },
            {QByteArrayLiteral("Hspell: can't open"),
                QByteArrayLiteral("HSpellDict::HSpellDict: Init failed")});
        const QString language = startLanguage(*loaded);
        if (!language.isEmpty())
            loaded->setLanguage(language);
    }
    return *loaded;
}

// The language chosen last time, else the locale's, else English, else any
// dictionary there is.
QString SpellChecker::startLanguage(const Sonnet::Speller &speller)
{
    const QStringList available = speller.availableLanguages();
    const QString locale = QLocale::system().name();
    for (const QString &candidate : {AppSettings::spellingLanguage(), locale,
             locale.section('_', 0, 0), QStringLiteral("en_US"), QStringLiteral("en")}) {
        if (!candidate.isEmpty() && available.contains(candidate))
            return candidate;
    }
    return available.value(0);
}

QString SpellChecker::language() const
{
    return speller().language();
}

QMap<QString, QString> SpellChecker::languages() const
{
    return speller().availableDictionaries();
}

bool SpellChecker::isMisspelled(const QString &word) const
{
    if (!enabled || !speller().isValid())
        return false;
    auto known = answers.constFind(word);
    if (known != answers.constEnd())
        return !known.value();
    const bool correct = speller().isCorrect(word);
    answers.insert(word, correct);
    return !correct;
}

QStringList SpellChecker::suggestions(const QString &word) const
{
    return speller().suggest(word);
}

void SpellChecker::addToDictionary(const QString &word)
{
    speller().addToPersonal(word);
    forgetAnswers();
}

void SpellChecker::ignore(const QString &word)
{
    speller().addToSession(word);
    forgetAnswers();
}

void SpellChecker::setEnabled(bool enabled)
{
    AppSettings::saveSpellingEnabled(enabled);
    if (enabled == this->enabled)
        return;
    this->enabled = enabled;
    emit changedSignal();
}

void SpellChecker::setLanguage(const QString &language)
{
    if (language.isEmpty() || language == speller().language())
        return;
    speller().setLanguage(language);
    AppSettings::saveSpellingLanguage(speller().language());
    forgetAnswers();
}

void SpellChecker::forgetAnswers()
{
    answers.clear();
    emit changedSignal();
}
