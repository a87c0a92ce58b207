#ifndef MARKDOWNOUTLINE_H
#define MARKDOWNOUTLINE_H

#include <QString>
#include <QVector>

// Where the top-level headings of a Markdown text are, by line number
// (from 0). Fenced and indented code, block quotes and lists hold none. The
// preview uses them to tie places in the source to places in the page.
class MarkdownOutline
{
public:
    static QVector<int> headingLines(const QString &markdown);
};

#endif // MARKDOWNOUTLINE_H
