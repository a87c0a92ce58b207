#include "ui/export/exportpage.h"

#include "markdown/mathassets.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

QString resourceText(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The language the page declares: the user's, as the best guess at the
// document's.
QString language()
{
    const QString name = QLocale().bcp47Name();
    return name.isEmpty() || name == QLatin1String("C") ? QStringLiteral("en") : name;
}

// The plain text of the first heading of `body`; empty when it has none.
QString firstHeading(const QString &body)
{
    // The first opening tag only, then its end: one pass over a long body
    // whatever raw HTML it holds.
    static const QRegularExpression opening(
        QStringLiteral("<h([1-6])\\b[^>]*>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = opening.match(body);
    if (!match.hasMatch())
        return QString();
    const int start = match.capturedEnd();
    const int end
        = body.indexOf(QStringLiteral("</h") + match.captured(1), start, Qt::CaseInsensitive);
    if (end < 0)
        return QString();
    return QTextDocumentFragment::fromHtml(body.mid(start, end - start)).toPlainText().simplified();
}

const QString &styleSheet()
{
    static const QString sheet = resourceText(QStringLiteral(":/css/page"))
        + resourceText(QStringLiteral(":/css/preview"));
    return sheet;
}

QString page(const QString &body, const QString &title, ExportPage::MathFonts fonts)
{
    QString style = styleSheet();
    // Typeset math brings KaTeX's style, with its fonts.
    if (MathAssets::holdsMath(body))
        style += fonts == ExportPage::MathFonts::Embedded ? MathAssets::embeddedStyleSheet()
                                                          : MathAssets::systemFontStyleSheet();
    // The body is joined on, not passed through arg(): it stays exactly as
    // the engine gave it.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, "
                          "initial-scale=1\">\n<title>%2</title>\n<style>\n%3</style>\n</head>\n")
               .arg(language(), title.toHtmlEscaped(), style)
        + QStringLiteral("<body>\n") + body + QStringLiteral("</body>\n</html>\n");
}

} // namespace

namespace ExportPage {

QString build(const QString &body, const QString &fallbackTitle, MathFonts fonts)
{
    const QString heading = firstHeading(body);
    return page(body, heading.isEmpty() ? fallbackTitle : heading, fonts);
}

QString untitled(const QString &body)
{
    return page(body, QString(), MathFonts::Embedded);
}

} // namespace ExportPage
