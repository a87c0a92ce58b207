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
    converter.setLargestBlock(AppPreview::MaxPageChars);
    connect(&converter, &BackgroundConverter::converted, this, &LivePreview::converted);
    connect(editor, &QPlainTextEdit::cursorPositionChanged, this, &LivePreview::followCaret);
}

void LivePreview::setMath(bool on)
{
    converter.setMath(on);
    refresh();
}

void LivePreview::refresh()
{
    typed = true;
    converter.convert(text, PageTemplate::text());
}

void LivePreview::finish()
{
    converter.finish();
}

void LivePreview::converted(const BackgroundConverter::Result &result)
{
    lastPage = result.page;
    convertMs = result.convertMs;
    splitMs = result.splitMs;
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
    view->setSourceMap(SourceMap(result.blockLines, result.lineCount, result.sourceLines));
    view->setCaretLine(
        editor->textCursor().blockNumber(), editor->document()->blockCount(), caretFraction());
    const AppPreview::Extent extent
        = view->showBody(pageTemplate, result.page, result.body, result.blocks);
    part = extent == AppPreview::Extent::AroundCaret;
    view->revealCaret(movedMeanwhile);
    movedMeanwhile = false;
}

// The preview follows the caret however it moves. While a conversion is on
// its way the page is about to change: the caret is shown when it arrives,
// at its height when it was moved meanwhile, and brought into view when it
// moved by typing.
void LivePreview::followCaret()
{
    const bool byTyping = typed;
    typed = false;
    if (converter.isPending()) {
        movedMeanwhile = movedMeanwhile || !byTyping;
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
