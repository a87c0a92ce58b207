#include "ui/app/appsplitter.h"

#include "ui/editor/bppmarkdown.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QWebFrame>
#include <QWebSettings>
#include <QWebView>

AppSplitter::AppSplitter(QWidget *parent)
    : QSplitter(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setAutoFillBackground(true);
    setAcceptDrops(true);

    markdown = new BppMarkDown();
    markdown->setObjectName(QStringLiteral("app_splitter_markdown"));
    browser = new QWebView();
    browser->setObjectName(QStringLiteral("app_splitter_browser"));
    // The preview shows the HTML a document contains but never runs its
    // scripts or plug-ins: an opened file must not be able to act.
    browser->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    browser->settings()->setAttribute(QWebSettings::PluginsEnabled, false);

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
    connect(browser->page()->mainFrame(), &QWebFrame::contentsSizeChanged, this,
        &AppSplitter::restoreScroll);
    connect(browser, &QWebView::loadStarted, this, [this]() { replacingPage = false; });
    connect(browser, &QWebView::loadFinished, this, [this]() {
        // setHtml() over a page still loading (an image on a slow network)
        // aborts that load first: its end is not the new page's.
        if (replacingPage)
            return;
        restoreScroll();
        restoringScroll = false;
    });
}

QString AppSplitter::markdownText() const
{
    // toPlainText() turns no-break spaces into spaces and line separators
    // into line feeds; the raw text keeps every character the file had.
    return markdown->document()->toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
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
    markdown->setPlainText(text);
    QTextCursor cursor = markdown->textCursor();
    cursor.setPosition(qMin(position, markdown->document()->characterCount() - 1));
    markdown->setTextCursor(cursor);
    markdown->verticalScrollBar()->setValue(vertical);
    markdown->horizontalScrollBar()->setValue(horizontal);
}

void AppSplitter::setMarkdownText(QString text)
{
    // A whole new text is another document: its preview starts at the top
    // instead of where the previous one was read.
    scrollTarget = QPoint();
    followEnd = false;
    restoringScroll = true;
    markdown->setPlainText(text);
}

void AppSplitter::setBrowserHtml(QString html)
{
    // Loading a page resets the view to its top; keep the reader where they
    // were, and at the end when they were at the end.
    // While the previous page is still loading its scroll position is not
    // the reader's yet; keep the target from before.
    if (!restoringScroll) {
        QWebFrame *frame = browser->page()->mainFrame();
        const int bottom = frame->scrollBarMaximum(Qt::Vertical);
        scrollTarget = frame->scrollPosition();
        followEnd = bottom > 0 && scrollTarget.y() >= bottom;
        restoringScroll = true;
    }

    replacingPage = true;
    browser->setHtml(html, QUrl());
    replacingPage = false;
    restoreScroll();
}

void AppSplitter::restoreScroll()
{
    // The page may be laid out after setHtml() returns (under load it is):
    // until the load ends, every new content size gets the position again.
    if (!restoringScroll)
        return;
    QWebFrame *frame = browser->page()->mainFrame();
    const int y = followEnd ? frame->scrollBarMaximum(Qt::Vertical) : scrollTarget.y();
    frame->setScrollPosition(QPoint(scrollTarget.x(), y));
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
