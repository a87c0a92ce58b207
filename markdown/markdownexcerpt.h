#ifndef MARKDOWNEXCERPT_H
#define MARKDOWNEXCERPT_H

#include <QString>

// The Markdown of the blocks that a part of a text touches, so that a part
// converts as it shows in the whole: a block is whole (a paragraph, a list,
// a table, a fenced code block with its blank lines), and the link
// definitions of the whole text come along, for reference links to resolve.
class MarkdownExcerpt
{
public:
    // The blocks the characters from `start` to `end` touch.
    static QString blocksAround(const QString &text, int start, int end);
};

#endif // MARKDOWNEXCERPT_H
