#include "document/headingoutline.h"

#include "markdown/markdownoutline.h"

namespace {

constexpr int MaxLevel = 6;

// "## Title ##" gives level 2 and "Title".
HeadingOutline::Heading atxHeading(const QStringRef &line)
{
    HeadingOutline::Heading heading;
    QStringRef rest = line.trimmed();
    int hashes = 0;
    while (hashes < rest.size() && rest.at(hashes) == QLatin1Char('#'))
        ++hashes;
    heading.level = qMin(hashes, MaxLevel);
    rest = rest.mid(heading.level).trimmed();
    // A closing run of '#' goes when a space stands before it.
    int end = rest.size();
    while (end > 0 && rest.at(end - 1) == QLatin1Char('#'))
        --end;
    if (end == 0 || rest.at(end - 1) == QLatin1Char(' '))
        rest = rest.left(end).trimmed();
    heading.title = rest.toString();
    return heading;
}

} // namespace

QVector<HeadingOutline::Heading> HeadingOutline::headings(const QString &markdown)
{
    QVector<Heading> result;
    const QVector<int> lines = MarkdownOutline::headingLines(markdown);
    if (lines.isEmpty())
        return result;
    const QVector<QStringRef> text = markdown.splitRef(QLatin1Char('\n'));
    for (const int line : lines) {
        const QStringRef trimmed = text.at(line).trimmed();
        Heading heading;
        // A paragraph line never starts with '#': the rest are underlined.
        if (trimmed.startsWith(QLatin1Char('#'))) {
            heading = atxHeading(trimmed);
        } else {
            const QStringRef underline = text.value(line + 1).trimmed();
            heading.level = underline.startsWith(QLatin1Char('-')) ? 2 : 1;
            heading.title = trimmed.toString();
        }
        heading.line = line;
        result.append(heading);
    }
    return result;
}
