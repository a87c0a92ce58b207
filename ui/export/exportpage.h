#ifndef EXPORTPAGE_H
#define EXPORTPAGE_H

#include <QString>

// The page every export starts from: a whole HTML document that stands on
// its own, with a character set, a title and the preview's look in its own
// style, and the engine's HTML as its body, unchanged. Pictures keep the
// paths the text gives them.
namespace ExportPage {

// The page of `body`, titled by its first heading, else by `fallbackTitle`.
QString build(const QString &body, const QString &fallbackTitle);
// The plain text of the first heading of `body`; empty when it has none.
QString firstHeading(const QString &body);
// The page's style: the preview's type and its readable style sheet.
const QString &styleSheet();

} // namespace ExportPage

#endif // EXPORTPAGE_H
