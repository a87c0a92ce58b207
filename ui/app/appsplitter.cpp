#include "ui/app/appsplitter.h"

#include "ui/app/apppreview.h"
#include "ui/app/previewpage.h"
#include "ui/editor/bppmarkdown.h"
#include "ui/editor/plaintextmirror.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

AppSplitter::AppSplitter(QWidget *parent)
    : QSplitter(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    markdown = new BppMarkDown();
    markdown->setObjectName(QStringLiteral("app_splitter_markdown"));
    // Before the relay below: the mirror must hold a change when it is told.
    text = new PlainTextMirror(markdown->document());
    browser = new AppPreview();
    browser->setObjectName(QStringLiteral("app_splitter_browser"));

    addWidget(markdown);
    addWidget(browser);
    setHandleWidth(1);
    setEvenHalves();
    handle(1)->setDisabled(true);

    // Drops on either pane go to the splitter, which opens the file instead
    // of pasting its path into the text.
    markdown->setAcceptDrops(false);
    browser->setAcceptDrops(false);

    connect(markdown, &QPlainTextEdit::textChanged, this, &AppSplitter::textChangedSlots);
    connect(markdown, &QPlainTextEdit::cursorPositionChanged, this, &AppSplitter::followCaret);
    connect(markdown, &QPlainTextEdit::modificationChanged, this,
        &AppSplitter::modificationChangedSignal);
    if (auto *page = qobject_cast<PreviewPage *>(browser->page()))
        connect(page, &PreviewPage::noteSignal, this, &AppSplitter::noteSignal);
}

QString AppSplitter::markdownText() const
{
    return text->text();
}

bool AppSplitter::isModified() const
{
    return markdown->document()->isModified();
}

void AppSplitter::setModified(bool modified)
{
    markdown->document()->setModified(modified);
}

void AppSplitter::reloadMarkdownText(const QString &text)
{
    const int position = markdown->textCursor().position();
    const int vertical = markdown->verticalScrollBar()->value();
    const int horizontal = markdown->horizontalScrollBar()->value();
    markdown->setPlainText(PlainTextMirror::toEditorText(text));
    QTextCursor cursor = markdown->textCursor();
    cursor.setPosition(qMin(position, markdown->document()->characterCount() - 1));
    markdown->setTextCursor(cursor);
    markdown->verticalScrollBar()->setValue(vertical);
    markdown->horizontalScrollBar()->setValue(horizontal);
}

void AppSplitter::setMarkdownText(QString text)
{
    // Another document: never show the old one's page under its title.
    browser->clear();
    markdown->setPlainText(PlainTextMirror::toEditorText(text));
}

bool AppSplitter::setBrowserContent(
    const QString &pageTemplate, const BackgroundConverter::Result &result)
{
    browser->setSourceHeadings(result.headingLines);
    browser->setCaretLine(markdown->textCursor().blockNumber(), markdown->document()->blockCount());
    const AppPreview::Extent extent
        = browser->showBody(pageTemplate, result.page, result.blocks, result.splittable);
    if (extent == AppPreview::Extent::Nothing)
        return false;
    showsPart = extent == AppPreview::Extent::AroundCaret;
    browser->revealChange(caretFraction());
    return true;
}

bool AppSplitter::setDocumentPath(const QString &path)
{
    return browser->setDocumentPath(path);
}

// The preview follows the caret when it moves without a change of the text;
// changes are brought into view when their conversion is shown.
void AppSplitter::followCaret()
{
    const int revision = markdown->document()->revision();
    if (revision != caretRevision) {
        caretRevision = revision;
        return;
    }
    browser->followSource(
        markdown->textCursor().blockNumber(), markdown->document()->blockCount(), caretFraction());
}

// How far down the editor's view the caret is, from 0 to 1.
double AppSplitter::caretFraction() const
{
    const int height = markdown->viewport()->height();
    if (height <= 0)
        return 0.0;
    return std::clamp(double(markdown->cursorRect().center().y()) / height, 0.0, 1.0);
}

SpellChecker *AppSplitter::spellChecker() const
{
    return markdown->spellChecker();
}

void AppSplitter::showPreview()
{
    markdown->hide();
    browser->show();
}

void AppSplitter::showEditView()
{
    markdown->show();
    browser->hide();
}

void AppSplitter::showDoubleView()
{
    markdown->show();
    browser->show();
    setEvenHalves();
}

void AppSplitter::setEvenHalves()
{
    const int half = width() / 2;
    setSizes({half, half});
}

void AppSplitter::textChangedSlots()
{
    emit textChangedSignal();
}

void AppSplitter::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list")))
        event->acceptProposedAction();
}

void AppSplitter::dropEvent(QDropEvent *event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty())
        return;
    emit dropMarkdownSignal(urls.first().toLocalFile());
}
