#include "markdown/incrementalconversion.h"

#include "markdown/markdownoutline.h"
#include "markdown/textchange.h"

#include <algorithm>

namespace {

constexpr int Columns = 5;

bool breaksLines(const QChar *at, const QChar *end)
{
    // marked reads a carriage return alone and U+2424 as line breaks: the
    // lines it sees would no longer be the text's own.
    return (*at == QLatin1Char('\r') && (at + 1 == end || at[1] != QLatin1Char('\n')))
        || at->unicode() == 0x2424;
}

int countLines(const QString &text, int from, int to)
{
    return int(std::count(text.constData() + from, text.constData() + to, QLatin1Char('\n')));
}

bool anyLineBreak(const QString &text, int from, int to)
{
    const QChar *end = text.constData() + text.size();
    for (const QChar *at = text.constData() + from; at != text.constData() + to; ++at) {
        if (breaksLines(at, end))
            return true;
    }
    return false;
}

// Where line `line` begins, from `at` where line `atLine` begins; the end
// past the last line.
int lineStart(const QString &text, int at, int atLine, int line)
{
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    const QChar *p = begin + at;
    for (; atLine < line && p != end; ++atLine) {
        p = std::find(p, end, QLatin1Char('\n'));
        if (p != end)
            ++p;
    }
    return int(p - begin);
}

} // namespace

// What changed since the last text, and the stretch to lex again: from the
// start of step `first` to the start of step `next` (old numbering), which
// hold the change; steps up to `meetLimit` may meet; marked sees the text
// up to the start of step `seen`.
struct IncrementalConversion::Change
{
    int first = 0;
    int next = 0;
    int meetLimit = 0;
    int seen = 0;
    int delta = 0;
    int changedLines = 0;
    int lineDelta = 0;
};

void IncrementalConversion::remember(const Conversion &whole, const QVector<int> &steps,
    const QString &linkDefinitions, const QString *prepared)
{
    // The page a quick conversion made before is let go of now.
    QString kept = last.body.size() > SpareAbove ? std::move(last.body) : std::move(spare);
    forget();
    spare = std::move(kept);
    const int rows = steps.size() / Columns - 1;
    if (rows <= 0 || steps.size() % Columns != 0 || whole.body.isEmpty())
        return;
    // Math takes carriage returns out of what marked sees, not out of the
    // text's lines.
    if (prepared && anyLineBreak(whole.text, 0, int(whole.text.size())))
        return;
    const QString &source = prepared ? *prepared : whole.text;
    QVector<int> starts(rows + 1);
    const QChar *text = source.constData();
    const QChar *end = text + source.size();
    int line = 0;
    int row = 0;
    for (const QChar *at = text; at != end; ++at) {
        while (row < rows && steps.at(Columns * row) == line)
            starts[row++] = int(at - text);
        if (breaksLines(at, end))
            return;
        if (*at == QLatin1Char('\n'))
            ++line;
    }
    if (row < rows)
        return;
    starts[rows] = source.size();
    for (int r = 0; r <= rows; ++r) {
        lines << (r < rows ? steps.at(Columns * r) : line);
        html << (r < rows ? steps.at(Columns * r + 1) : whole.body.size());
        pieces << steps.at(Columns * r + 2);
        drawn << steps.at(Columns * r + 3);
        defines << (r < rows && steps.at(Columns * r + 4) != 0);
    }
    chars = starts;
    last = whole;
    seen = source;
    math = prepared != nullptr;
    definitions = linkDefinitions;
}

void IncrementalConversion::forget()
{
    last = Conversion();
    chars.clear();
    lines.clear();
    html.clear();
    pieces.clear();
    drawn.clear();
    defines.clear();
    definitions.clear();
    seen.clear();
    spare = QString();
    math = false;
}

void IncrementalConversion::warmUp(MarkDownEngine &engine, const QString &text)
{
    Conversion whole;
    QVector<int> steps;
    QString links;
    QString prepared;
    if (engine.convert(text, &whole.body, &whole.sourceLines, &steps, &links, &prepared)
        == MarkDownEngine::Outcome::Converted) {
        whole.text = text;
        whole.blocks = HtmlBlocks::split(whole.body, whole.sourceLines.pieceOffsets());
        remember(whole, steps, links, engine.isMath() ? &prepared : nullptr);
        Conversion quick;
        for (int i = 1; i <= 3; ++i)
            update(engine, QString(text).insert(text.indexOf(QLatin1Char('b')), QString(i, 'b')), 0,
                &quick);
    }
    forget();
}

