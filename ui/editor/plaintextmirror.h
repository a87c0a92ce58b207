#ifndef PLAINTEXTMIRROR_H
#define PLAINTEXTMIRROR_H

#include <QObject>
#include <QString>

class QTextDocument;

// The plain text of a text document, kept up to date change by change.
// QTextDocument::toPlainText() rebuilds the whole text on every call, which
// on a document of many megabytes costs more than the keystroke itself; the
// mirror applies each change to its copy instead.
class PlainTextMirror : public QObject
{
    Q_OBJECT

public:
    explicit PlainTextMirror(QTextDocument *document);

    // Equal to the document's toPlainText().
    QString text() const { return mirror; }

private:
    void apply(int position, int removed, int added);
    void resync();

    QTextDocument *document;
    QString mirror;
};

#endif // PLAINTEXTMIRROR_H
