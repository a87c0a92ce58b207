#include "ui/editor/spellingskips.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QRegularExpression &skippedParts()
{
    // One alternative per kind, each matched whole:
    static const QRegularExpression parts(QStringLiteral(
        // a link's or a picture's target, with its title: "](url "title")"
        "\\]\\([^)]*\\)"
        // a reference: "][label]"
        "|\\]\\[[^\\]]*\\]"
        // a reference definition's label and address: "[id]: url"
        "|^ {0,3}\\[[^\\]]+\\]:\\s*\\S+"
        // an autolink: "<https://a.b>", "<a@b.c>"
        "|<[A-Za-z][A-Za-z0-9+.-]*:[^\\s<>]*>|<[^\\s<>@]+@[^\\s<>]+>"
        // an HTML tag with its attributes
        "|</?[A-Za-z][A-Za-z0-9-]*(?:\\s[^<>]*)?/?>"
        // an anchor: "#api-documentation"; not "C#", not a heading's "# "
        "|(?<![\\w&#])#[\\w-]+"
        // display maths, then inline maths, not prices like "$5 and $10"
        "|\\$\\$.+?\\$\\$"
        "|(?<![\\\\$\\w])\\$(?=\\S)[^$]*?(?<=[^\\s\\\\])\\$(?![\\d$])"));
    return parts;
}

bool isPathSign(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('~');
}

} // namespace

void SpellingSkips::clear(const QString &line, QVector<bool> *prose)
{
    QRegularExpressionMatchIterator it = skippedParts().globalMatch(line);
    while (it.hasNext()) {
        const QRegularExpressionMatch part = it.next();
        std::fill(
            prose->begin() + part.capturedStart(), prose->begin() + part.capturedEnd(), false);
    }
}

bool SpellingSkips::inAddressOrFileName(const QString &line, int start, int end)
{
    // The whole run of text without spaces that holds the word.
    while (start > 0 && !line.at(start - 1).isSpace())
        --start;
    while (end < line.size() && !line.at(end).isSpace())
        ++end;
    QStringRef token = line.midRef(start, end - start);
    if (token.contains(QLatin1String("://")) || token.contains(QLatin1Char('@'))
        || token.startsWith(QLatin1String("www."), Qt::CaseInsensitive))
        return true;
    // Punctuation around it belongs to the sentence: "(see a.md)."
    static const QString around = QStringLiteral("()[]{}<>\"'`*_,;:.!?");
    while (!token.isEmpty() && around.contains(token.front()))
        token = token.mid(1);
    while (!token.isEmpty() && around.contains(token.back()))
        token.chop(1);
    if (std::any_of(token.begin(), token.end(), isPathSign))
        return true;
    // A name with an extension: "pic.png", "GOVERNANCE.md", "v8.h".
    static const QRegularExpression fileName(
        QStringLiteral("^[\\w-]+(\\.[\\w-]+)*\\.[A-Za-z][A-Za-z0-9]{0,5}$"));
    return fileName.match(token).hasMatch();
}
