#ifndef STARTUPREPORT_H
#define STARTUPREPORT_H

#include <QObject>
#include <QPointer>

class QPlainTextEdit;
class QWebView;

// Tells on standard error when the window first showed text and when the
// preview first showed the document, so the benchmark can time a start
// from outside. Silent unless QT_LOGGING_RULES="nodrel.startup.debug=true".
class StartupReport : public QObject
{
    Q_OBJECT

public:
    StartupReport(QPlainTextEdit *editor, QWebView *preview, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tellAfterPaint(const char *what);

    QPointer<QPlainTextEdit> editor;
    QPointer<QWebView> preview;
    bool windowTold = false;
    bool previewTold = false;
};

#endif // STARTUPREPORT_H
