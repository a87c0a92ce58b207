/*
 * Locates KaTeX under a folder fixed at build time and makes each variant of its style sheet from
 * the same katex.css, by rewriting or removing the font sources. The sheet is read anew on each
 * call; only the patterns are kept. If it cannot be read, the result is an empty string.
 */
#include "markdown/mathassets.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

namespace {

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Each font face's list of sources: "url(fonts/X.woff2) format('woff2'),
// url(fonts/X.woff) format('woff'), url(fonts/X.ttf) format('truetype')".
const QRegularExpression &fontSources()
{
    // The one capture is the file name without its ending, which embeddedStyleSheet() reuses to
    // find the .ttf.
    static const QRegularExpression sources(
        QStringLiteral("url\\(fonts/([\\w-]+)\\.woff2\\) format\\('woff2'\\),\\s*"
                       "url\\(fonts/[\\w-]+\\.woff\\) format\\('woff'\\),\\s*"
                       "url\\(fonts/[\\w-]+\\.ttf\\) format\\('truetype'\\)"));
    return sources;
}

} // namespace

namespace MathAssets {

QString folder()
{
    return QStringLiteral(NODREL_KATEX_DIR);
}

QString scriptPath()
{
    return folder() + QStringLiteral("/katex.js");
}

QString styleSheet()
{
    const QString fonts = QUrl::fromLocalFile(folder() + QStringLiteral("/fonts/")).toString();
    QString sheet = readText(folder() + QStringLiteral("/katex.css"));
    return sheet.replace(QStringLiteral("url(fonts/"), QStringLiteral("url(") + fonts);
}

QString embeddedStyleSheet()
{
    const QString sheet = readText(folder() + QStringLiteral("/katex.css"));
    QString embedded;
    int from = 0;
    QRegularExpressionMatchIterator matches = fontSources().globalMatch(sheet);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        QFile font(
            folder() + QStringLiteral("/fonts/") + match.captured(1) + QStringLiteral(".ttf"));
        // Copies the sheet up to this list of sources; moving on to the match's end then drops all
        // three, and the single data: URL takes their place.
        embedded += sheet.mid(from, match.capturedStart() - from);
        if (font.open(QIODevice::ReadOnly))
            embedded += QStringLiteral("url(data:font/ttf;base64,")
                + QString::fromLatin1(font.readAll().toBase64())
                + QStringLiteral(") format('truetype')");
        from = match.capturedEnd();
    }
    return embedded + sheet.mid(from);
}

QString systemFontStyleSheet()
{
    // The match ends at the first "}", which is enough as a font face holds no nested braces.
    static const QRegularExpression fontFace(QStringLiteral("@font-face\\s*\\{[^}]*\\}\\s*"));
    return readText(folder() + QStringLiteral("/katex.css")).remove(fontFace);
}

bool holdsMath(const QString &html)
{
    // The class name's quote is left open, so longer names such as "katex-display" match as well.
    return html.contains(QLatin1String("<span class=\"katex"));
}

} // namespace MathAssets
