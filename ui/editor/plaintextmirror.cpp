#include "ui/editor/plaintextmirror.h"

#include "document/sharedtext.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

// Block ends become line feeds; every other character stays as typed (no
// conversion of no-break spaces or line separators, as toPlainText() does).
void toPlain(QString &text)
{
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
    }
}

QString plainTextOf(const QTextDocument *document)
{
    QString text = document->toRawText();
    toPlain(text);
    return text;
}

} // namespace

PlainTextMirror::PlainTextMirror(QTextDocument *document)
    : QObject(document)
    , document(document)
    , mirror(std::make_shared<SharedText>())
{
    mirror->set(plainTextOf(document));
    connect(document, &QTextDocument::contentsChange, this, &PlainTextMirror::apply);
}

void PlainTextMirror::apply(int position, int removed, int added)
{
    // The document ends in a paragraph separator that is not text. A change
    // that touches it (a whole new text does) is taken whole.
    const int length = document->characterCount() - 1;
    const int size = mirror->text().size();
    if (position < 0 || removed < 0 || added < 0 || position + removed > size
        || position + added > length || size - removed + added != length) {
        resync();
        return;
    }
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    QString inserted = cursor.selectedText();
    if (inserted.size() != added) {
        resync();
        return;
    }
    toPlain(inserted);
    mirror->replace(position, removed, inserted);
}

void PlainTextMirror::resync()
{
    mirror->set(plainTextOf(document));
}

QString PlainTextMirror::text() const
{
    return mirror->text();
}
