#ifndef PAGETEMPLATE_H
#define PAGETEMPLATE_H

#include <QString>

// The page the preview shows and Save To Html writes: the converted body
// goes in at its "%1".
namespace PageTemplate {

// Read from the resources once; empty if they lack it.
const QString &text();

} // namespace PageTemplate

#endif // PAGETEMPLATE_H
