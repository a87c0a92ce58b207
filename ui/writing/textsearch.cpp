/*
 * Searches a text with one compiled regular expression and works out what replaces a match.
 * setPattern() comes first and stores all the state; the searches are const and take the text anew
 * on each call. Those near a position look at a span around it and do not rely on a match too near
 * the span's cut end: findNear() drops it, the others turn to the whole text. findNext() and
 * findPrevious() add clamping and wrapping to firstFrom() and lastBefore().
 */
#include "ui/writing/textsearch.h"

namespace {

// How far back a backward search first looks; it widens until it finds.
constexpr int BackwardWindow = 64 * 1024;
// Matching a span of the text spares reading (and checking) all of it, which
// on a document of many megabytes takes longer than a key may. A match near
// a span's edge may differ from the whole text's (a word end, a lookahead):
// the span reaches this far past what is looked at, and a match that gets
// that close to its end is looked for in the whole text instead.
constexpr int Margin = 4096;
constexpr int ForwardWindow = 64 * 1024;

struct Span
{
    int start;
    int end;
};

Span spanAround(const QString &text, int from, int to)
{
    // The sum is made in 64 bits, so a `to` near the largest int does not overflow. From 10000 to
    // 75536 in a long text gives the span 5904 to 79632.
    return {qMax(0, from - Margin), int(qMin<qint64>(text.size(), qint64(to) + Margin))};
}

// A match in `span` that the whole text would give as well.
bool holds(const QString &text, const Span &span, int matchEnd)
{
    return span.end == text.size() || matchEnd <= span.end - Margin;
}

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
    regularExpression = options.regularExpression;
    QString source = options.regularExpression ? text : QRegularExpression::escape(text);
    // The group keeps alternatives together: "cat|dog" becomes "\b(?:cat|dog)\b", where without it
    // each \b would bind to one word only. It captures nothing, so group numbers in a replacement
    // stay as typed.
    if (options.wholeWords)
        source = QStringLiteral("\\b(?:%1)\\b").arg(source);
    // Makes \b and \w know letters beyond ASCII, so "é" counts as part of a word.
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    // "^" and "$" stand for line starts and ends, as a writer expects.
    flags |= QRegularExpression::MultilineOption;
    expression = QRegularExpression(source, flags);
    if (!expression.isValid())
        return false;
    expression.optimize();
    return true;
}

TextSearch::Match TextSearch::findNear(const QString &text, int from) const
{
    if (!isValid() || pattern.isEmpty() || from > text.size())
        return {};
    const Span span = spanAround(text, from, qMin(text.size(), from + ForwardWindow));
    // Starting at an offset, rather than cutting the text at `from`, lets \b, "^" and lookbehinds
    // see up to Margin characters before it.
    QRegularExpressionMatchIterator it
        = expression.globalMatch(text.midRef(span.start, span.end - span.start), from - span.start);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() == 0)
            continue;
        Match found = toMatch(match);
        found.start += span.start;
        // The first match with a length decides; if the span's end may have shaped it, the answer
        // is none, and firstFrom() asks the whole text.
        return holds(text, span, found.end()) ? found : Match();
    }
    return {};
}

TextSearch::Match TextSearch::firstFrom(const QString &text, int from) const
{
    if (!isValid() || pattern.isEmpty() || from > text.size())
        return {};
    const Match near = findNear(text, from);
    // When the window reaches the text's end, so did the span, and finding nothing is final: a
    // text of 50000 characters never needs the second search.
    if (near.isValid() || from + ForwardWindow >= text.size())
        return near;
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
    if (!isValid() || pattern.isEmpty())
        return {};
    before = qMin(before, text.size());
    // Looks back 65536 characters, then 262144, then 1048576, until a match turns up or the window
    // reaches the top. 64 bits keep the growing window from overflowing.
    for (qint64 window = BackwardWindow;; window *= 4) {
        const int from = int(qMax<qint64>(0, before - window));
        Match last;
        // Matches come in text order, so the last one kept is the nearest to `before`.
        for (const Match &match : findIn(text, from, before))
            last = match;
        if (last.isValid() || from == 0)
            return last;
    }
}

