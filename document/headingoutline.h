#ifndef HEADINGOUTLINE_H
#define HEADINGOUTLINE_H

#include <QString>
#include <QVector>

// The headings of a Markdown text with their levels and titles, in order:
// "#" headings and underlined ("===", "---") ones, none inside fenced code.
class HeadingOutline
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

    static QVector<Heading> headings(const QString &markdown);
    // A title as the reader sees it: without code marks, emphasis, link
    // targets, tags and escapes.
    static QString plainTitle(const QString &title);
};

#endif // HEADINGOUTLINE_H
