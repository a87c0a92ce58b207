/*
 * Puts the preview's style sheet together as bytes and packs it into a data: URL. sheet() starts
 * from the readable style and appends the chosen one, so that at equal weight the later rules win.
 * A user's file is appended only once problemWith() has nothing to say about it; that check works
 * on a decoded, simplified copy, while the file's own bytes go into the sheet. apply() is a
 * separate step that takes the finished URL.
 */
#include "ui/preview/previewstyle.h"

#include "document/localfile.h"
#include "markdown/mathassets.h"
#include "ui/preview/previewpage.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QPalette>
#include <QRegularExpression>
#include <QTextCodec>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace {

// A resource that cannot be opened gives an empty array, so the sheet just lacks that part.
QByteArray resource(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// KaTeX's sheet comes along for typeset math; its fonts load from the
// installed package's files only where math shows.
QByteArray readableSheet()
{
    return resource(QStringLiteral(":/css/preview")) + MathAssets::styleSheet().toUtf8();
}

// Base64 keeps characters such as '#' and '%' in the CSS from being read as URL syntax.
QUrl dataUrl(const QByteArray &css)
{
    return QUrl(QStringLiteral("data:text/css;charset=utf-8;base64,")
        + QString::fromLatin1(css.toBase64()));
}

// CSS lets any character be written as an escape, "\75 rl(" for "url(";
// the checks read the text as the browser does.
QString unescaped(const QString &css)
{
    QString plain;
    plain.reserve(css.size());
    for (int i = 0; i < css.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (css.at(i) != QLatin1Char('\\') || i + 1 >= css.size()) {
            plain.append(css.at(i));
            continue;
        }
        int digits = 0;
        while (digits < 6 && i + 1 + digits < css.size()
            && isxdigit(css.at(i + 1 + digits).toLatin1()))
            ++digits;
        if (digits == 0) {
            plain.append(css.at(++i));
            continue;
        }
        // For "\75 rl(" two digits are found, 0x75 is "u", and i moves on to the last digit.
        const uint code = css.mid(i + 1, digits).toUInt(nullptr, 16);
        plain.append(QString::fromUcs4(&code, 1));
        i += digits;
        // One space after the digits only ends the escape. Left in, the example would read "u rl("
        // and the address pattern would miss it.
        if (i + 1 < css.size() && css.at(i + 1).isSpace())
            ++i;
    }
    return plain;
}

QString withoutComments(QString css)
{
    // The "$" lets a comment that is never closed run to the end of the text.
    static const QRegularExpression comment(
        QStringLiteral("/\\*.*?(\\*/|$)"), QRegularExpression::DotMatchesEverythingOption);
    return css.replace(comment, QStringLiteral(" "));
}

} // namespace

QString PreviewStyle::problemWith(const QByteArray &css)
{
    QTextCodec::ConverterState state;
    const QString text
        = QTextCodec::codecForName("UTF-8")->toUnicode(css.constData(), css.size(), &state);
    // A zero byte is valid UTF-8, so the decoder does not count it and it needs its own test.
    if (state.invalidChars > 0 || css.contains('\0'))
        return QObject::tr("it is not a text file");
    const QString plain = withoutComments(unescaped(text)).toLower();
    if (plain.contains(QLatin1String("@import")))
        return QObject::tr("it imports other style sheets");
    // Every address must be data in the sheet itself; a string in an image
    // set is an address too.
    static const QRegularExpression address(
        QStringLiteral("(url|image-set|image|cross-fade)\\(\\s*(['\"]?)\\s*([^)'\"\\s]*)"));
    for (auto match = address.globalMatch(plain); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        // Only url() with a data: address passes. "url(#a)" captures "#a" and is refused, and so
        // is image-set() even around data.
        if (found.captured(1) != QLatin1String("url")
            || !found.captured(3).startsWith(QLatin1String("data:")))
            return QObject::tr("it loads files or addresses");
    }
    return QString();
}

QUrl PreviewStyle::sheet(Style style, const QString &file, QString *problem)
{
    QByteArray css = readableSheet();
    switch (style) {
    case Style::Classic:
        break;
    case Style::GitHub:
        css += '\n' + resource(QStringLiteral(":/css/github"));
        break;
    case Style::Dark:
        css += '\n' + resource(QStringLiteral(":/css/dark"));
        break;
    case Style::File: {
        QString why;
        QFile user(file);
        // The file must prove regular before it is opened, since opening a named pipe could block.
        if (file.isEmpty() || !LocalFile::isRegular(file) || !user.open(QIODevice::ReadOnly))
            why = QObject::tr("it cannot be read");
        else if (user.size() > MaxFileBytes)
            why = QObject::tr("it is larger than 1 MB");
        else {
            const QByteArray own = user.readAll();
            why = problemWith(own);
            if (why.isEmpty())
                css += '\n' + own;
        }
        // Success writes an empty string here; the built-in styles leave the caller's string
        // untouched.
        if (problem)
            *problem = why;
        break;
    }
    }
    return dataUrl(css);
}

void PreviewStyle::apply(QWebView *view, const QUrl &sheet, const QColor &background)
{
    QPalette palette = view->page()->palette();
    palette.setColor(QPalette::Base, background);
    view->page()->setPalette(palette);
    view->settings()->setUserStyleSheetUrl(sheet);
}
