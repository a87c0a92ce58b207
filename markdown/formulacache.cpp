/*
 * Builds a page by replacing each formula key with its HTML, taken from the kept set or else
 * fetched, then joining the pieces in one reserved string.
 */
#include "markdown/formulacache.h"

#include <QVector>

QString FormulaCache::join(const QStringList &parts, const Fetch &fetch, bool whole)
{
    QHash<QString, QString> used;
    QVector<QString> pieces;
    pieces.reserve(parts.size());
    qsizetype size = 0;
    for (int i = 0; i < parts.size(); ++i) {
        QString piece = parts.at(i);
        if (i % 2 == 1) {
            const auto found = kept.constFind(piece);
            const QString html = found != kept.constEnd() ? *found : fetch(piece);
            if (whole)
                used.insert(piece, html);
            else if (found == kept.constEnd())
                kept.insert(piece, html);
            piece = html;
        }
        size += piece.size();
        pieces.append(piece);
    }
    // Swapped only after the loop, since lookups until then need the formulas of the earlier
    // pages.
    if (whole)
        kept.swap(used);
    QString page;
    page.reserve(size);
    for (const QString &piece : qAsConst(pieces))
        page += piece;
    return page;
}
