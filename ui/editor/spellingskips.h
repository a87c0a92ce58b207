#ifndef SPELLINGSKIPS_H
#define SPELLINGSKIPS_H

#include <QString>
#include <QVector>

// The parts of a line of Markdown that are no prose to spell-check although
// the colours take them for text: link and picture targets, reference
// definitions, autolinks, #anchors, HTML tags with their attributes, maths
// between $ and $$, and words that look like addresses, paths or file
// names.
class SpellingSkips
{
public:
    // Sets `prose` to false over every such part of `line`; `prose` holds
    // one entry per character of `line`.
    static void clear(const QString &line, QVector<bool> *prose);
    // Whether the word at [start, end) belongs to a run without spaces that
    // looks like an address, a path or a file name ("www.a.org", "a@b.c",
    // "./GOVERNANCE.md", "pic.png").
    static bool inAddressOrFileName(const QString &line, int start, int end);
};

#endif // SPELLINGSKIPS_H
