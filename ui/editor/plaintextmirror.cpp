#include "ui/editor/plaintextmirror.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

// What toPlainText() makes of the document's own characters.
void toPlain(QString &text)
{
    for (QChar &c : text) {
        switch (c.unicode()) {
        case 0xfdd0: // beginning of a frame
        case 0xfdd1: // end of a frame
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
            c = QLatin1Char('\n');
            break;
        case QChar::Nbsp:
            c = QLatin1Char(' ');
            break;
        default:
            break;
        }
    }
}

} // namespace

PlainTextMirror::PlainTextMirror(QTextDocument *document)
    : QObject(document)
    , document(document)
    , mirror(document->toPlainText())
{
    connect(document, &QTextDocument::contentsChange, this, &PlainTextMirror::apply);
}

void PlainTextMirror::apply(int position, int removed, int added)
{
    // The document ends in a paragraph separator that is not text. A change
    // that touches it (a whole new text does) is taken whole.
    const int length = document->characterCount() - 1;
    if (position < 0 || removed < 0 || added < 0 || position + removed > mirror.size()
        || position + added > length || mirror.size() - removed + added != length) {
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
    mirror.replace(position, removed, inserted);
}

void PlainTextMirror::resync()
{
    mirror = document->toPlainText();
}
