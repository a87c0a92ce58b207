#include "ui/export/exportpage.h"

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

} // namespace

namespace ExportPage {

QString build(const QString &body, const QString &fallbackTitle)
{
    const QString heading = firstHeading(body);
    const QString title = heading.isEmpty() ? fallbackTitle : heading;
    // The body goes in as one piece: an argument of arg() would have its
    // own "%1" replaced.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, "
                          "initial-scale=1\">\n<title>%2</title>\n<style>\n%3</style>\n</head>\n")
               .arg(language(), title.toHtmlEscaped(), styleSheet())
        + QStringLiteral("<body>\n") + body + QStringLiteral("</body>\n</html>\n");
}

QString firstHeading(const QString &body)
{
    static const QRegularExpression heading(QStringLiteral("<h([1-6])\\b[^>]*>(.*?)</h\\1\\s*>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = heading.match(body);
    if (!match.hasMatch())
        return QString();
    return QTextDocumentFragment::fromHtml(match.captured(2)).toPlainText().simplified();
}

const QString &styleSheet()
{
    static const QString sheet = resourceText(QStringLiteral(":/css/page"))
        + resourceText(QStringLiteral(":/css/preview"));
    return sheet;
}

} // namespace ExportPage
