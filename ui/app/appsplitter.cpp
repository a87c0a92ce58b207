#include "ui/app/appsplitter.h"

#include "document/picturefiles.h"

#include "ui/editor/bppmarkdown.h"
#include "ui/editor/plaintextmirror.h"
#include "ui/preview/apppreview.h"
#include "ui/preview/livepreview.h"
#include "ui/preview/previewpage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

AppSplitter::AppSplitter(QWidget *parent)
    : QSplitter(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    markdown = new BppMarkDown();
    markdown->setObjectName(QStringLiteral("app_splitter_markdown"));
    // Before the relay below: the mirror must hold a change when it is told.
    text = new PlainTextMirror(markdown->document(), this);
    browser = new AppPreview();
    browser->setObjectName(QStringLiteral("app_splitter_browser"));
    preview = new LivePreview(markdown, text->shared(), browser, this);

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
    connect(markdown, &QPlainTextEdit::modificationChanged, this,
        &AppSplitter::modificationChangedSignal);
    connect(browser, &AppPreview::noteSignal, this, &AppSplitter::noteSignal);
}

QString AppSplitter::markdownText() const
{
    return text->text();
}

std::shared_ptr<const SharedText> AppSplitter::sharedText() const
{
    return text->shared();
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

std::shared_ptr<AppPreview::Kept> AppSplitter::keepPreview()
{
    return browser->keepPage();
}

void AppSplitter::showDocument(
    QTextDocument *document, const QString &path, std::shared_ptr<AppPreview::Kept> page)
{
    // Never the old document's page under the new one's title: its own page
    // as it was left, or an empty one until its first conversion.
    if (page)
        browser->showKept(std::move(page));
    else
        browser->clear();
    markdown->switchDocument(document);
    text->setDocument(document);
    browser->setDocumentPath(path);
    preview->refresh();
}

void AppSplitter::setMarkdownText(QString text)
{
    // Another document: never show the old one's page under its title.
    browser->clear();
    markdown->setPlainText(PlainTextMirror::toEditorText(text));
}

QWebView *AppSplitter::previewView() const
{
    return browser;
}

bool AppSplitter::setDocumentPath(const QString &path)
{
    return browser->setDocumentPath(path);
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
    QStringList pictures;
    for (const QUrl &url : urls) {
        if (url.isLocalFile() && PictureFiles::isPicture(url.toLocalFile()))
            pictures << url.toLocalFile();
    }
    if (pictures.size() != urls.size()) {
        // Other files among them open as documents, each in a tab; what is
        // not a local file is left alone.
        for (const QUrl &url : urls) {
            if (url.isLocalFile() && !pictures.contains(url.toLocalFile()))
                emit dropMarkdownSignal(url.toLocalFile());
        }
        return;
    }
    // Pictures dropped on the text go where they were dropped, elsewhere
    // where the caret is.
    const QPoint at = markdown->viewport()->mapFrom(this, event->pos());
    if (markdown->isVisible() && markdown->viewport()->rect().contains(at))
        markdown->setTextCursor(markdown->cursorForPosition(at));
    emit dropPicturesSignal(pictures);
}
