/*
 * Sets up two FirstPaint watchers, each with its own test for visible text, and logs one line when
 * each fires.
 */
#include "ui/app/startupreport.h"

#include "ui/app/firstpaint.h"

#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWebFrame>
#include <QWebView>

Q_LOGGING_CATEGORY(lcStartup, "nodrel.startup", QtInfoMsg)

StartupReport::StartupReport(QPlainTextEdit *editor, QWebView *preview, QObject *parent)
    : QObject(parent)
{
    if (!lcStartup().isDebugEnabled())
        return;
    // The tests run at later paints, when a widget may already be gone; QPointer then reads as
    // null.
    const QPointer<QPlainTextEdit> text(editor);
    const QPointer<QWebView> page(preview);
    auto *window = new FirstPaint(
        editor->viewport(), [text]() { return text && !text->document()->isEmpty(); }, this);
    connect(window, &FirstPaint::painted, this, []() { qCDebug(lcStartup, "first window"); });
    // Blank paints before the document has loaded do not count: the page must hold more than white
    // space.
    auto *shown = new FirstPaint(
        preview,
        [page]() { return page && !page->page()->mainFrame()->toPlainText().trimmed().isEmpty(); },
        this);
    connect(shown, &FirstPaint::painted, this, []() { qCDebug(lcStartup, "first preview"); });
}
