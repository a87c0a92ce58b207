#ifndef HTMLBLOCKS_H
#define HTMLBLOCKS_H

#include <QString>
#include <QStringList>

// Splits an HTML fragment into its top-level elements, but only where that
// is safe: every block must parse on its own exactly as it parses inside the
// whole page, so that replacing one block in a live page gives the page a
// whole load would give. Raw HTML that the browser would restructure
// (unclosed or misnested tags, a block inside a paragraph, text straight
// inside a table, comments or text between blocks) makes the fragment
// unsplittable.
class HtmlBlocks
{
public:
    // True and the blocks, without the whitespace between them, when the
    // fragment splits safely; false otherwise.
    static bool split(const QString &html, QStringList *blocks);
};

#endif // HTMLBLOCKS_H
