/*
 * Finds headings in one pass over the lines, carrying two pieces of state: the open fence, and
 * whether the line before can be paragraph text. Levels and titles come from a second step, which
 * splits the text the same way so that the line numbers of the first still fit, and reads the
 * heading's line or the underline below it. Titles keep their Markdown marks there; stripping them
 * is a separate step that works on a single title with regular expressions.
 */
#include "markdown/markdownoutline.h"

#include <QRegularExpression>
#include <QStringRef>

namespace {

constexpr int MaxLevel = 6;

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
    // Four spaces make indented code, and an indent as long as the line means there is nothing
    // after it.
    if (indent > 3 || indent >= line.size())
        return 0;
    const QChar c = line.at(indent);
    if (c != QLatin1Char('`') && c != QLatin1Char('~'))
        return 0;
    int n = indent;
    while (n < line.size() && line.at(n) == c)
        ++n;
    *fenceChar = c;
    // The character counts only when the result is not 0: a run of one or two has set it as well.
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

// Judges by indent and first character alone: quotes, "#" headings, list items, table rows and
// HTML are not taken as the text of an underlined heading.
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

// "## Title ##" gives level 2 and "Title".
MarkdownOutline::Heading atxHeading(const QStringRef &line)
{
    MarkdownOutline::Heading heading;
    QStringRef rest = line.trimmed();
    int hashes = 0;
    while (hashes < rest.size() && rest.at(hashes) == QLatin1Char('#'))
        ++hashes;
    heading.level = qMin(hashes, MaxLevel);
    rest = rest.mid(heading.level).trimmed();
    // A closing run of '#' goes when a space stands before it.
    int end = rest.size();
    // For "Title ##" this stops after the space, so the run goes; for "C#" it stops after the "C",
    // so the "#" stays. When only "#" is left, end reaches 0 and the title is empty.
    while (end > 0 && rest.at(end - 1) == QLatin1Char('#'))
        --end;
    if (end == 0 || rest.at(end - 1) == QLatin1Char(' '))
        rest = rest.left(end).trimmed();
    heading.title = rest.toString();
    return heading;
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
            // A fence of four closes only on four or more of the same character, so a run of three
            // inside it is content.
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
            // The heading is the text line above. The index cannot fall below 0, as the flag
            // starts out false and needs an earlier line to set it.
            headings.append(i - 1);
            // Left set, a second underline directly below would make a heading of the first one.
            previousIsParagraph = false;
        } else {
            previousIsParagraph = isParagraphLine(line);
        }
    }
    return headings;
}

QVector<MarkdownOutline::Heading> MarkdownOutline::headings(const QString &markdown)
{
    QVector<Heading> result;
    const QVector<int> lines = headingLines(markdown);
    if (lines.isEmpty())
        return result;
    const QVector<QStringRef> text = markdown.splitRef(QLatin1Char('\n'));
    for (const int line : lines) {
        // These references point into the caller's text, so a title is copied out before it is
        // returned.
        const QStringRef trimmed = text.at(line).trimmed();
        Heading heading;
        // A paragraph line never starts with '#': the rest are underlined.
        if (trimmed.startsWith(QLatin1Char('#'))) {
            heading = atxHeading(trimmed);
        } else {
            // headingLines() took this line because an underline follows it, so the next line
            // exists and its first character tells the level.
            const QStringRef underline = text.value(line + 1).trimmed();
            heading.level = underline.startsWith(QLatin1Char('-')) ? 2 : 1;
            heading.title = trimmed.toString();
        }
        heading.line = line;
        result.append(heading);
    }
    return result;
}

// A code span's content stays as written; marks outside it go.
QString MarkdownOutline::plainTitle(const QString &title)
{
    // Images match too and leave their alternative text: "![logo](x.png)" becomes "logo".
    static const QRegularExpression link(
        QStringLiteral("!?\\[([^\\]]*)\\](\\([^)]*\\)|\\[[^\\]]*\\])"));
    // The closing run repeats the opening one, so "``a`b``" is one span holding "a`b".
    static const QRegularExpression code(QStringLiteral("(`+)(.+?)\\1"));
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z][^>]*>"));
    static const QRegularExpression strong(
        QStringLiteral("(?<!\\\\)(\\*\\*|__|~~)(?=\\S)(.+?)(?<=[^\\s\\\\])\\1"));
    // An underscore after a word character opens nothing, so "snake_case_name" stays whole.
    static const QRegularExpression emphasis(
        QStringLiteral("(?<![\\w*\\\\])([*_])(?=\\S)(.+?)(?<=[^\\s\\\\])\\1(?![\\w*])"));
    static const QRegularExpression escape(QStringLiteral("\\\\([\\\\`*_{}\\[\\]()#+\\-.!<>~|])"));
    // The order matters. Emphasis run before strong would turn "**a**" into "*a*" and leave it
    // there. Escapes go last because their backslashes shield a mark from the patterns before:
    // "\*a\*" passes them untouched and ends as "*a*".
    const auto outsideCode = [](QString part) {
        part.replace(tag, QString());
        part.replace(strong, QStringLiteral("\\2"));
        part.replace(emphasis, QStringLiteral("\\2"));
        part.replace(escape, QStringLiteral("\\1"));
        return part;
    };
    QString linked = title;
    linked.replace(link, QStringLiteral("\\1"));
    QString plain;
    int done = 0;
    QRegularExpressionMatchIterator it = code.globalMatch(linked);
    while (it.hasNext()) {
        const QRegularExpressionMatch span = it.next();
        // The text since the last span is stripped, the span's content is added as it is: "**Use**
        // `a*b*`" gives "Use " and then "a*b*".
        plain += outsideCode(linked.mid(done, span.capturedStart() - done)) + span.captured(2);
        done = span.capturedEnd();
    }
    plain += outsideCode(linked.mid(done));
    return plain.simplified();
}
