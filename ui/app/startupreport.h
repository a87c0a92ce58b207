#ifndef STARTUPREPORT_H
#define STARTUPREPORT_H

#include <QObject>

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
};

#endif // STARTUPREPORT_H
