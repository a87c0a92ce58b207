#ifndef PLAINTEXTMIRROR_H
#define PLAINTEXTMIRROR_H

#include <QObject>
#include <QString>
#include <memory>

class SharedText;
class QTextDocument;

// The text of a text document, every character as typed and line feeds
// between its blocks, kept up to date change by change. Building it from the
// document on every call costs more than the keystroke itself on a document
// of many megabytes; the mirror applies each change to its copy instead.
class PlainTextMirror : public QObject
{
    Q_OBJECT

public:
    PlainTextMirror(QTextDocument *document, QObject *parent);

    // Mirrors `document` from now on, in place of the one it mirrored.
    void setDocument(QTextDocument *document);

    // The document's raw text with its block ends as line feeds.
    QString text() const;
    // The same text, for a thread that copies it when it needs it.
    std::shared_ptr<const SharedText> shared() const { return mirror; }

    // `text` as the document is given it: characters that would break a
    // block (U+2029, U+FDD0, U+FDD1) are stood in for, and come back as
    // themselves in text().
    static QString toEditorText(const QString &text);
    // The text text() gives, of a document no mirror follows.
    static QString textOf(const QTextDocument *document);

private:
    void apply(int position, int removed, int added);
    void resync();

    QTextDocument *document;
    std::shared_ptr<SharedText> mirror;
};

#endif // PLAINTEXTMIRROR_H
