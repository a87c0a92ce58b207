#ifndef SOURCEMAP_H
#define SOURCEMAP_H

#include "markdown/sourcelines.h"

#include <QVector>

// Ties the lines of the Markdown to the blocks of the page and to offsets
// in the converted HTML, from where each block starts in the source. Made
// by the conversion, so it holds however the blocks look: headings inside
// raw HTML, long tables and fences, collapsed sections.
class SourceMap
{
public:
    // Where a source line lies among the blocks: in block `block`, from
    // `top` to `bottom` of the way through it (0 to 1).
    struct Place
    {
        int block = 0;
        double top = 0.0;
        double bottom = 1.0;
    };

    SourceMap() = default;
    // `blockLines`: the line each block starts on, rising; `lineCount`: the
    // document's lines; `pieces`: where the HTML's pieces start.
    SourceMap(const QVector<int> &blockLines, int lineCount, const SourceLines &pieces = {});

    bool isEmpty() const { return blockLines.isEmpty(); }
    int blockCount() const { return blockLines.size(); }

    Place placeOf(int line) const;
    // The HTML offset of the piece that holds `line`.
    int htmlOffset(int line) const { return pieces.offsetAt(line); }

private:
    QVector<int> blockLines;
    int lines = 1;
    SourceLines pieces;
};

#endif // SOURCEMAP_H
