#include "ui/preview/sourcemap.h"

#include <algorithm>

SourceMap::SourceMap(const QVector<int> &blockLines, int lineCount, const SourceLines &pieces)
    : blockLines(blockLines)
    , lines(std::max(lineCount, 1))
    , pieces(pieces)
{ }

// A line shared by several blocks belongs to the last one starting on it;
// the blank lines after a block belong to it.
SourceMap::Place SourceMap::placeOf(int line) const
{
    Place place;
    if (blockLines.isEmpty())
        return place;
    const auto after = std::upper_bound(blockLines.cbegin(), blockLines.cend(), line);
    place.block = std::max(int(after - blockLines.cbegin()) - 1, 0);
    const int start = blockLines.at(place.block);
    const int end = after == blockLines.cend() ? std::max(lines, start + 1) : *after;
    const double span = std::max(end - start, 1);
    place.top = std::clamp((line - start) / span, 0.0, 1.0);
    place.bottom = std::clamp((line - start + 1) / span, place.top, 1.0);
    return place;
}
