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

    editor = new BppMarkDown();
    editor->setObjectName(QStringLiteral("app_splitter_markdown"));
    // Before the relay below: the mirror must hold a change when it is told.
    mirror = new PlainTextMirror(editor->document(), this);
    view = new AppPreview();
    view->setObjectName(QStringLiteral("app_splitter_browser"));
    m_livePreview = new LivePreview(editor, mirror->shared(), view, this);

    addWidget(editor);
    addWidget(view);
    setHandleWidth(1);
    setEvenHalves();
    handle(1)->setDisabled(true);

    // Drops on either pane go to the splitter, which opens the file instead
    // of pasting its path into the text.
    editor->setAcceptDrops(false);
    view->setAcceptDrops(false);

    connect(editor, &QPlainTextEdit::textChanged, this, &AppSplitter::textChangedSlots);
    connect(editor, &QPlainTextEdit::modificationChanged, this,
        &AppSplitter::modificationChangedSignal);
    connect(view, &AppPreview::noteSignal, this, &AppSplitter::noteSignal);
}

QString AppSplitter::markdownText() const
{
    return mirror->text();
}

std::shared_ptr<const SharedText> AppSplitter::sharedText() const
{
    return mirror->shared();
}

bool AppSplitter::isModified() const
{
    return editor->document()->isModified();
}

void AppSplitter::setModified(bool modified)
{
    editor->document()->setModified(modified);
}

void AppSplitter::reloadMarkdownText(const QString &text)
{
    const int position = editor->textCursor().position();
    const int vertical = editor->verticalScrollBar()->value();
    const int horizontal = editor->horizontalScrollBar()->value();
    editor->setPlainText(PlainTextMirror::toEditorText(text));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(qMin(position, editor->document()->characterCount() - 1));
    editor->setTextCursor(cursor);
    editor->verticalScrollBar()->setValue(vertical);
    editor->horizontalScrollBar()->setValue(horizontal);
}

std::shared_ptr<AppPreview::Kept> AppSplitter::keepPreview()
{
    return view->keepPage();
}

void AppSplitter::showDocument(
    QTextDocument *document, const QString &path, std::shared_ptr<AppPreview::Kept> page)
{
    // Never the old document's page under the new one's title: its own page
    // as it was left, or an empty one until its first conversion.
    if (page)
        view->showKept(std::move(page));
    else
        view->clear();
    editor->switchDocument(document);
    mirror->setDocument(document);
    view->setDocumentPath(path);
    m_livePreview->refresh();
}

void AppSplitter::setMarkdownText(QString text)
{
    // Another document: never show the old one's page under its title.
    view->clear();
    editor->setPlainText(PlainTextMirror::toEditorText(text));
}

QWebView *AppSplitter::previewView() const
{
    return view;
}

bool AppSplitter::setDocumentPath(const QString &path)
{
    return view->setDocumentPath(path);
}

void AppSplitter::showPreview()
{
    editor->hide();
    view->show();
}

void AppSplitter::showEditView()
{
    editor->show();
    view->hide();
}

void AppSplitter::showDoubleView()
{
    editor->show();
    view->show();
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
    const QPoint at = editor->viewport()->mapFrom(this, event->pos());
    if (editor->isVisible() && editor->viewport()->rect().contains(at))
        editor->setTextCursor(editor->cursorForPosition(at));
    emit dropPicturesSignal(pictures);
}
