#ifndef ODTWRITER_H
#define ODTWRITER_H

#include <QString>

// Writes an HTML page as an ODF text document with Qt's own rich text:
// headings, emphasis, lists, tables, code, quotes and links are carried
// over, the document's local pictures are put inside the file, and what
// the rich text cannot hold (scripts aside) is kept as plain text. Runs in
// the print helper: a long document takes seconds.
class OdtWriter
{
public:
    // Relative pictures resolve from the folder of `documentPath`, which may
    // be empty. False with the reason when the file could not be written.
    static bool write(
        const QString &page, const QString &documentPath, const QString &path, QString *reason);
};

#endif // ODTWRITER_H
