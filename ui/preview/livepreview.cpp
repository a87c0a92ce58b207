#include "ui/preview/livepreview.h"

#include "markdown/pagetemplate.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/preview/apppreview.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>

LivePreview::LivePreview(
    BppMarkDown *editor, std::shared_ptr<const SharedText> text, AppPreview *view, QObject *parent)
    : QObject(parent)
    , editor(editor)
    , text(std::move(text))
    , view(view)
{
    connect(&converter, &BackgroundConverter::converted, this, &LivePreview::converted);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &LivePreview::followCaret);
}

void LivePreview::refresh()
{
    converter.convert(text, PageTemplate::text());
}

void LivePreview::finish()
{
    converter.finish();
}

void LivePreview::converted(const BackgroundConverter::Result &result)
{
    lastPage = result.page;
    qCDebug(lcPreview).noquote() << lastPage;
    if (result.outcome == MarkDownEngine::Outcome::TimedOut) {
        // The last page stays in view: better than an empty one.
        emit stateChangedSignal(
            QObject::tr("The preview is paused: the text takes too long to convert."));
        return;
    }
    show(PageTemplate::text(), result);
    emit stateChangedSignal(part
            ? QObject::tr("Large document: the preview shows the part around the cursor.")
            : QString());
}

void LivePreview::show(const QString &pageTemplate, const BackgroundConverter::Result &result)
{
    view->setSourceHeadings(result.headingLines);
    view->setCaretLine(editor->textCursor().blockNumber(), editor->document()->blockCount());
    const AppPreview::Extent extent
        = view->showBody(pageTemplate, result.page, result.body, result.blocks);
    part = extent == AppPreview::Extent::AroundCaret;
    view->revealChange(caretFraction());
}

// The preview follows the caret when it moves without a change of the text;
// changes are brought into view when their conversion is shown.
void LivePreview::followCaret()
{
    const int revision = editor->document()->revision();
    if (revision != caretRevision) {
        caretRevision = revision;
        return;
    }
    view->followSource(
        editor->textCursor().blockNumber(), editor->document()->blockCount(), caretFraction());
}

// How far down the editor's view the caret is, from 0 to 1.
double LivePreview::caretFraction() const
{
    const int height = editor->viewport()->height();
    if (height <= 0)
        return 0.0;
    return std::clamp(double(editor->cursorRect().center().y()) / height, 0.0, 1.0);
}
