/*
 * Cuts an HTML fragment into its top-level elements with a strict scanner that gives up at the
 * first thing it does not accept. split() runs one Splitter over the string; run() skips the
 * whitespace between blocks and calls element() for each, which moves an index over text, comments
 * and tags while `stack` holds the names of the open elements. push() decides from the knownTags()
 * flags and fitsParent() whether a tag may stand where it was found. The caller's list is set only
 * when the whole fragment was accepted.
 */
#include "document/htmlblocks.h"

#include <QHash>
#include <QVector>

namespace {

enum TagFlag
{
    TopLevel = 1, // may stand at the top of the body
    Void = 2, // has no end tag
    ClosesParagraph = 4, // its start tag ends an open <p>
    TableStructure = 8, // text and other tags inside are moved out of the table
    Heading = 16,
};

// The tags marked and ordinary Markdown documents produce. Anything else is
// left to a whole reload rather than to guesses about the browser's parser.
const QHash<QString, int> &knownTags()
{
    // Built once, at the first call, and shared from then on. push() relies on this: it compares
    // iterators from two calls, which must belong to the same hash.
    static const QHash<QString, int> tags = [] {
        QHash<QString, int> t;
        for (const char *name : {"h1", "h2", "h3", "h4", "h5", "h6"})
            t.insert(QLatin1String(name), TopLevel | ClosesParagraph | Heading);
        for (const char *name : {"p", "pre", "blockquote", "ul", "ol", "div", "dl"})
            t.insert(QLatin1String(name), TopLevel | ClosesParagraph);
        t.insert(QStringLiteral("table"), TopLevel | ClosesParagraph | TableStructure);
        t.insert(QStringLiteral("hr"), TopLevel | ClosesParagraph | Void);
        for (const char *name : {"li", "dt", "dd"})
            t.insert(QLatin1String(name), ClosesParagraph);
        for (const char *name : {"thead", "tbody", "tfoot", "tr"})
            t.insert(QLatin1String(name), TableStructure);
        for (const char *name : {"br", "img"})
            t.insert(QLatin1String(name), Void);
        // No flags, yet known: push() looks for the entry itself, so these pass where an unlisted
        // tag is refused.
        for (const char *name : {"th", "td", "a", "em", "strong", "code", "del", "b", "i", "u", "s",
                 "span", "sub", "sup", "small", "kbd", "mark", "abbr", "cite", "q", "ins", "var",
                 "samp", "strike", "tt", "big"})
            t.insert(QLatin1String(name), 0);
        return t;
    }();
    return tags;
}

// Which parent each table part needs; others may sit anywhere.
bool fitsParent(const QString &tag, const QString &parent)
{
    if (tag == QLatin1String("li"))
        return parent == QLatin1String("ul") || parent == QLatin1String("ol");
    if (tag == QLatin1String("dt") || tag == QLatin1String("dd"))
        return parent == QLatin1String("dl");
    if (tag == QLatin1String("thead") || tag == QLatin1String("tbody")
        || tag == QLatin1String("tfoot"))
        return parent == QLatin1String("table");
    if (tag == QLatin1String("tr"))
        return parent == QLatin1String("table") || parent == QLatin1String("thead")
            || parent == QLatin1String("tbody") || parent == QLatin1String("tfoot");
    if (tag == QLatin1String("th") || tag == QLatin1String("td"))
        return parent == QLatin1String("tr");
    // What a table part lets in is not decided here but in push().
    return true;
}

// The characters HTML counts as whitespace. QChar::isSpace() would also take a no-break space,
// which a browser treats as text.
bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t')
        || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool isAsciiLetter(QChar c)
{
    // Setting this bit folds 'A' (0x41) to 'a' (0x61), so one range check serves both cases.
    const ushort u = c.unicode() | 0x20;
    return u >= 'a' && u <= 'z';
}

// Refers to the caller's string without copying it, so the string must outlive the object. After a
// refusal `stack` may still hold names: use one object for one run.
class Splitter
{
public:
    explicit Splitter(const QString &html)
        : s(html)
        , n(html.size())
    { }

