#include "markdown/markdownoutline.h"

#include <QStringRef>

namespace {

int leadingSpaces(const QStringRef &line)
{
    int n = 0;
    while (n < line.size() && line.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

// The fence a line opens or closes: its character repeated at least three
// times; 0 when the line is no fence.
int fenceLength(const QStringRef &line, QChar *fenceChar)
{
    const int indent = leadingSpaces(line);
    if (indent > 3 || indent >= line.size())
        return 0;
    const QChar c = line.at(indent);
    if (c != QLatin1Char('`') && c != QLatin1Char('~'))
        return 0;
    int n = indent;
    while (n < line.size() && line.at(n) == c)
        ++n;
    *fenceChar = c;
    return n - indent >= 3 ? n - indent : 0;
}

bool isAtxHeading(const QStringRef &line)
{
    const int indent = leadingSpaces(line);
    return indent < 4 && indent < line.size() && line.at(indent) == QLatin1Char('#');
}

// A line of '=' or '-' only (trailing spaces allowed) under a paragraph line.
bool isSetextUnderline(const QStringRef &line)
{
    const QStringRef trimmed = line.trimmed();
    if (trimmed.isEmpty() || leadingSpaces(line) > 3)
        return false;
    const QChar c = trimmed.at(0);
    if (c != QLatin1Char('=') && c != QLatin1Char('-'))
        return false;
    for (const QChar other : trimmed) {
        if (other != c)
            return false;
    }
    return true;
}

bool isParagraphLine(const QStringRef &line)
{
    const QStringRef trimmed = line.trimmed();
    if (trimmed.isEmpty() || leadingSpaces(line) > 3)
        return false;
    const QChar c = trimmed.at(0);
    return c != QLatin1Char('>') && c != QLatin1Char('#') && c != QLatin1Char('-')
        && c != QLatin1Char('*') && c != QLatin1Char('+') && c != QLatin1Char('|')
        && c != QLatin1Char('<');
}

} // namespace

QVector<int> MarkdownOutline::headingLines(const QString &markdown)
{
    QVector<int> headings;
    const QVector<QStringRef> lines = markdown.splitRef(QLatin1Char('\n'));
    QChar fenceChar;
    int openFence = 0;
    bool previousIsParagraph = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QStringRef &line = lines.at(i);
        QChar c;
        const int fence = fenceLength(line, &c);
        if (openFence) {
            if (fence >= openFence && c == fenceChar)
                openFence = 0;
            continue;
        }
        if (fence) {
            openFence = fence;
            fenceChar = c;
            previousIsParagraph = false;
            continue;
        }
        if (isAtxHeading(line)) {
            headings.append(i);
            previousIsParagraph = false;
        } else if (previousIsParagraph && isSetextUnderline(line)) {
            headings.append(i - 1);
            previousIsParagraph = false;
        } else {
            previousIsParagraph = isParagraphLine(line);
        }
    }
    return headings;
}
