#include "markdown/textchange.h"

#include <algorithm>
#include <cstring>

namespace {

// Compared a chunk at a time with memcmp, which runs many times faster than
// a loop over characters on a text of megabytes.
constexpr int Chunk = 2048;

int commonPrefix(const QChar *a, const QChar *b, int length)
{
    int at = 0;
    while (at + Chunk <= length && std::memcmp(a + at, b + at, Chunk * sizeof(QChar)) == 0)
        at += Chunk;
    while (at < length && a[at] == b[at])
        ++at;
    return at;
}

int commonSuffix(const QChar *aEnd, const QChar *bEnd, int length)
{
    int at = 0;
    while (at + Chunk <= length
        && std::memcmp(aEnd - at - Chunk, bEnd - at - Chunk, Chunk * sizeof(QChar)) == 0)
        at += Chunk;
    while (at < length && aEnd[-at - 1] == bEnd[-at - 1])
        ++at;
    return at;
}

} // namespace

TextChange::TextChange(const QString &before, const QString &after)
{
    const int shorter = int(std::min(before.size(), after.size()));
    shared = commonPrefix(before.constData(), after.constData(), shorter);
    sharedEnd = commonSuffix(
        before.constData() + before.size(), after.constData() + after.size(), shorter - shared);
}