MarkDownEngine::Outcome IncrementalConversion::update(
    MarkDownEngine &engine, const QString &text, int largestBlock, Conversion *conversion)
{
    if (!isReady() || engine.isMath() != math)
        return MarkDownEngine::Outcome::Failed;
    Change change;
    if (text == last.text) {
        *conversion = last;
        return MarkDownEngine::Outcome::Converted;
    }
    QString prepared = text;
    if (math) {
        if (!keepsLines(text))
            return MarkDownEngine::Outcome::Failed;
        const MarkDownEngine::Outcome outcome = engine.prepare(text, &prepared);
        if (outcome != MarkDownEngine::Outcome::Converted)
            return outcome;
    }
    if (!locate(prepared, &change))
        return MarkDownEngine::Outcome::Failed;
    const int steps = chars.size() - 1;
    QVector<int> meetLines;
    for (int k = change.next; k < change.meetLimit; ++k)
        meetLines << lines.at(k) - lines.at(change.first) + change.lineDelta;
    const int from = chars.at(change.first);
    const int seenTo = chars.at(change.seen) + change.delta;
    MarkDownEngine::Stretch stretch;
    const MarkDownEngine::Outcome outcome
        = engine.convertStretch(prepared.mid(from, seenTo - from), change.changedLines, meetLines,
            change.seen == steps, drawn.at(change.first), definitions, &stretch);
    if (outcome != MarkDownEngine::Outcome::Converted)
        return outcome;
    if (!splice(text, prepared, change, stretch, largestBlock, conversion)) {
        forget();
        return MarkDownEngine::Outcome::Failed;
    }
    return MarkDownEngine::Outcome::Converted;
}

// With math on, a line break marked alone sees (a carriage return alone)
// has to be found in the text: what marked sees has none.
bool IncrementalConversion::keepsLines(const QString &text) const
{
    const TextChange change(last.text, text);
    // From the character before: a line feed taken from after a carriage
    // return leaves it alone.
    return !anyLineBreak(
        text, std::max(change.prefix() - 1, 0), int(text.size()) - change.suffix());
}

bool IncrementalConversion::locate(const QString &text, Change *change) const
{
    const QString &old = seen;
    const QChar *b = text.constData();
    const TextChange differ(old, text);
    const int prefix = differ.prefix();
    const int oldEnd = int(old.size()) - differ.suffix();
    const int steps = chars.size() - 1;
    const auto stepStarts = chars.cbegin();
    const int holding
        = int(std::upper_bound(stepStarts, stepStarts + steps, prefix) - stepStarts) - 1;
    change->first = std::max(holding - 1, 0);
    change->next = int(std::upper_bound(stepStarts, stepStarts + steps, oldEnd) - stepStarts);
    change->delta = int(text.size() - old.size());
    const int from = chars.at(change->first);
    const int changedTo = chars.at(change->next) + change->delta;
    for (const QChar *at = b + from; at != b + changedTo; ++at) {
        if (breaksLines(at, b + text.size()))
            return false;
    }
    change->changedLines = countLines(text, from, changedTo);
    change->lineDelta = change->changedLines - (lines.at(change->next) - lines.at(change->first));
    const int reach = chars.at(change->next) + Reach;
    change->meetLimit
        = int(std::upper_bound(stepStarts + change->next, stepStarts + steps, reach) - stepStarts);
    change->seen = int(
        std::lower_bound(stepStarts + change->meetLimit, stepStarts + steps, reach + Lookahead)
        - stepStarts);
    return true;
}