    bool run(QStringList *blocks);

private:
    bool element(int start, int *end);
    bool text(int *i) const;
    bool comment(int *i) const;
    bool startTag(int *i, QString *name, bool *selfClosing) const;
    bool endTag(int *i, QString *name) const;
    bool startsMarkup(int i) const;
    bool push(const QString &name, bool selfClosing);
    bool insideParagraph() const;

    const QString &s;
    const int n;
    QVector<QString> stack;
};

// "<p>a</p>\n<hr>" gives "<p>a</p>" and "<hr>". An empty or blank fragment gives true and an empty
// list.
bool Splitter::run(QStringList *blocks)
{
    QStringList found;
    int i = 0;
    while (true) {
        while (i < n && isSpace(s.at(i)))
            ++i;
        if (i == n)
            break;
        int end = 0;
        if (!element(i, &end))
            return false;
        found << s.mid(i, end - i);
        i = end;
    }
    *blocks = found;
    return true;
}

// One top-level element from `start`; `end` is just past its end tag.
bool Splitter::element(int start, int *end)
{
    int i = start;
    QString name;
    bool selfClosing = false;
    // value() gives 0 for an unknown name, so unknown tags fail here together with known ones that
    // may not stand at the top, such as "li" or "em".
    if (!startTag(&i, &name, &selfClosing) || !(knownTags().value(name) & TopLevel))
        return false;
    if (!push(name, selfClosing))
        return false;
    // An <hr> was never put on the stack, so the loop is skipped and the block ends with its start
    // tag. Otherwise the block ends where its first element is closed. text() and comment() read
    // stack.last() and depend on this condition.
    while (!stack.isEmpty()) {
        if (i >= n)
            return false;
        if (!startsMarkup(i)) {
            // startsMarkup() has made sure that a character follows the '<', so the branches below
            // may read i + 1.
            if (!text(&i))
                return false;
        } else if (s.at(i + 1) == QLatin1Char('!')) {
            if (!comment(&i))
                return false;
        } else if (s.at(i + 1) == QLatin1Char('/')) {
            // An end tag must name the innermost open element. "<b><i></b></i>" is refused at
            // "</b>", since a browser would rearrange it.
            if (!endTag(&i, &name) || name != stack.last())
                return false;
            stack.removeLast();
        } else if (!startTag(&i, &name, &selfClosing) || !push(name, selfClosing)) {
            return false;
        }
    }
    *end = i;
    return true;
}

// Text up to the next tag. Inside table structure only whitespace stays put.
bool Splitter::text(int *i) const
{
    const bool inTable = knownTags().value(stack.last()) & TableStructure;
    int j = *i;
    // The first character is taken without a look at it: a '<' that startsMarkup() judged to be
    // text would otherwise stop the loop where it began. "a < b" is read as "a " and then "< b".
    do {
        if (inTable && !isSpace(s.at(j)))
            return false;
        ++j;
    } while (j < n && s.at(j) != QLatin1Char('<'));
    *i = j;
    return true;
}

bool Splitter::comment(int *i) const
{
    // Other "<!" constructs, such as a doctype, are refused.
    if (!s.midRef(*i, 4).startsWith(QLatin1String("<!--")))
        return false;
    const int body = *i + 4;
    // "<!-->" and "<!--->" end at once in a browser.
    if (s.midRef(body, 1) == QLatin1String(">") || s.midRef(body, 2) == QLatin1String("->"))
        return false;
    const int close = s.indexOf(QLatin1String("-->"), body);
    if (close < 0 || (knownTags().value(stack.last()) & TableStructure))
        return false;
    *i = close + 3;
    return true;
}

// Attributes are not examined, only passed over to find the closing '>'. `i` moves on success
// alone.
bool Splitter::startTag(int *i, QString *name, bool *selfClosing) const
{
    int j = *i + 1;
    const int nameStart = j;
    while (j < n && (s.at(j).isLetterOrNumber()) && s.at(j).unicode() < 128)
        ++j;
    if (j == nameStart || !isAsciiLetter(s.at(nameStart)))
        return false;
    *name = s.mid(nameStart, j - nameStart).toLower();
    *selfClosing = false;
    while (j < n) {
        const QChar c = s.at(j);
        if (c == QLatin1Char('>')) {
            *i = j + 1;
            return true;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quoted value may hold '>'.
            const int close = s.indexOf(c, j + 1);
            if (close < 0)
                return false;
            j = close + 1;
            continue;
        }
        *selfClosing = c == QLatin1Char('/') && j + 1 < n && s.at(j + 1) == QLatin1Char('>');
        ++j;
    }
    return false;
}

bool Splitter::endTag(int *i, QString *name) const
{
    int j = *i + 2;
    const int nameStart = j;
    while (j < n && s.at(j).isLetterOrNumber() && s.at(j).unicode() < 128)
        ++j;
    if (j == nameStart || !isAsciiLetter(s.at(nameStart)))
        return false;
    *name = s.mid(nameStart, j - nameStart).toLower();
    // After the name only whitespace may come before the '>'; an end tag with attributes is
    // refused.
    while (j < n && isSpace(s.at(j)))
        ++j;
    if (j == n || s.at(j) != QLatin1Char('>'))
        return false;
    *i = j + 1;
    return true;
}

// A '<' that starts a tag or a comment; any other '<' is text.
bool Splitter::startsMarkup(int i) const
{
    if (s.at(i) != QLatin1Char('<') || i + 1 == n)
        return false;
    const QChar next = s.at(i + 1);
    // "<?" counts as markup so that it does not pass as text; element() hands it to startTag(),
    // which refuses it because '?' is no letter.
    return isAsciiLetter(next) || next == QLatin1Char('/') || next == QLatin1Char('!')
        || next == QLatin1Char('?');
}

// Checks whether the tag may open inside the innermost open element and, if so, records it as
// open. The stack is unchanged on refusal.
bool Splitter::push(const QString &name, bool selfClosing)
{
    const auto known = knownTags().constFind(name);
    if (known == knownTags().constEnd())
        return false;
    const int flags = known.value();
    // A browser ignores "/>" on an element that needs an end tag.
    if (selfClosing && !(flags & Void))
        return false;
    const QString parent = stack.isEmpty() ? QString() : stack.last();
    if (!parent.isEmpty()) {
        if (!fitsParent(name, parent))
            return false;
        // Directly inside table, thead, tbody, tfoot or tr only more structure and cells may
        // stand. Cells lack the TableStructure flag, so ordinary content is accepted again below
        // them.
        if ((knownTags().value(parent) & TableStructure) && !(flags & TableStructure)
            && name != QLatin1String("th") && name != QLatin1String("td"))
            return false;
        // Any open <p> counts, not just the parent: "<p><b><div>" is refused too.
        if ((flags & ClosesParagraph) && insideParagraph())
            return false;
        // Here the direct parent alone matters, because a browser ends an open heading at a new
        // one only when that heading is the current element.
        if ((flags & Heading) && (knownTags().value(parent) & Heading))
            return false;
        // A browser closes an open link when another begins, however deep it lies.
        if (name == QLatin1String("a") && stack.contains(name))
            return false;
    }
    // A void element has no end tag that would take it off the stack again.
    if (!(flags & Void))
        stack.append(name);
    return true;
}

bool Splitter::insideParagraph() const
{
    return stack.contains(QStringLiteral("p"));
}

} // namespace

bool HtmlBlocks::split(const QString &html, QStringList *blocks)
{
    return Splitter(html).run(blocks);
}
