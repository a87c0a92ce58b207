#include "ui/app/startupreport.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWebFrame>
#include <QWebView>

Q_LOGGING_CATEGORY(lcStartup, "nodrel.startup", QtInfoMsg)

StartupReport::StartupReport(QPlainTextEdit *editor, QWebView *preview, QObject *parent)
    : QObject(parent)
    , editor(editor)
    , preview(preview)
{
    if (!lcStartup().isDebugEnabled())
        return;
    editor->viewport()->installEventFilter(this);
    preview->installEventFilter(this);
}

// A paint is handled after the filters: the report waits for it to end.
bool StartupReport::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Paint || !editor || !preview)
        return false;
    if (!windowTold && watched == editor->viewport() && !editor->document()->isEmpty()) {
        windowTold = true;
        tellAfterPaint("first window");
    } else if (!previewTold && watched == preview
        && !preview->page()->mainFrame()->toPlainText().trimmed().isEmpty()) {
        previewTold = true;
        tellAfterPaint("first preview");
    }
    return false;
}

void StartupReport::tellAfterPaint(const char *what)
{
    QTimer::singleShot(0, this, [what]() { qCDebug(lcStartup, "%s", what); });
}