bool IncrementalConversion::splice(const QString &text, const QString &prepared,
    const Change &change, const MarkDownEngine::Stretch &stretch, int largestBlock,
    Conversion *conversion)
{
    const int steps = chars.size() - 1;
    const int first = change.first;
    // The old step the stretch met, or the end.
    int met = steps;
    if (stretch.metLine >= 0) {
        const int line = stretch.metLine - change.lineDelta + lines.at(first);
        met = int(std::lower_bound(lines.cbegin() + change.next, lines.cbegin() + steps, line)
            - lines.cbegin());
        if (met >= steps || lines.at(met) != line)
            return false;
    }
    const int rows = stretch.steps.size() / Columns - 1;
    const int *row = stretch.steps.constData();
    if (rows < 0 || stretch.pairs.size() % 2 != 0
        || std::any_of(defines.cbegin() + first, defines.cbegin() + met, [](bool d) { return d; })
        || row[Columns * rows + 3] != drawn.at(met))
        return false;

    const int htmlFrom = html.at(first);
    const int htmlDelta = int(stretch.html.size()) - (html.at(met) - htmlFrom);
    const int pieceDelta = row[Columns * rows + 2] - (pieces.at(met) - pieces.at(first));
    const int lineDelta = change.lineDelta;

    Conversion next;
    next.text = text;
    // With math a page runs to megabytes, and the fresh pages of memory a
    // new one is written to cost several times the copy: the page before
    // the last, once nothing else holds it, is written over instead.
    const int bodySize = int(last.body.size()) + htmlDelta;
    if (spare.isDetached() && spare.capacity() >= bodySize) {
        next.body = std::move(spare);
        next.body.resize(0);
    }
    spare = QString();
    // Room to grow, so that the next key finds this one's page big enough.
    next.body.reserve(bodySize > SpareAbove ? bodySize + bodySize / 32 : bodySize);
    next.body.append(last.body.constData(), htmlFrom);
    next.body.append(stretch.html);
    next.body.append(last.body.constData() + html.at(met), last.body.size() - html.at(met));

    const QVector<int> &oldOffsets = last.sourceLines.pieceOffsets();
    const QVector<int> &oldLines = last.sourceLines.pieceLines();
    QVector<int> offsets = oldOffsets.mid(0, pieces.at(first));
    QVector<int> pieceLines = oldLines.mid(0, pieces.at(first));
    for (int i = 0; i + 1 < stretch.pairs.size(); i += 2) {
        offsets << stretch.pairs.at(i) + htmlFrom;
        pieceLines << stretch.pairs.at(i + 1) + lines.at(first);
    }
    for (int i = pieces.at(met); i < oldOffsets.size(); ++i) {
        offsets << oldOffsets.at(i) + htmlDelta;
        pieceLines << oldLines.at(i) + lineDelta;
    }
    next.sourceLines = SourceLines(offsets, pieceLines);
    next.blocks = HtmlBlocks::splice(last.blocks, next.body, htmlFrom, html.at(met),
        htmlFrom + int(stretch.html.size()), offsets, largestBlock);
    next.lineCount = last.lineCount + lineDelta;

    // The steps: the new ones where the stretch's were, the rest moved.
    QVector<int> nextChars = chars.mid(0, first);
    QVector<int> nextLines = lines.mid(0, first);
    QVector<int> nextHtml = html.mid(0, first);
    QVector<int> nextPieces = pieces.mid(0, first);
    QVector<int> nextDrawn = drawn.mid(0, first);
    QVector<bool> nextDefines = defines.mid(0, first);
    const QChar *at = prepared.constData() + chars.at(first);
    int line = 0;
    for (int r = 0; r < rows; ++r, row += Columns) {
        for (; line < row[0]; ++line)
            at = std::find(at, prepared.constData() + prepared.size(), QLatin1Char('\n')) + 1;
        nextChars << int(at - prepared.constData());
        nextLines << row[0] + lines.at(first);
        nextHtml << row[1] + htmlFrom;
        nextPieces << row[2] + pieces.at(first);
        nextDrawn << row[3];
        nextDefines << false;
    }
    const int headingsFrom = lines.at(first);
    const int headingsTo = lines.at(met);
    for (int k = met; k <= steps; ++k) {
        nextChars << chars.at(k) + change.delta;
        nextLines << lines.at(k) + lineDelta;
        nextHtml << html.at(k) + htmlDelta;
        nextPieces << pieces.at(k) + pieceDelta;
        nextDrawn << drawn.at(k);
        nextDefines << defines.at(k);
    }

    // Headings: the stretch's found again, the others moved.
    for (int heading : qAsConst(last.headingLines)) {
        if (heading < headingsFrom)
            next.headingLines << heading;
    }
    int stretchFrom = chars.at(first);
    int stretchTo = nextChars.at(nextChars.size() - (steps + 1 - met));
    // Headings are found in the text itself, which has the lines marked
    // saw but its formulas in place.
    if (math) {
        stretchFrom = lineStart(text, 0, 0, headingsFrom);
        stretchTo = met == steps
            ? int(text.size())
            : lineStart(text, stretchFrom, headingsFrom, lines.at(met) + lineDelta);
    }
    for (int heading :
        MarkdownOutline::headingLines(text.mid(stretchFrom, stretchTo - stretchFrom)))
        next.headingLines << heading + headingsFrom;
    for (int heading : qAsConst(last.headingLines)) {
        if (heading >= headingsTo)
            next.headingLines << heading + lineDelta;
    }

    chars = nextChars;
    lines = nextLines;
    html = nextHtml;
    pieces = nextPieces;
    drawn = nextDrawn;
    defines = nextDefines;
    if (last.body.size() > SpareAbove)
        spare = std::move(last.body);
    last = next;
    seen = prepared;
    *conversion = next;
    return true;
}
