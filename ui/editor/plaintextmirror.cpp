#include "ui/editor/plaintextmirror.h"

#include "document/sharedtext.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

// A text document breaks its block at these characters; in the editor they
// stand in as lone surrogates no decoded text holds.
const ushort BlockBreakers[] = {QChar::ParagraphSeparator, 0xFDD0, 0xFDD1};
const ushort StandIns[] = {0xDC01, 0xDC02, 0xDC03};

// Block ends become line feeds; every other character stays as typed (no
// conversion of no-break spaces or line separators, as toPlainText() does).
void toPlain(QString &text)
{
    for (QChar &c : text) {
        const ushort code = c.unicode();
        if (code == QChar::ParagraphSeparator)
            c = QLatin1Char('\n');
        else if (code >= StandIns[0] && code <= StandIns[2])
            c = QChar(BlockBreakers[code - StandIns[0]]);
    }
}

} // namespace

PlainTextMirror::PlainTextMirror(QTextDocument *document, QObject *parent)
    : QObject(parent)
    , document(document)
    , mirror(std::make_shared<SharedText>())
{
    mirror->set(textOf(document));
    connect(document, &QTextDocument::contentsChange, this, &PlainTextMirror::apply);
}

QString PlainTextMirror::textOf(const QTextDocument *document)
{
    QString text = document->toRawText();
    toPlain(text);
    return text;
}

void PlainTextMirror::setDocument(QTextDocument *next)
{
    disconnect(document, &QTextDocument::contentsChange, this, &PlainTextMirror::apply);
    document = next;
    connect(document, &QTextDocument::contentsChange, this, &PlainTextMirror::apply);
    resync();
}

QString PlainTextMirror::toEditorText(const QString &text)
{
    QString editorText = text;
    for (QChar &c : editorText) {
        for (int i = 0; i < 3; ++i) {
            if (c.unicode() == BlockBreakers[i])
                c = QChar(StandIns[i]);
        }
    }
    return editorText;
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
    mirror->set(textOf(document));
}

QString PlainTextMirror::text() const
{
    return mirror->text();
}
