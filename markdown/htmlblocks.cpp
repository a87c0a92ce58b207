#include "markdown/htmlblocks.h"

#include <QSet>
#include <algorithm>
#include <initializer_list>

namespace {

QSet<QString> names(std::initializer_list<const char *> list)
{
    QSet<QString> set;
    for (const char *name : list)
        set.insert(QLatin1String(name));
    return set;
}

// Elements whose start tag ends an open <p>, as the page's browser knows
// them: <search> and <dialog> are unknown elements to it.
const QSet<QString> &paragraphClosers()
{
    static const QSet<QString> set = names({"address", "article", "aside", "blockquote", "center",
        "details", "dir", "div", "dl", "fieldset", "figcaption", "figure", "footer", "header",
        "hgroup", "main", "menu", "nav", "ol", "p", "section", "summary", "ul"});
    return set;
}

// End tags that close their element only when it is in scope.
const QSet<QString> &scopedBlockEnds()
{
    static const QSet<QString> set
        = names({"address", "article", "aside", "blockquote", "button", "center", "details", "dir",
            "div", "dl", "fieldset", "figcaption", "figure", "footer", "header", "hgroup",
            "listing", "main", "menu", "nav", "ol", "pre", "section", "summary", "ul"});
    return set;
}

const QSet<QString> &special()
{
    static const QSet<QString> set = names({"address", "applet", "area", "article", "aside", "base",
        "basefont", "bgsound", "blockquote", "body", "br", "button", "caption", "center", "col",
        "colgroup", "dd", "details", "dir", "div", "dl", "dt", "embed", "fieldset", "figcaption",
        "figure", "footer", "form", "frame", "frameset", "h1", "h2", "h3", "h4", "h5", "h6", "head",
        "header", "hgroup", "hr", "html", "iframe", "img", "input", "keygen", "li", "link",
        "listing", "main", "marquee", "menu", "meta", "nav", "noembed", "noframes", "noscript",
        "object", "ol", "p", "param", "plaintext", "pre", "script", "section", "select", "source",
        "style", "summary", "table", "tbody", "td", "template", "textarea", "tfoot", "th", "thead",
        "title", "tr", "track", "ul", "wbr", "xmp"});
    return set;
}

const QSet<QString> &formattingTags()
{
    static const QSet<QString> set = names(
        {"a", "b", "big", "code", "em", "font", "i", "s", "small", "strike", "strong", "tt", "u"});
    return set;
}

const QSet<QString> &impliedEnds()
{
    static const QSet<QString> set
        = names({"dd", "dt", "li", "optgroup", "option", "p", "rb", "rp", "rt", "rtc"});
    return set;
}

// Elements that end the default scope: an element under one of them is out
// of reach of an end tag above it.
const QSet<QString> &scopeBoundaries()
{
    static const QSet<QString> set = names(
        {"applet", "caption", "html", "table", "td", "th", "marquee", "object", "template"});
    return set;
}

const QSet<QString> &headings()
{
    static const QSet<QString> set = names({"h1", "h2", "h3", "h4", "h5", "h6"});
    return set;
}

// Elements without content or end tag: nothing nests in them.
const QSet<QString> &voidTags()
{
    static const QSet<QString> set = names({"area", "base", "basefont", "bgsound", "br", "embed",
        "hr", "img", "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
    return set;
}

// Elements whose content is text up to their own end tag.
const QSet<QString> &rawTextTags()
{
    static const QSet<QString> set
        = names({"iframe", "noembed", "noframes", "script", "style", "textarea", "title", "xmp"});
    return set;
}

// Start tags the body ignores.
const QSet<QString> &ignoredInBody()
{
    static const QSet<QString> set = names({"caption", "col", "colgroup", "frame", "head", "tbody",
        "td", "tfoot", "th", "thead", "tr"});
    return set;
}

// Tree building not modelled: switching parser modes, changing the page's
// own elements or foreign content.
const QSet<QString> &notModelled()
{
    static const QSet<QString> set = names({"body", "form", "frameset", "html", "isindex", "nobr",
        "noscript", "plaintext", "rb", "rp", "rt", "rtc", "select", "template"});
    return set;
}

// MathML and SVG are read whole, as one element, when nothing inside leaves
// foreign content: an HTML tag that breaks out of it, or a point where HTML
// may go in. Typeset math is made of both.
bool isForeign(const QString &name)
{
    return name == QLatin1String("math") || name == QLatin1String("svg");
}

const QSet<QString> &leavesForeignContent()
{
    static const QSet<QString> set = names({"b", "big", "blockquote", "body", "br", "center",
        "code", "dd", "div", "dl", "dt", "em", "embed", "h1", "h2", "h3", "h4", "h5", "h6", "head",
        "hr", "i", "img", "li", "listing", "menu", "meta", "nobr", "ol", "p", "pre", "ruby", "s",
        "small", "span", "strike", "strong", "sub", "sup", "table", "tt", "u", "ul", "var", "font",
        "foreignobject", "annotation-xml", "desc", "title"});
    return set;
}

bool isOneOf(const QString &name, std::initializer_list<const char *> list)
{
    for (const char *item : list) {
        if (name == QLatin1String(item))
            return true;
    }
    return false;
}

bool isSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\n') || c == QLatin1Char('\t')
        || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool isAsciiLetter(QChar c)
{
    const ushort u = c.unicode() | 0x20;
    return u >= 'a' && u <= 'z';
}

// A tag name as the browser's tokenizer keeps it: ASCII letters in lower
// case, nothing else folded (the Kelvin sign stays itself), NUL replaced.
QString tagName(QStringView raw)
{
    QString name = raw.toString();
    for (QChar &c : name) {
        if (c.unicode() >= 'A' && c.unicode() <= 'Z')
            c = QChar(c.unicode() | 0x20);
        else if (c.isNull())
            c = QChar::ReplacementCharacter;
    }
    return name;
}

// Where `name`'s end tag starts at or after `from`, matched as the
// tokenizer matches it: ASCII letters in either case, nothing folded.
int findEndTag(const QString &s, const QString &name, int from)
{
    const int n = s.size();
    for (int at = s.indexOf(QLatin1String("</"), from); at >= 0;
         at = s.indexOf(QLatin1String("</"), at + 2)) {
        if (at + 2 + name.size() > n)
            return -1;
        if (tagName(QStringView(s).mid(at + 2, name.size())) == name)
            return at;
    }
    return -1;
}

struct Token
{
    enum Kind
    {
        StartTag,
        EndTag,
        Text,
        Comment,
        // A doctype, a stray "</>": nothing the page keeps.
        Nothing
    };
    Kind kind = Nothing;
    QString name;
    bool whitespace = false;
    int begin = 0;
    int end = 0;
};

} // namespace

// The browser's tree building for a body's content, as far as it decides
// which elements end up at the top level and where they close.
class TreeModel
{
public:
    // `afterInline`: the last top-level element before the HTML lays out
    // inline.
    explicit TreeModel(const QString &html, bool afterInline = false)
        : s(html)
        , n(html.size())
        , afterInline(afterInline)
    { }

    bool run();

    QStringList blocks;
    QVector<QStringList> elements;
    // Where each block starts in the HTML.
    QVector<int> offsets;
    // For each block, whether the last top-level element before it lays
    // out inline: what the tree building carries from block to block.
    QVector<bool> inlineBefore;
    // Every element closed at the end, and what it carries on from there.
    bool endedClosed = true;
    bool inlineAtEnd = false;
    QString failure;

private:
    enum class Mode
    {
        Body,
        Table,
        TableBody,
        Row,
        Cell
    };
    struct Node
    {
        QString name;
        // -1 for a scope marker in the formatting list.
        int id;
    };

    // Tokens
    bool next(int i, Token *token);
    bool tag(int i, Token *token);
    bool skipRawText(Token *token);
    bool skipForeign(Token *token);
    int markupEnd(int from) const;

    // Tree building
    bool process(const Token &t);
    bool inBody(const Token &t);
    bool startInBody(const QString &name);
    bool endInBody(const QString &name);
    bool inTable(const Token &t);
    bool inTableBody(const Token &t);
    bool inRow(const Token &t);
    bool inCell(const Token &t);
    bool adoption(const QString &name);
    bool anyOtherEnd(const QString &name);

    int insert(const QString &name, bool push = true);
    void reconstruct();
    void closeParagraph();
    void generateImpliedEnds(const QString &except = QString());
    void popUntil(const QString &name);
    void popUntilIn(std::initializer_list<const char *> set);
    void popWhileNot(std::initializer_list<const char *> set);
    void clearToMarker();
    void closeCell();
    bool resetMode();
    bool inScope(const QString &name, std::initializer_list<const char *> extra = {}) const;
    bool inTableScope(const QString &name) const;
    int indexOnStack(int id) const;
    int indexInFormatting(int id) const;
    QString current() const { return stack.isEmpty() ? QString() : stack.last().name; }
    bool fail(const QString &why);

    const QString &s;
    const int n;
    QVector<Node> stack;
    QVector<Node> formatting;
    Mode mode = Mode::Body;
    int lastId = 0;
    QStringList pieceElements;
    // Where the token being read starts, for the failure.
    int at = 0;
    // The last top-level element lays out inline.
    bool afterInline;
    // The token is text straight in the body, held in a <span>.
    bool wrapText = false;
};

bool TreeModel::fail(const QString &why)
{
    failure = QStringLiteral("%1 (at character %2)").arg(why).arg(at);
    return false;
}

bool TreeModel::run()
{
    QString piece;
    bool inPiece = false;
    int i = 0;
    while (i < n) {
        Token t;
        at = i;
        if (!next(i, &t))
            return false;
        // A comment straight in the body shows nothing.
        const bool dropped = t.kind == Token::Comment && stack.isEmpty();
        const bool inlineBeforeToken = afterInline;
        wrapText = false;
        if (!process(t))
            return false;
        const bool clean = stack.isEmpty() && formatting.isEmpty();
        if (inPiece || !clean || !pieceElements.isEmpty()) {
            if (!inPiece) {
                offsets << t.begin;
                inlineBefore << inlineBeforeToken;
            }
            if (wrapText)
                piece += QLatin1String("<span>") + s.midRef(t.begin, t.end - t.begin)
                    + QLatin1String("</span>");
            else if (!dropped)
                piece += s.midRef(t.begin, t.end - t.begin);
            inPiece = true;
            if (clean) {
                blocks << piece;
                elements << pieceElements;
                piece.clear();
                pieceElements.clear();
                inPiece = false;
            }
        }
        i = t.end;
    }
    // Open elements at the end close there, in the page as alone, as long as
    // nothing follows the blocks in the page.
    if (inPiece) {
        blocks << piece;
        elements << pieceElements;
    }
    endedClosed = !inPiece;
    inlineAtEnd = afterInline;
    return true;
}

// The token at `i`, as the browser's tokenizer reads it.
bool TreeModel::next(int i, Token *token)
{
    token->begin = i;
    const QChar c = s.at(i);
    const QChar c1 = i + 1 < n ? s.at(i + 1) : QChar();
    if (c == QLatin1Char('<')
        && (isAsciiLetter(c1)
            || (c1 == QLatin1Char('/') && i + 2 < n && isAsciiLetter(s.at(i + 2)))))
        return tag(i, token);
    if (c == QLatin1Char('<') && c1 == QLatin1Char('/') && i + 2 < n) {
        // "</>" is dropped; "</" before anything else opens a comment.
        token->kind = s.at(i + 2) == QLatin1Char('>') ? Token::Nothing : Token::Comment;
        token->end = markupEnd(i + 2);
        return true;
    }
    if (c == QLatin1Char('<') && c1 == QLatin1Char('!')) {
        if (s.midRef(i, 4) == QLatin1String("<!--")) {
            token->kind = Token::Comment;
            const int body = i + 4;
            if (s.midRef(body, 1) == QLatin1String(">")) {
                token->end = body + 1;
            } else if (s.midRef(body, 2) == QLatin1String("->")) {
                token->end = body + 2;
            } else {
                // Ends at "-->" or "--!>", whichever comes first.
                token->end = n;
                for (int dash = s.indexOf(QLatin1String("--"), body); dash >= 0;
                     dash = s.indexOf(QLatin1String("--"), dash + 1)) {
                    if (s.midRef(dash + 2, 1) == QLatin1String(">")) {
                        token->end = dash + 3;
                        break;
                    }
                    if (s.midRef(dash + 2, 2) == QLatin1String("!>")) {
                        token->end = dash + 4;
                        break;
                    }
                }
            }
            return true;
        }
        // A doctype or a bogus comment: up to the next '>'.
        token->kind = s.midRef(i + 2, 7).compare(QLatin1String("doctype"), Qt::CaseInsensitive) == 0
            ? Token::Nothing
            : Token::Comment;
        token->end = markupEnd(i + 2);
        return true;
    }
    if (c == QLatin1Char('<') && c1 == QLatin1Char('?')) {
        token->kind = Token::Comment;
        token->end = markupEnd(i + 2);
        return true;
    }
    // Text up to the next '<' that starts markup.
    token->kind = Token::Text;
    token->whitespace = true;
    int j = i;
    do {
        if (!isSpace(s.at(j)))
            token->whitespace = false;
        ++j;
    } while (j < n && s.at(j) != QLatin1Char('<'));
    token->end = j;
    return true;
}

int TreeModel::markupEnd(int from) const
{
    const int close = s.indexOf(QLatin1Char('>'), from);
    return close < 0 ? n : close + 1;
}

// A start or end tag from `i`: the name runs to whitespace, '/' or '>'; an
// attribute value is quoted only where a quote begins it.
bool TreeModel::tag(int i, Token *token)
{
    const bool isEnd = s.at(i + 1) == QLatin1Char('/');
    token->kind = isEnd ? Token::EndTag : Token::StartTag;
    int j = i + (isEnd ? 2 : 1);
    const int nameStart = j;
    while (j < n && !isSpace(s.at(j)) && s.at(j) != QLatin1Char('/') && s.at(j) != QLatin1Char('>'))
        ++j;
    token->name = tagName(QStringView(s).mid(nameStart, j - nameStart));
    auto stopsName = [this](int k) {
        const QChar c = s.at(k);
        return isSpace(c) || c == QLatin1Char('/') || c == QLatin1Char('>')
            || c == QLatin1Char('=');
    };
    while (true) {
        while (j < n && (isSpace(s.at(j)) || s.at(j) == QLatin1Char('/')))
            ++j;
        if (j >= n)
            return fail(QStringLiteral("a tag runs to the end"));
        if (s.at(j) == QLatin1Char('>'))
            break;
        // An attribute name; its first character may be anything.
        ++j;
        while (j < n && !stopsName(j))
            ++j;
        while (j < n && isSpace(s.at(j)))
            ++j;
        if (j >= n || s.at(j) != QLatin1Char('='))
            continue;
        ++j;
        while (j < n && isSpace(s.at(j)))
            ++j;
        if (j >= n)
            return fail(QStringLiteral("a tag runs to the end"));
        const QChar quote = s.at(j);
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
            const int close = s.indexOf(quote, j + 1);
            if (close < 0)
                return fail(QStringLiteral("a tag runs to the end"));
            j = close + 1;
        } else {
            while (j < n && !isSpace(s.at(j)) && s.at(j) != QLatin1Char('>'))
                ++j;
        }
    }
    token->end = j + 1;
    if (!isEnd && rawTextTags().contains(token->name))
        return skipRawText(token);
    if (!isEnd && isForeign(token->name) && s.at(j - 1) != QLatin1Char('/'))
        return skipForeign(token);
    return true;
}

// Foreign content: the token takes it up to and with its matching end tag.
bool TreeModel::skipForeign(Token *token)
{
    int depth = 1;
    for (int at = s.indexOf(QLatin1Char('<'), token->end); at >= 0;
         at = s.indexOf(QLatin1Char('<'), at + 1)) {
        if (s.midRef(at, 4) == QLatin1String("<!--")) {
            at = s.indexOf(QLatin1String("-->"), at);
            if (at < 0)
                break;
            continue;
        }
        const int nameAt = at + (at + 1 < n && s.at(at + 1) == QLatin1Char('/') ? 2 : 1);
        if (nameAt >= n || !s.at(nameAt).isLetter())
            continue;
        Token inner;
        if (!tag(at, &inner))
            return false;
        if (inner.kind == Token::StartTag && leavesForeignContent().contains(inner.name))
            return fail(QStringLiteral("<%1> inside <%2>").arg(inner.name, token->name));
        if (inner.name == token->name) {
            const bool closesItself = s.at(inner.end - 2) == QLatin1Char('/');
            depth += inner.kind == Token::EndTag ? -1 : closesItself ? 0 : 1;
            if (depth == 0) {
                token->end = inner.end;
                return true;
            }
        }
        at = inner.end - 1;
    }
    return fail(QStringLiteral("<%1> runs to the end").arg(token->name));
}

// An element whose content is text: the token takes it up to and with its
// end tag.
bool TreeModel::skipRawText(Token *token)
{
    int at = token->end;
    while (true) {
        at = findEndTag(s, token->name, at);
        if (at < 0)
            return fail(QStringLiteral("<%1> runs to the end").arg(token->name));
        const int after = at + 2 + token->name.size();
        if (after < n
            && (isSpace(s.at(after)) || s.at(after) == QLatin1Char('/')
                || s.at(after) == QLatin1Char('>')))
            break;
        at = after;
    }
    if (token->name == QLatin1String("script")
        && s.midRef(token->end, at - token->end).contains(QLatin1String("<!--")))
        return fail(QStringLiteral("a comment inside <script>"));
    Token end;
    if (!tag(at, &end))
        return false;
    token->end = end.end;
    return true;
}

bool TreeModel::process(const Token &t)
{
    switch (mode) {
    case Mode::Body:
        return inBody(t);
    case Mode::Table:
        return inTable(t);
    case Mode::TableBody:
        return inTableBody(t);
    case Mode::Row:
        return inRow(t);
    case Mode::Cell:
        return inCell(t);
    }
    return false;
}

bool TreeModel::inBody(const Token &t)
{
    switch (t.kind) {
    case Token::Text:
        reconstruct();
        // Text straight in the body is no element, and a patch can only
        // replace elements: the page holds it in a <span>, which lays out
        // as the bare text does. Whitespace matters only beside inline
        // content.
        if (stack.isEmpty() && (!t.whitespace || afterInline)) {
            insert(QStringLiteral("span"), false);
            wrapText = true;
        }
        return true;
    case Token::StartTag:
        return startInBody(t.name);
    case Token::EndTag:
        return endInBody(t.name);
    case Token::Comment:
    case Token::Nothing:
        return true;
    }
    return true;
}

bool TreeModel::startInBody(const QString &name)
{
    if (notModelled().contains(name))
        return fail(QStringLiteral("<%1> is not modelled").arg(name));
    if (ignoredInBody().contains(name))
        return true;
    if (isForeign(name)) {
        reconstruct();
        insert(name, false);
        return true;
    }
    if (paragraphClosers().contains(name)) {
        closeParagraph();
        insert(name);
    } else if (headings().contains(name)) {
        closeParagraph();
        if (headings().contains(current()))
            stack.removeLast();
        insert(name);
    } else if (name == QLatin1String("pre") || name == QLatin1String("listing")) {
        closeParagraph();
        insert(name);
    } else if (name == QLatin1String("li") || name == QLatin1String("dd")
        || name == QLatin1String("dt")) {
        const bool isItem = name == QLatin1String("li");
        for (int k = stack.size() - 1; k >= 0; --k) {
            const QString &node = stack.at(k).name;
            if (isItem ? node == name
                       : (node == QLatin1String("dd") || node == QLatin1String("dt"))) {
                generateImpliedEnds(node);
                popUntil(node);
                break;
            }
            if (special().contains(node) && node != QLatin1String("address")
                && node != QLatin1String("div") && node != QLatin1String("p"))
                break;
        }
        closeParagraph();
        insert(name);
    } else if (name == QLatin1String("button")) {
        if (inScope(name)) {
            generateImpliedEnds();
            popUntil(name);
        }
        reconstruct();
        insert(name);
    } else if (formattingTags().contains(name)) {
        if (name == QLatin1String("a")) {
            for (int k = formatting.size() - 1; k >= 0 && formatting.at(k).id >= 0; --k) {
                if (formatting.at(k).name != name)
                    continue;
                const int id = formatting.at(k).id;
                if (!adoption(name))
                    return false;
                for (int f = 0; f < formatting.size(); ++f) {
                    if (formatting.at(f).id == id)
                        formatting.remove(f--);
                }
                for (int e = 0; e < stack.size(); ++e) {
                    if (stack.at(e).id == id)
                        stack.remove(e--);
                }
                break;
            }
        }
        reconstruct();
        formatting.append({name, insert(name)});
    } else if (name == QLatin1String("applet") || name == QLatin1String("marquee")
        || name == QLatin1String("object")) {
        reconstruct();
        insert(name);
        formatting.append({QString(), -1});
    } else if (name == QLatin1String("table")) {
        // The page has no doctype: in quirks mode a table does not end a <p>.
        insert(name);
        mode = Mode::Table;
    } else if (name == QLatin1String("hr")) {
        closeParagraph();
        insert(name, false);
    } else if (voidTags().contains(name) || name == QLatin1String("image")) {
        const bool reopens = !isOneOf(
            name, {"param", "source", "track", "base", "basefont", "bgsound", "link", "meta"});
        if (reopens)
            reconstruct();
        insert(name == QLatin1String("image") ? QStringLiteral("img") : name, false);
    } else if (rawTextTags().contains(name)) {
        if (name == QLatin1String("xmp")) {
            closeParagraph();
            reconstruct();
        }
        insert(name, false);
    } else if (name == QLatin1String("optgroup") || name == QLatin1String("option")) {
        if (current() == QLatin1String("option"))
            stack.removeLast();
        reconstruct();
        insert(name);
    } else {
        reconstruct();
        insert(name);
    }
    return true;
}

bool TreeModel::endInBody(const QString &name)
{
    if (scopedBlockEnds().contains(name)) {
        if (inScope(name)) {
            generateImpliedEnds();
            popUntil(name);
        }
    } else if (name == QLatin1String("p")) {
        // A stray </p> makes an empty paragraph.
        if (!inScope(name, {"button"}))
            insert(name);
        generateImpliedEnds(name);
        popUntil(name);
    } else if (name == QLatin1String("li")) {
        if (inScope(name, {"ol", "ul"})) {
            generateImpliedEnds(name);
            popUntil(name);
        }
    } else if (name == QLatin1String("dd") || name == QLatin1String("dt")) {
        if (inScope(name)) {
            generateImpliedEnds(name);
            popUntil(name);
        }
    } else if (headings().contains(name)) {
        bool any = false;
        for (const QString &h : headings())
            any = any || inScope(h);
        if (any) {
            generateImpliedEnds();
            popUntilIn({"h1", "h2", "h3", "h4", "h5", "h6"});
        }
    } else if (formattingTags().contains(name)) {
        return adoption(name);
    } else if (name == QLatin1String("applet") || name == QLatin1String("marquee")
        || name == QLatin1String("object")) {
        if (inScope(name)) {
            generateImpliedEnds();
            popUntil(name);
            clearToMarker();
        }
    } else if (name == QLatin1String("br")) {
        // "</br>" is read as "<br>".
        reconstruct();
        insert(name, false);
    } else if (notModelled().contains(name) || isForeign(name)) {
        return fail(QStringLiteral("</%1> is not modelled").arg(name));
    } else {
        return anyOtherEnd(name);
    }
    return true;
}

bool TreeModel::anyOtherEnd(const QString &name)
{
    for (int k = stack.size() - 1; k >= 0; --k) {
        if (stack.at(k).name == name) {
            generateImpliedEnds(name);
            stack.resize(k);
            return true;
        }
        if (special().contains(stack.at(k).name))
            return true;
    }
    return true;
}

// The end tag of an inline formatting element, or an <a> inside an <a>:
// the browser's adoption agency. Where a block sits inside the formatting
// element, the block moves out to the formatting element's parent and a new
// formatting element takes its content; with the body as that parent the
// block becomes a top-level element of its own.
bool TreeModel::adoption(const QString &name)
{
    if (current() == name) {
        const int id = stack.last().id;
        bool listed = false;
        for (const Node &f : formatting)
            listed = listed || f.id == id;
        if (!listed) {
            stack.removeLast();
            return true;
        }
    }
    for (int round = 0; round < 8; ++round) {
        int f = formatting.size() - 1;
        while (f >= 0 && formatting.at(f).id >= 0 && formatting.at(f).name != name)
            --f;
        if (f < 0 || formatting.at(f).id < 0)
            return anyOtherEnd(name);
        const int formattingId = formatting.at(f).id;
        const int k = indexOnStack(formattingId);
        if (k < 0) {
            formatting.remove(f);
            return true;
        }
        for (int j = stack.size() - 1; j > k; --j) {
            if (scopeBoundaries().contains(stack.at(j).name))
                return true;
        }
        int furthest = -1;
        for (int j = k + 1; j < stack.size() && furthest < 0; ++j) {
            if (special().contains(stack.at(j).name))
                furthest = j;
        }
        if (furthest < 0) {
            stack.resize(k);
            formatting.remove(f);
            return true;
        }
        if (k > 0 && isOneOf(stack.at(k - 1).name, {"table", "tbody", "tfoot", "thead", "tr"}))
            return fail(QStringLiteral("a block inside <%1> inside a table").arg(name));
        const int furthestId = stack.at(furthest).id;
        int bookmark = f;
        int lastNode = furthestId;
        int node = furthest;
        for (int inner = 1;; ++inner) {
            --node;
            if (node == k)
                break;
            // The page's browser gives up after three steps and keeps the
            // rest open, where today's parsers go on: the two disagree on
            // what every later block is wrapped in.
            if (inner > 3)
                return fail(QStringLiteral("inline formatting misnested more than three deep"));
            const int listed = indexInFormatting(stack.at(node).id);
            if (listed < 0) {
                stack.remove(node);
                continue;
            }
            const int cloneId = ++lastId;
            formatting[listed].id = cloneId;
            stack[node].id = cloneId;
            if (lastNode == furthestId)
                bookmark = listed + 1;
            lastNode = cloneId;
        }
        if (k == 0)
            pieceElements << stack.at(indexOnStack(lastNode)).name;
        // The formatting element's stand-in, inside the block.
        const Node standIn {name, ++lastId};
        formatting.insert(bookmark, standIn);
        formatting.remove(bookmark <= f ? f + 1 : f);
        stack.remove(k);
        stack.insert(indexOnStack(furthestId) + 1, standIn);
    }
    return true;
}

bool TreeModel::inTable(const Token &t)
{
    const QString &name = t.name;
    switch (t.kind) {
    case Token::Text:
        return t.whitespace || fail(QStringLiteral("text straight inside a table"));
    case Token::Comment:
    case Token::Nothing:
        return true;
    case Token::StartTag:
        if (name == QLatin1String("tbody") || name == QLatin1String("thead")
            || name == QLatin1String("tfoot")) {
            popWhileNot({"table"});
            insert(name);
            mode = Mode::TableBody;
            return true;
        }
        if (name == QLatin1String("tr") || name == QLatin1String("td")
            || name == QLatin1String("th")) {
            popWhileNot({"table"});
            insert(QStringLiteral("tbody"));
            mode = Mode::TableBody;
            return process(t);
        }
        if (name == QLatin1String("table")) {
            if (!inTableScope(name))
                return true;
            popUntil(name);
            return resetMode() && process(t);
        }
        return fail(QStringLiteral("<%1> straight inside a table").arg(name));
    case Token::EndTag:
        if (name == QLatin1String("table")) {
            if (inTableScope(name)) {
                popUntil(name);
                return resetMode();
            }
            return true;
        }
        if (isOneOf(name,
                {"body", "caption", "col", "colgroup", "html", "tbody", "td", "tfoot", "th",
                    "thead", "tr"}))
            return true;
        return fail(QStringLiteral("</%1> straight inside a table").arg(name));
    }
    return true;
}

bool TreeModel::inTableBody(const Token &t)
{
    const QString &name = t.name;
    if (t.kind == Token::StartTag && name == QLatin1String("tr")) {
        popWhileNot({"tbody", "tfoot", "thead"});
        insert(name);
        mode = Mode::Row;
        return true;
    }
    if (t.kind == Token::StartTag && (name == QLatin1String("td") || name == QLatin1String("th"))) {
        popWhileNot({"tbody", "tfoot", "thead"});
        insert(QStringLiteral("tr"));
        mode = Mode::Row;
        return process(t);
    }
    if (t.kind == Token::EndTag && isOneOf(name, {"tbody", "tfoot", "thead"})) {
        if (inTableScope(name)) {
            popWhileNot({"tbody", "tfoot", "thead"});
            stack.removeLast();
            mode = Mode::Table;
        }
        return true;
    }
    if ((t.kind == Token::StartTag
            && isOneOf(name, {"caption", "col", "colgroup", "tbody", "tfoot", "thead"}))
        || (t.kind == Token::EndTag && name == QLatin1String("table"))) {
        if (!inTableScope(QStringLiteral("tbody")) && !inTableScope(QStringLiteral("thead"))
            && !inTableScope(QStringLiteral("tfoot")))
            return true;
        popWhileNot({"tbody", "tfoot", "thead"});
        stack.removeLast();
        mode = Mode::Table;
        return process(t);
    }
    if (t.kind == Token::EndTag
        && isOneOf(name, {"body", "caption", "col", "colgroup", "html", "td", "th", "tr"}))
        return true;
    return inTable(t);
}

bool TreeModel::inRow(const Token &t)
{
    const QString &name = t.name;
    if (t.kind == Token::StartTag && (name == QLatin1String("td") || name == QLatin1String("th"))) {
        popWhileNot({"tr"});
        insert(name);
        formatting.append({QString(), -1});
        mode = Mode::Cell;
        return true;
    }
    const bool endsRow = t.kind == Token::EndTag && name == QLatin1String("tr");
    const bool closesRow
        = (t.kind == Token::StartTag
              && isOneOf(name, {"caption", "col", "colgroup", "tbody", "tfoot", "thead", "tr"}))
        || (t.kind == Token::EndTag && name == QLatin1String("table"))
        || (t.kind == Token::EndTag && isOneOf(name, {"tbody", "tfoot", "thead"})
            && inTableScope(name));
    if (endsRow || closesRow) {
        if (!inTableScope(QStringLiteral("tr")))
            return true;
        popWhileNot({"tr"});
        stack.removeLast();
        mode = Mode::TableBody;
        return endsRow || process(t);
    }
    if (t.kind == Token::EndTag
        && isOneOf(name,
            {"body", "caption", "col", "colgroup", "html", "td", "th", "tbody", "tfoot", "thead"}))
        return true;
    return inTable(t);
}

bool TreeModel::inCell(const Token &t)
{
    const QString &name = t.name;
    if (t.kind == Token::EndTag && (name == QLatin1String("td") || name == QLatin1String("th"))) {
        if (inTableScope(name)) {
            generateImpliedEnds();
            popUntil(name);
            clearToMarker();
            mode = Mode::Row;
        }
        return true;
    }
    if (t.kind == Token::StartTag
        && isOneOf(
            name, {"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead", "tr"})) {
        closeCell();
        return process(t);
    }
    if (t.kind == Token::EndTag && isOneOf(name, {"body", "caption", "col", "colgroup", "html"}))
        return true;
    if (t.kind == Token::EndTag && isOneOf(name, {"table", "tbody", "tfoot", "thead", "tr"})) {
        if (!inTableScope(name))
            return true;
        closeCell();
        return process(t);
    }
    return inBody(t);
}

void TreeModel::closeCell()
{
    generateImpliedEnds();
    popUntilIn({"td", "th"});
    clearToMarker();
    mode = Mode::Row;
}

bool TreeModel::resetMode()
{
    for (int k = stack.size() - 1; k >= 0; --k) {
        const QString &name = stack.at(k).name;
        if (name == QLatin1String("td") || name == QLatin1String("th")) {
            mode = Mode::Cell;
            return true;
        }
        if (name == QLatin1String("tr")) {
            mode = Mode::Row;
            return true;
        }
        if (name == QLatin1String("tbody") || name == QLatin1String("thead")
            || name == QLatin1String("tfoot")) {
            mode = Mode::TableBody;
            return true;
        }
        if (name == QLatin1String("table")) {
            mode = Mode::Table;
            return true;
        }
    }
    mode = Mode::Body;
    return true;
}

// Inserts an element at the current node; one inserted straight into the
// body is one of the page's top-level elements.
int TreeModel::insert(const QString &name, bool push)
{
    if (stack.isEmpty()) {
        pieceElements << name;
        afterInline = !paragraphClosers().contains(name) && !headings().contains(name)
            && !isOneOf(name, {"dd", "dt", "hr", "li", "listing", "pre", "table", "xmp"});
    }
    if (push)
        stack.append({name, ++lastId});
    return lastId;
}

// Inline formatting closed by a block around it opens again in what comes
// next.
void TreeModel::reconstruct()
{
    int k = formatting.size() - 1;
    if (k < 0 || formatting.at(k).id < 0 || indexOnStack(formatting.at(k).id) >= 0)
        return;
    while (k > 0 && formatting.at(k - 1).id >= 0 && indexOnStack(formatting.at(k - 1).id) < 0)
        --k;
    for (; k < formatting.size(); ++k)
        formatting[k].id = insert(formatting.at(k).name);
}

void TreeModel::closeParagraph()
{
    if (!inScope(QStringLiteral("p"), {"button"}))
        return;
    generateImpliedEnds(QStringLiteral("p"));
    popUntil(QStringLiteral("p"));
}

void TreeModel::generateImpliedEnds(const QString &except)
{
    while (!stack.isEmpty() && impliedEnds().contains(current()) && current() != except)
        stack.removeLast();
}

void TreeModel::popUntil(const QString &name)
{
    while (!stack.isEmpty()) {
        const bool found = stack.last().name == name;
        stack.removeLast();
        if (found)
            return;
    }
}

void TreeModel::popUntilIn(std::initializer_list<const char *> set)
{
    while (!stack.isEmpty()) {
        const bool found = isOneOf(stack.last().name, set);
        stack.removeLast();
        if (found)
            return;
    }
}

void TreeModel::popWhileNot(std::initializer_list<const char *> set)
{
    while (!stack.isEmpty() && !isOneOf(current(), set))
        stack.removeLast();
}

void TreeModel::clearToMarker()
{
    while (!formatting.isEmpty()) {
        const bool marker = formatting.last().id < 0;
        formatting.removeLast();
        if (marker)
            return;
    }
}

bool TreeModel::inScope(const QString &name, std::initializer_list<const char *> extra) const
{
    for (int k = stack.size() - 1; k >= 0; --k) {
        const QString &node = stack.at(k).name;
        if (node == name)
            return true;
        if (scopeBoundaries().contains(node) || isOneOf(node, extra))
            return false;
    }
    return false;
}

bool TreeModel::inTableScope(const QString &name) const
{
    for (int k = stack.size() - 1; k >= 0; --k) {
        const QString &node = stack.at(k).name;
        if (node == name)
            return true;
        if (node == QLatin1String("table") || node == QLatin1String("html")
            || node == QLatin1String("template"))
            return false;
    }
    return false;
}

int TreeModel::indexOnStack(int id) const
{
    for (int k = stack.size() - 1; k >= 0; --k) {
        if (stack.at(k).id == id)
            return k;
    }
    return -1;
}

int TreeModel::indexInFormatting(int id) const
{
    for (int k = formatting.size() - 1; k >= 0; --k) {
        if (formatting.at(k).id == id)
            return k;
    }
    return -1;
}

HtmlBlocks HtmlBlocks::split(const QString &html, const QVector<int> &cuts, int largest)
{
    HtmlBlocks result;
    TreeModel model(html);
    if (!model.run()) {
        result.m_failure = model.failure;
        return result;
    }
    result.m_failure.clear();
    result.appendModel(html, 0, html.size(), model, cuts, largest);
    return result;
}

// The blocks the model found in `html` from `from` to `to`, each too large
// one cut again.
void HtmlBlocks::appendModel(const QString &html, int from, int to, const TreeModel &model,
    const QVector<int> &cuts, int largest)
{
    for (int i = 0; i < model.blocks.size(); ++i) {
        const int start = from + model.offsets.at(i);
        const int end = i + 1 < model.offsets.size() ? from + model.offsets.at(i + 1) : to;
        if (largest <= 0 || model.blocks.at(i).size() <= largest
            || !appendCut(html, start, end, cuts)) {
            m_blocks << model.blocks.at(i);
            m_elements << model.elements.at(i);
            m_offsets << start;
        }
        m_inlineBefore << (model.inlineBefore.at(i) ? Inline : Block);
        while (m_inlineBefore.size() < m_offsets.size())
            m_inlineBefore << Cut;
    }
}

// Tree building depends on what came before only through the elements left
// open and whether the last top-level element lays out inline. A block that
// the model began (not one cut out of a larger one) begins with nothing
// open: from there, the changed stretch is split alone, and the blocks
// after it stand as they were once the stretch ends as they began.
HtmlBlocks HtmlBlocks::splice(const HtmlBlocks &old, const QString &html, int from, int oldTo,
    int newTo, const QVector<int> &cuts, int largest)
{
    const int count = old.m_offsets.size();
    if (!old.isSplittable() || old.m_inlineBefore.size() != count)
        return split(html, cuts, largest);
    const int delta = newTo - oldTo;
    // The last block the model began at or before `from`.
    int first = int(std::upper_bound(old.m_offsets.cbegin(), old.m_offsets.cend(), from)
                    - old.m_offsets.cbegin())
        - 1;
    while (first >= 0 && old.m_inlineBefore.at(first) == Cut)
        --first;
    const int start = first >= 0 ? old.m_offsets.at(first) : 0;
    const bool inlineAtStart = first >= 0 && old.m_inlineBefore.at(first) == Inline;
    first = std::max(first, 0);
    // The first block the model began at or after `oldTo`; a few more
    // where the stretch does not end as that one begins.
    int last = int(std::lower_bound(old.m_offsets.cbegin(), old.m_offsets.cend(), oldTo)
        - old.m_offsets.cbegin());
    for (int tries = 0; tries < 4; ++tries) {
        while (last < count && old.m_inlineBefore.at(last) == Cut)
            ++last;
        const int end = last < count ? old.m_offsets.at(last) + delta : html.size();
        const QString stretch = html.mid(start, end - start);
        TreeModel model(stretch, inlineAtStart);
        if (!model.run())
            return split(html, cuts, largest);
        if (last < count
            && (!model.endedClosed
                || model.inlineAtEnd != (old.m_inlineBefore.at(last) == Inline))) {
            ++last;
            continue;
        }
        HtmlBlocks result;
        result.m_failure.clear();
        result.m_blocks = old.m_blocks.mid(0, first);
        result.m_elements = old.m_elements.mid(0, first);
        result.m_offsets = old.m_offsets.mid(0, first);
        result.m_inlineBefore = old.m_inlineBefore.mid(0, first);
        result.appendModel(html, start, end, model, cuts, largest);
        const int rest = count - last;
        result.m_blocks.reserve(result.m_blocks.size() + rest);
        for (int i = last; i < count; ++i) {
            result.m_blocks << old.m_blocks.at(i);
            result.m_elements << old.m_elements.at(i);
            result.m_offsets << old.m_offsets.at(i) + delta;
            result.m_inlineBefore << old.m_inlineBefore.at(i);
        }
        return result;
    }
    return split(html, cuts, largest);
}

// A block too large for a page, cut where the pieces of the conversion
// begin, each piece split alone: what the browser would carry from one
// piece into the next (formatting an unescaped tag leaves open to the end)
// is dropped, and the block can be shown a part at a time and patched. True
// when every piece splits; nothing is appended otherwise.
bool HtmlBlocks::appendCut(const QString &html, int start, int end, const QVector<int> &cuts)
{
    QVector<int> bounds {start};
    for (auto at = std::upper_bound(cuts.cbegin(), cuts.cend(), start);
         at != cuts.cend() && *at < end; ++at)
        bounds << *at;
    bounds << end;
    if (bounds.size() <= 2)
        return false;
    HtmlBlocks cut;
    for (int i = 0; i + 1 < bounds.size(); ++i) {
        const QString text = html.mid(bounds.at(i), bounds.at(i + 1) - bounds.at(i));
        TreeModel piece(text);
        if (!piece.run())
            return false;
        cut.m_blocks << piece.blocks;
        cut.m_elements << piece.elements;
        for (int offset : qAsConst(piece.offsets))
            cut.m_offsets << bounds.at(i) + offset;
    }
    m_blocks << cut.m_blocks;
    m_elements << cut.m_elements;
    m_offsets << cut.m_offsets;
    return true;
}
