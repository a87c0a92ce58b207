/*
 * Turns the line numbers that MarkdownOutline::headingLines() reports into headings with a level
 * and a title, and reduces a title's Markdown to plain text. headings() splits the text at '\n'
 * and reads each reported line: those that start with '#' go through atxHeading(), the others take
 * their level from the line below. Titles keep their inline marks there; plainTitle() removes them
 * in a separate call.
 */
#include "document/headingoutline.h"

#include "markdown/markdownoutline.h"

#include <QRegularExpression>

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
    // For "C#" `end` stops behind the 'C', no space stands there, and the '#' stays. A rest of
    // nothing but hashes gives 0 and an empty title.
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
        // Needs headingLines() to count lines from 0 and by '\n', as the split above does.
        const QStringRef trimmed = text.at(line).trimmed();
        Heading heading;
        // A paragraph line never starts with '#': the rest are underlined.
        if (trimmed.startsWith(QLatin1Char('#'))) {
            heading = atxHeading(trimmed);
        } else {
            // value() gives an empty reference past the last line, which makes the level 1, where
            // at() would be out of range.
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
QString HeadingOutline::plainTitle(const QString &title)
{
    static const QRegularExpression link(
        QStringLiteral("!?\\[([^\\]]*)\\](\\([^)]*\\)|\\[[^\\]]*\\])"));
    static const QRegularExpression code(QStringLiteral("(`+)(.+?)\\1"));
    static const QRegularExpression tag(QStringLiteral("</?[A-Za-z][^>]*>"));
    static const QRegularExpression strong(
        QStringLiteral("(?<!\\\\)(\\*\\*|__|~~)(?=\\S)(.+?)(?<=[^\\s\\\\])\\1"));
    // Word characters next to the marks rule a match out, so "snake_case_name" keeps its
    // underscores.
    static const QRegularExpression emphasis(
        QStringLiteral("(?<![\\w*\\\\])([*_])(?=\\S)(.+?)(?<=[^\\s\\\\])\\1(?![\\w*])"));
    static const QRegularExpression escape(QStringLiteral("\\\\([\\\\`*_{}\\[\\]()#+\\-.!<>~|])"));
    // The order matters: emphasis run first would turn "**a**" into "*a*", and escapes go last
    // because their backslashes shield marks from the two patterns before.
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
        // Only the text between two spans is stripped; the span's content, group 2, is added
        // untouched.
        plain += outsideCode(linked.mid(done, span.capturedStart() - done)) + span.captured(2);
        done = span.capturedEnd();
    }
    plain += outsideCode(linked.mid(done));
    return plain.simplified();
}
