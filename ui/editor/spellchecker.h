#ifndef SPELLCHECKER_H
#define SPELLCHECKER_H

#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <Sonnet/Speller>
#include <memory>

// The editor's spelling: which words are misspelled in the chosen language,
// what to write instead, and the words the user accepts. Whether it checks
// at all and the language are remembered between runs.
class SpellChecker : public QObject
{
    Q_OBJECT

public:
    explicit SpellChecker(QObject *parent = nullptr);

    bool isEnabled() const { return enabled; }
    // The dictionary's code, e.g. "en_US"; empty when no dictionary is
    // installed.
    QString language() const;
    // The installed dictionaries: their names shown to the user, mapped to
    // their codes.
    QMap<QString, QString> languages() const;

    bool isMisspelled(const QString &word) const;
    QStringList suggestions(const QString &word) const;
    // Accepted from now on, also in later runs.
    void addToDictionary(const QString &word);
    // Accepted until the program ends.
    void ignore(const QString &word);

    void setEnabled(bool enabled);
    void setLanguage(const QString &language);

signals:
    // What counts as misspelled changed: words shown need checking again.
    void changedSignal();

private:
    Sonnet::Speller &speller() const;
    static QString startLanguage(const Sonnet::Speller &speller);
    void forgetAnswers();

    // Loaded on first use: the plug-ins and a dictionary take a moment.
    mutable std::unique_ptr<Sonnet::Speller> loaded;
    bool enabled;
    // The speller's answers so far; a view full of text asks about the same
    // words again and again.
    mutable QHash<QString, bool> answers;
};

#endif // SPELLCHECKER_H
