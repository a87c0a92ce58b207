#ifndef PAGEPAINTER_H
#define PAGEPAINTER_H

#include <QObject>
#include <QString>

class QPrinter;
class QWebPage;

// Lays out a whole HTML page in a web page that is never shown and prints
// it: backgrounds included, every collapsed section opened, no script, only
// the document's own pictures loaded. Runs in the print helper, where the
// layout of a long document holds up no window.
class PagePainter : public QObject
{
    Q_OBJECT

public:
    explicit PagePainter(QObject *parent = nullptr);

    // Prints `html` on `printer` once it is laid out, titled by the page's
    // own title. Relative pictures resolve from the folder of
    // `documentPath`, which may be empty.
    void paint(const QString &html, const QString &documentPath, QPrinter *printer);

signals:
    void paintedSignal(bool ok);

private:
    void loaded();
    void openCollapsedSections();

    QWebPage *page;
    QPrinter *printer = nullptr;
};

#endif // PAGEPAINTER_H
