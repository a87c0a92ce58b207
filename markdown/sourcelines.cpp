/*
 * Looks up both ways between two parallel vectors by binary search, taking the last entry at or
 * before the wanted value.
 */
#include "markdown/sourcelines.h"

#include <algorithm>

SourceLines::SourceLines(const QVector<int> &pairs)
{
    offsets.reserve(pairs.size() / 2);
    lines.reserve(pairs.size() / 2);
    for (int i = 0; i + 1 < pairs.size(); i += 2) {
        offsets.append(pairs.at(i));
        lines.append(pairs.at(i + 1));
    }
}

int SourceLines::lineAt(int offset) const
{
    // With pieces at 10 and 40, offset 39 gives the first piece's line and offset 5 gives 0.
    const auto after = std::upper_bound(offsets.cbegin(), offsets.cend(), offset);
    return after == offsets.cbegin() ? 0 : lines.at(int(after - offsets.cbegin()) - 1);
}

int SourceLines::offsetAt(int line) const
{
    const auto after = std::upper_bound(lines.cbegin(), lines.cend(), line);
    return after == lines.cbegin() ? 0 : offsets.at(int(after - lines.cbegin()) - 1);
}
