#ifndef SOURCELINES_H
#define SOURCELINES_H

#include <QVector>
#include <utility>

// Where the pieces of a conversion's HTML came from: for each top-level
// piece marked wrote (a paragraph, a list, a table, a block of raw HTML),
// its offset in the HTML and the line of the Markdown it starts on. Both
// rise from piece to piece.
class SourceLines
{
public:
    SourceLines() = default;
    // Pairs of HTML offset and source line, in order.
    explicit SourceLines(const QVector<int> &pairs);
    SourceLines(QVector<int> offsets, QVector<int> lines)
        : offsets(std::move(offsets))
        , lines(std::move(lines))
    { }

    int size() const { return offsets.size(); }
    const QVector<int> &pieceOffsets() const { return offsets; }
    const QVector<int> &pieceLines() const { return lines; }

    // The line of the piece that holds HTML offset `offset`.
    int lineAt(int offset) const;
    // The offset of the piece that holds source line `line`: the last one
    // starting on or above it.
    int offsetAt(int line) const;

private:
    QVector<int> offsets;
    QVector<int> lines;
};

#endif // SOURCELINES_H
