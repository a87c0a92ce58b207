#ifndef PAGEPAINTER_H
#define PAGEPAINTER_H

#include <QObject>
#include <QString>

class QPrinter;
class QWebPage;

// Lays out a whole HTML page in a web page that is never shown and prints
// it, as the preview would show it: backgrounds included, no script, only
// the document's own pictures loaded. Runs in the print helper, where the
// layout of a long document holds up no window.
class PagePainter : public QObject
{
    Q_OBJECT

public:
    explicit PagePainter(QObject *parent = nullptr);

    // Prints `html` on `printer` once it is laid out, titled by its first
    // main heading, else by `fallbackTitle`. Relative pictures resolve from
    // the folder of `documentPath`, which may be empty.
    void paint(const QString &html, const QString &documentPath, QPrinter *printer,
        const QString &fallbackTitle);

signals:
    void paintedSignal(bool ok);

private:
    void loaded();
    QString title() const;

    QWebPage *page;
    QPrinter *printer = nullptr;
    QString fallbackTitle;
};

#endif // PAGEPAINTER_H
