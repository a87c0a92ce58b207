#ifndef MARKDOWNOUTLINE_H
#define MARKDOWNOUTLINE_H

#include <QString>
#include <QVector>

// The headings of a Markdown text: "#" headings and underlined ("===",
// "---") ones, at the top level only (fenced and indented code, block
// quotes and lists hold none). The preview ties places in the source to
// places in the page by their lines; the outline lists them with their
// levels and titles.
class MarkdownOutline
{
public:
    struct Heading
    {
        // The heading's line, from 0: for an underlined heading the line of
        // its text.
        int line = 0;
        int level = 1;
        QString title;

        bool operator==(const Heading &other) const
        {
            return line == other.line && level == other.level && title == other.title;
        }
    };

    // The lines the headings start on, from 0, in order.
    static QVector<int> headingLines(const QString &markdown);
    // The headings with their levels and titles, in order.
    static QVector<Heading> headings(const QString &markdown);
    // A title as the reader sees it: without code marks, emphasis, link
    // targets, tags and escapes.
    static QString plainTitle(const QString &title);
};

#endif // MARKDOWNOUTLINE_H
