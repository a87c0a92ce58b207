#ifndef HTMLBLOCKS_H
#define HTMLBLOCKS_H

#include <QString>
#include <QStringList>
#include <QVector>

// An HTML fragment cut into pieces that each parse alone exactly as they
// parse inside the whole page, so that replacing one piece in a live page
// gives the page a whole load would give.
//
// The cuts follow the browser's own tree building: a piece ends wherever
// every element the browser opened is closed again and no inline formatting
// is left to carry over. Most pieces are one element; raw HTML that leaves
// an element open (a <div> before Markdown, closed by a later </div>) makes
// one larger piece of everything up to where it closes. Comments and
// whitespace between pieces show nothing and are left out. Markup whose
// tree building is not modelled here (forms, foreign content, text or tags
// moved out of a table, misnested inline tags that the browser rebuilds)
// makes the fragment unsplittable; the page is then loaded whole.
class TreeModel;

class HtmlBlocks
{
public:
    // With `largest`, a block of more characters is cut again at `cuts`
    // (offsets into `html`, in order), where the pieces of the conversion
    // begin, when each piece splits alone.
    static HtmlBlocks split(const QString &html, const QVector<int> &cuts = {}, int largest = 0);
    // The blocks of `html`, which is the HTML `old` was split from with
    // its characters from `from` to `oldTo` replaced by those from `from`
    // to `newTo`: only the blocks around the change are split again. The
    // same blocks as split() gives.
    static HtmlBlocks splice(const HtmlBlocks &old, const QString &html, int from, int oldTo,
        int newTo, const QVector<int> &cuts = {}, int largest = 0);

    // Nothing split: a page to be loaded whole.
    HtmlBlocks() = default;

    bool isSplittable() const { return m_failure.isEmpty(); }
    // Why the fragment does not split; empty when it does.
    QString failure() const { return m_failure; }
    // The pieces, empty when unsplittable.
    const QStringList &blocks() const { return m_blocks; }
    // For each piece, the tag names of the top-level elements it gives the
    // page, in lower case: what the page can be checked against.
    const QVector<QStringList> &elements() const { return m_elements; }
    // For each piece, where it starts in the HTML.
    const QVector<int> &offsets() const { return m_offsets; }

private:
    // How a block begins: after a top-level element that lays out as a
    // block or inline, or cut out of a larger block.
    enum Start : char
    {
        Block,
        Inline,
        Cut
    };

    void appendModel(const QString &html, int from, int to, const TreeModel &model,
        const QVector<int> &cuts, int largest);
    bool appendCut(const QString &html, int start, int end, const QVector<int> &cuts);

    QStringList m_blocks;
    QVector<QStringList> m_elements;
    QVector<int> m_offsets;
    QVector<Start> m_inlineBefore;
    QString m_failure = QStringLiteral("not split");
};

#endif // HTMLBLOCKS_H
