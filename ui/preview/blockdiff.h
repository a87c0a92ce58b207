#ifndef BLOCKDIFF_H
#define BLOCKDIFF_H

#include <QStringList>

// What changed between the blocks a page shows and the blocks it should
// show: the run [first, oldEnd) of the shown blocks that is replaced by the
// run [first, newEnd) of the new ones. The common head and tail stay.
class BlockDiff
{
public:
    BlockDiff(const QStringList &shown, const QStringList &next);

    // Nothing to do: the lists are equal.
    bool isEmpty() const { return m_first == m_oldEnd && m_first == m_newEnd; }
    // Something changed but no shown block is there to be replaced: only
    // a whole load shows it.
    bool needsWholeLoad() const { return !isEmpty() && m_first == m_oldEnd; }
    int first() const { return m_first; }
    int oldEnd() const { return m_oldEnd; }
    int newEnd() const { return m_newEnd; }

private:
    int m_first = 0;
    int m_oldEnd = 0;
    int m_newEnd = 0;
};

#endif // BLOCKDIFF_H