TextSearch::Match TextSearch::findNext(const QString &text, int from) const
{
    Match match = firstFrom(text, qBound(0, from, text.size()));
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
    if (!isValid() || pattern.isEmpty() || start < 0 || start > text.size())
        return {};
    const Span span = spanAround(text, start, qMin(text.size(), start + ForwardWindow));
    const QRegularExpressionMatch inSpan
        = expression.match(text.midRef(span.start, span.end - span.start), start - span.start,
            QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    if (inSpan.hasMatch() && inSpan.capturedLength() > 0
        && holds(text, span, span.start + inSpan.capturedEnd())) {
        Match found = toMatch(inSpan);
        found.start += span.start;
        return found;
    }
    // A miss in the span is not final either, as the cut may have caused it; the whole text
    // decides.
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
    if (!isValid() || pattern.isEmpty())
        return matches;
    QRegularExpressionMatchIterator it = expression.globalMatch(text);
    while (it.hasNext()) {
        // A cancelled search gives the same empty list as one that found nothing; the caller tells
        // them apart by the flag.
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
    if (!isValid() || pattern.isEmpty() || from > text.size())
        return matches;
    const Span span = spanAround(text, from, qMin(text.size(), to));
    QRegularExpressionMatchIterator it
        = expression.globalMatch(text.midRef(span.start, span.end - span.start), from - span.start);
    while (it.hasNext()) {
        Match found = toMatch(it.next());
        found.start += span.start;
        if (found.start >= to)
            break;
        // The span ends Margin past `to` or with the text, so only a match running beyond `to`
        // gets here. With `to` at 1000, one from 990 to 1005 is looked for again from 990, and
        // those before it stand.
        if (!holds(text, span, found.end()))
            return matches + findInWhole(text, found.start, to);
        if (found.length > 0)
            matches.append(found);
    }
    return matches;
}

QVector<TextSearch::Match> TextSearch::findInWhole(const QString &text, int from, int to) const
{
    QVector<Match> matches;
    // Needs a valid pattern that is not empty, which findIn() has checked.
    QRegularExpressionMatchIterator it = expression.globalMatch(text, from);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedStart() >= to)
            break;
        if (match.capturedLength() > 0)
            matches.append(toMatch(match));
    }
    return matches;
}

QString TextSearch::replacementFor(
    const QString &text, const Match &match, const QString &replacement) const
{
    if (!regularExpression || !match.isValid())
        return replacement;
    // A Match keeps offsets but no groups, so the expression runs again at its start; `text` must
    // still be the one it was found in. If nothing matches there, the replacement goes in as
    // typed.
    const QRegularExpressionMatch groups = expression.match(text, match.start,
        QRegularExpression::NormalMatch, QRegularExpression::AnchoredMatchOption);
    if (!groups.hasMatch())
        return replacement;
    return expand(replacement, groups);
}

QString TextSearch::expand(const QString &replacement, const QRegularExpressionMatch &match)
{
    QString result;
    result.reserve(replacement.size());
    for (int i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        const QChar next = i + 1 < replacement.size() ? replacement.at(i + 1) : QChar();
        // Doubled signs are tested first, so "$$1" gives "$1" and not a group.
        if ((c == QLatin1Char('\\') || c == QLatin1Char('$')) && next == c) {
            result += c;
            ++i;
        } else if ((c == QLatin1Char('\\') || c == QLatin1Char('$')) && next >= QLatin1Char('0')
            && next <= QLatin1Char('9')) {
            // A group the expression does not have, or one that took no
            // part in the match, puts in nothing.
            result += match.captured(next.unicode() - '0');
            // One digit is taken: "$12" is group 1 and then a "2".
            ++i;
        } else if (c == QLatin1Char('$') && next == QLatin1Char('&')) {
            result += match.captured(0);
            ++i;
        } else {
            // A sign before anything else stays: "\n" puts in a backslash and an n, and a single
            // "$" at the end stays a "$".
            result += c;
        }
    }
    return result;
}
