#ifndef MATHMARKUP_H
#define MATHMARKUP_H

#include <QString>

// Typeset math in the engine's HTML, turned into what a format without
// KaTeX's style sheet and fonts can hold. KaTeX writes each formula twice,
// as MathML and as styled HTML, with its TeX source noted in the MathML.
namespace MathMarkup {

// Each formula as its TeX source in a code span: "$x^2$", "$$x^2$$".
QString asTeX(const QString &body);
// Each formula as its MathML element alone.
QString asMathMl(const QString &body);

} // namespace MathMarkup

#endif // MATHMARKUP_H
