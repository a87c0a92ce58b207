#ifndef EXPORTPAGE_H
#define EXPORTPAGE_H

#include <QString>

// The page every export starts from: a whole HTML document that stands on
// its own, with a character set, a title and the preview's look in its own
// style, and the engine's HTML as its body, unchanged. Pictures keep the
// paths the text gives them.
namespace ExportPage {

// Where typeset math takes its fonts from: inside the page, or the
// system's (for paper).
enum class MathFonts
{
    Embedded,
    System
};

// The page of `body`, titled by its first heading, else by `fallbackTitle`.
// Its style is the preview's type and its readable style sheet, and KaTeX's
// when the body holds typeset math.
QString build(
    const QString &body, const QString &fallbackTitle, MathFonts fonts = MathFonts::Embedded);
// The same page with an empty title: where pandoc would print the title
// above the first heading again (DOCX, LaTeX, reStructuredText).
QString untitled(const QString &body);

} // namespace ExportPage

#endif // EXPORTPAGE_H
