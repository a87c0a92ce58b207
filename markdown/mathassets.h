#ifndef MATHASSETS_H
#define MATHASSETS_H

#include <QString>

// KaTeX as the system installs it (Debian's libjs-katex and fonts-katex):
// the script the engine typesets math with, and the style sheet with its
// fonts that typeset math needs wherever it is shown.
namespace MathAssets {

// The folder holding katex.js, katex.css and fonts/.
QString folder();
QString scriptPath();
// KaTeX's style sheet with its fonts as file: URLs of the installed fonts.
QString styleSheet();
// KaTeX's style sheet with its fonts inside it (TrueType as data: URLs), for
// a page that stands on its own.
QString embeddedStyleSheet();
// KaTeX's style sheet without its font faces: the fonts come from the
// system's, where fonts-katex installs them under the same names. Paper gets
// this: Qt prints system fonts as text, web fonts as outlines.
QString systemFontStyleSheet();
// Whether an HTML fragment holds typeset math.
bool holdsMath(const QString &html);

} // namespace MathAssets

#endif // MATHASSETS_H
