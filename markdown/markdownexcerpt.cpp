/*
 * Cuts the lines around a selection out of a text, widened to the nearest blank lines. The text is
 * split into lines that know their offset and whether a fence holds them, and binary search maps
 * the selection's ends to line indexes. The range then shrinks past blank ends and grows until a
 * parting line or the text's edge stops it. Link definitions outside the range come last.
 */
#include "markdown/markdownexcerpt.h"

#include <QRegularExpression>
#include <QStringList>
#include <QVector>
#include <algorithm>

namespace {

struct Line
{
    int start;
    QString text;
    // A blank line outside a fence: where blocks part.
    bool parts;
    // True for the opening and closing fence lines too.
    bool inFence;
};

QVector<Line> readLines(const QString &text)
{
    static const QRegularExpression fence(QStringLiteral("^ {0,3}(`{3,}|~{3,})"));
    QVector<Line> lines;
    QChar fenceChar;
    int at = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch mark = fence.match(line);
        // Inside a fence only its own character counts, so "~~~" within a "```" block is content.
        const bool fenceLine
            = mark.hasMatch() && (fenceChar.isNull() || mark.captured(1).at(0) == fenceChar);
        const bool inFence = !fenceChar.isNull() || fenceLine;
        lines.append({at, line, !inFence && line.trimmed().isEmpty(), inFence});
        if (fenceLine)
            fenceChar = fenceChar.isNull() ? mark.captured(1).at(0) : QChar();
        at += line.size() + 1;
    }
    return lines;
}

int lineAt(const QVector<Line> &lines, int position)
{
    // With lines starting at 0, 3 and 4, position 2 finds the line at 3 and steps back to the
    // first.
    const auto after = std::upper_bound(lines.begin(), lines.end(), position,
        [](int at, const Line &line) { return at < line.start; });
    return int(after - lines.begin()) - 1;
}

} // namespace

QString MarkdownExcerpt::blocksAround(const QString &text, int start, int end)
{
    const QVector<Line> lines = readLines(text);
    int first = lineAt(lines, std::max(0, start));
    // A selection that ends at the start of a line does not take that line.
    int last = lineAt(lines, std::max(start, end > start ? end - 1 : end));
    // Blank lines at either end part nothing.
    while (first < last && lines.at(first).parts)
        ++first;
    while (last > first && lines.at(last).parts)
        --last;
    // A selection of blank lines alone is not widened: its line parts, so neither loop runs.
    while (first > 0 && !lines.at(first).parts && !lines.at(first - 1).parts)
        --first;
    while (last + 1 < lines.size() && !lines.at(last).parts && !lines.at(last + 1).parts)
        ++last;

    QStringList excerpt;
    for (int i = first; i <= last; ++i)
        excerpt << lines.at(i).text;
    static const QRegularExpression definition(QStringLiteral("^ {0,3}\\[[^\\]]+\\]:\\s*\\S"));
    for (int i = 0; i < lines.size(); ++i) {
        // The empty line put before a definition keeps it from being read as more of a paragraph
        // above.
        if ((i < first || i > last) && !lines.at(i).inFence
            && definition.match(lines.at(i).text).hasMatch())
            excerpt << QString() << lines.at(i).text;
    }
    return excerpt.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
