#ifndef DOCUMENTATIONCORPUS_H
#define DOCUMENTATIONCORPUS_H

#include <QString>

// Documents as people write them, from the machine's own documentation:
// every *.md under /usr/share/doc, in path order. The tests and the
// benchmark both measure and check with them.
class DocumentationCorpus
{
public:
    // The files one after the other until `bytes` characters are read;
    // shorter when the machine holds less.
    static QString read(int bytes);
    // `text` up to the first blank line outside code at or after `bytes`.
    static QString cut(const QString &text, int bytes);
};

#endif // DOCUMENTATIONCORPUS_H
