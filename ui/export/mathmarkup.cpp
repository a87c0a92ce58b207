/*
 * Finds KaTeX's spans in a body of HTML by plain text search and swaps each for a simpler form.
 * replaceFormulas() walks the body and copies the text between formulas unchanged, spanEnd() tells
 * it where a formula stops, and between() cuts the wanted part out of it.
 */
#include "ui/export/mathmarkup.h"

#include <functional>

namespace {

const QString DisplayOpening = QStringLiteral("<span class=\"katex-display\">");
const QString InlineOpening = QStringLiteral("<span class=\"katex\">");
const QString SpanOpening = QStringLiteral("<span");
const QString SpanClosing = QStringLiteral("</span>");

// The end of the span that opens at `start`: KaTeX closes every span it
// opens.
int spanEnd(const QString &html, int start)
{
    // Counts spans still open. In "<span><span></span></span>" it goes 1, 2, 1, 0, and the result
    // is 26, just past the last closing tag.
    int depth = 0;
    for (int at = start; at >= 0;) {
        const int opening = html.indexOf(SpanOpening, at);
        const int closing = html.indexOf(SpanClosing, at);
        if (closing < 0)
            return -1;
        if (opening >= 0 && opening < closing) {
            ++depth;
            at = opening + SpanOpening.size();
        } else {
            if (--depth == 0)
                return closing + SpanClosing.size();
            at = closing + SpanClosing.size();
        }
    }
    return -1;
}

// Empty when either marker is missing. From "a[b]c" with "[" and "]" it gives "[b]" when
// inclusive, else "b".
QString between(const QString &text, const QString &from, const QString &to, bool inclusive)
{
    const int start = text.indexOf(from);
    const int end = start < 0 ? -1 : text.indexOf(to, start + from.size());
    if (end < 0)
        return QString();
    return inclusive ? text.mid(start, end + to.size() - start)
                     : text.mid(start + from.size(), end - start - from.size());
}

// `body` with each formula replaced by what `replace` makes of it and
// whether it is display math.
QString replaceFormulas(
    const QString &body, const std::function<QString(const QString &, bool)> &replace)
{
    QString out;
    int from = 0;
    while (true) {
        const int display = body.indexOf(DisplayOpening, from);
        const int inlined = body.indexOf(InlineOpening, from);
        // Display math wraps an inline span, so the earlier opening is the outer one, and the
        // inner span is not taken as a formula of its own.
        const int start = display >= 0 && (inlined < 0 || display < inlined) ? display : inlined;
        const int end = start < 0 ? -1 : spanEnd(body, start);
        // No formula left, or one whose span never closes: the rest is copied as it is.
        if (end < 0)
            break;
        out += body.mid(from, start - from);
        out += replace(body.mid(start, end - start), start == display);
        from = end;
    }
    return out + body.mid(from);
}

} // namespace

namespace MathMarkup {

QString asTeX(const QString &body)
{
    return replaceFormulas(body, [](const QString &formula, bool display) {
        // The source stays escaped as it was, since it goes back into HTML.
        const QString tex
            = between(formula, QStringLiteral("<annotation encoding=\"application/x-tex\">"),
                QStringLiteral("</annotation>"), false);
        const QString dollars = display ? QStringLiteral("$$") : QStringLiteral("$");
        return QStringLiteral("<code>") + dollars + tex.trimmed() + dollars
            + QStringLiteral("</code>");
    });
}

QString asMathMl(const QString &body)
{
    return replaceFormulas(body, [](const QString &formula, bool) {
        return between(formula, QStringLiteral("<math"), QStringLiteral("</math>"), true);
    });
}

} // namespace MathMarkup
