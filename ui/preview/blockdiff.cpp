#include "ui/preview/blockdiff.h"

#include <algorithm>

BlockDiff::BlockDiff(const QStringList &shown, const QStringList &next)
{
    const int limit = std::min(shown.size(), next.size());
    while (m_first < limit && shown.at(m_first) == next.at(m_first))
        ++m_first;
    int tail = 0;
    while (tail < limit - m_first
        && shown.at(shown.size() - 1 - tail) == next.at(next.size() - 1 - tail))
        ++tail;
    m_oldEnd = shown.size() - tail;
    m_newEnd = next.size() - tail;
    // A pure insertion also re-sets a neighbouring block, so that there is
    // always an element to replace.
    if (m_first == m_oldEnd && m_newEnd > m_first) {
        if (m_first > 0) {
            --m_first;
        } else if (m_oldEnd < shown.size()) {
            ++m_oldEnd;
            ++m_newEnd;
        }
    }
}
