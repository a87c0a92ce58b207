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
    , pageTemplate(PageTemplate::text())
{
    converter.setLargestBlock(AppPreview::MaxPageChars);
    connect(&converter, &BackgroundConverter::converted, this, &LivePreview::converted);
    caretMoved.setSingleShot(true);
    caretMoved.setInterval(0);
    connect(&caretMoved, &QTimer::timeout, this, &LivePreview::followCaret);
    connect(
        editor, &QPlainTextEdit::cursorPositionChanged, &caretMoved, qOverload<>(&QTimer::start));
    // The editor's signal, not its document's: the editor shows one document
    // after another, and the mirror behind `text` follows it.
    connect(editor, &QPlainTextEdit::textChanged, this, &LivePreview::refresh);
}

void LivePreview::setMath(bool on)
{
    converter.setMath(on);
    refresh();
}

void LivePreview::refresh()
{
    typed = true;
    converter.convert(text, pageTemplate);
}

QString LivePreview::page() const
{
    // The worker leaves a page too large to show whole unfilled.
    return lastPage.isEmpty() && !lastBody.isEmpty() ? PageTemplate::text().arg(lastBody)
                                                     : lastPage;
}

void LivePreview::finish(BackgroundConverter::Wait wait)
{
    converter.finish(wait);
}

void LivePreview::converted(const BackgroundConverter::Result &result)
{
    lastPage = result.page;
    lastBody = result.body;
    convertMs = result.convertMs;
    splitMs = result.splitMs;
    shownCounts.quick += result.quick ? 1 : 0;
    shownCounts.corrected += result.corrected ? 1 : 0;
    if (result.corrected)
        qCInfo(lcPreview) << "The whole conversion changed the page converted from the changes";
    if (lcPreview().isDebugEnabled())
        qCDebug(lcPreview).noquote() << page();
    if (result.outcome == MarkDownEngine::Outcome::TimedOut) {
        // The last page stays in view: better than an empty one.
        emit stateChangedSignal(
            QObject::tr("The preview is paused: the text takes too long to convert."));
        return;
    }
    show(pageTemplate, result);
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

// The preview follows the caret however it moves, once the event that
// moved it is over (the text changed and the editor scrolled). A move that
// came with a change of the text is typing: its conversion brings the caret
// into view when it arrives. Any other move while a conversion is on its
// way puts the caret at its height then; otherwise at once.
void LivePreview::followCaret()
{
    const bool typing = typed;
    typed = false;
    if (converter.isPending()) {
        movedMeanwhile = movedMeanwhile || !typing;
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
