/*
 * Searches a text for one pattern, forwards, backwards or as a whole. setPattern() comes first: it
 * builds the expression the other methods share, and while the pattern is empty or invalid they
 * find nothing. Empty matches, such as those of "x*" between other letters, are passed over
 * everywhere. findNext() and findPrevious() start again from the other end when their first search
 * fails, and mark such a match as wrapped.
 */
#include "document/textsearch.h"

namespace {

// How far back a backward search first looks; it widens until it finds.
constexpr int BackwardWindow = 64 * 1024;

TextSearch::Match toMatch(const QRegularExpressionMatch &match)
{
    TextSearch::Match found;
    found.start = match.capturedStart();
    found.length = match.capturedLength();
    return found;
}

} // namespace

bool TextSearch::setPattern(const QString &text, Options options)
{
    pattern = text;
    QString source = options.regularExpression ? text : QRegularExpression::escape(text);
    // The group keeps alternatives together: "a|b" becomes "\b(?:a|b)\b", while "\ba|b\b" would
    // check only one side of each word.
    if (options.wholeWords)
        source = QStringLiteral("\\b(?:%1)\\b").arg(source);
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    // "^" and "$" stand for line starts and ends, as a writer expects.
    flags |= QRegularExpression::MultilineOption;
    expression = QRegularExpression(source, flags);
    valid = expression.isValid();
    error = valid ? QString() : expression.errorString();
    if (valid)
        expression.optimize();
    return valid;
}

TextSearch::Match TextSearch::firstFrom(const QString &text, int from) const
{
    if (!valid || pattern.isEmpty() || from > text.size())
        return {};
    // The search starts at an offset into the whole text, so "\b" and lookbehind still see the
    // character before `from`.
    QRegularExpressionMatchIterator it = expression.globalMatch(text, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() > 0)
            return toMatch(match);
    }
    return {};
}

TextSearch::Match TextSearch::lastBefore(const QString &text, int before) const
{
    if (!valid || pattern.isEmpty())
        return {};
    before = qMin(before, text.size());
    // With `before` at 1000000 the search starts at 934464, then 737856, then 0, where it ends
    // with or without a match. The window is 64 bits wide because growing fourfold can take it
    // past the range of int.
    for (qint64 window = BackwardWindow;; window *= 4) {
        const int from = int(qMax<qint64>(0, before - window));
        Match last;
        for (const Match &match : findIn(text, from, before))
            last = match;
        if (last.isValid() || from == 0)
            return last;
    }
}

TextSearch::Match TextSearch::findNext(const QString &text, int from) const
{
    Match match = firstFrom(text, qBound(0, from, text.size()));
    // From 0 the whole text has been searched already, so a second pass would find nothing new.
    if (match.isValid() || from <= 0)
        return match;
    match = firstFrom(text, 0);
    match.wrapped = match.isValid();
    return match;
}

TextSearch::Match TextSearch::findPrevious(const QString &text, int before) const
{
    Match match = lastBefore(text, qBound(0, before, text.size()));
    if (match.isValid())
        return match;
    match = lastBefore(text, text.size());
    match.wrapped = match.isValid();
    return match;
}

TextSearch::Match TextSearch::matchAt(const QString &text, int start) const
{
    if (!valid || pattern.isEmpty() || start < 0 || start > text.size())
        return {};
    // Anchored: the match has to begin exactly at `start`, not somewhere after it.
    const QRegularExpressionMatch match = expression.match(
        text, start, QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    if (!match.hasMatch() || match.capturedLength() == 0)
        return {};
    return toMatch(match);
}

QVector<TextSearch::Match> TextSearch::findAll(
    const QString &text, const std::atomic_bool *cancel) const
{
    QVector<Match> matches;
    if (!valid || pattern.isEmpty())
        return matches;
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        // Looked at once per match. A cancelled search returns an empty list rather than a partial
        // one, so only the flag tells it from a search without matches.
        if (cancel && cancel->load(std::memory_order_relaxed))
            return {};
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() > 0)
            matches.append(toMatch(match));
    }
    return matches;
}

QVector<TextSearch::Match> TextSearch::findIn(const QString &text, int from, int to) const
{
    QVector<Match> matches;
    if (!valid || pattern.isEmpty() || from > text.size())
        return matches;
    QRegularExpressionMatchIterator it = expression.globalMatch(text, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Where a match starts decides: one that begins before `to` counts even when it runs past
        // it.
        if (match.capturedStart() >= to)
            break;
        if (match.capturedLength() > 0)
            matches.append(toMatch(match));
    }
    return matches;
}
