#ifndef FORMULACACHE_H
#define FORMULACACHE_H

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

// The typeset formulas a page with math is joined from, by their keys. A
// page with a formula in every paragraph is many times marked's HTML; joined
// here it costs copies, and each formula crosses from the engine once. It
// keeps the formulas of the last whole page and those of the stretches since.
class FormulaCache
{
public:
    // A formula's HTML from the engine, for a key not kept.
    using Fetch = std::function<QString(const QString &key)>;

    // `parts` alternate HTML and formula keys: HTML, key, HTML, ..., HTML.
    // A whole page lets go of the formulas it does not hold.
    QString join(const QStringList &parts, const Fetch &fetch, bool whole);

private:
    QHash<QString, QString> kept;
};

#endif // FORMULACACHE_H
