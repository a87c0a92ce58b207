#ifndef SPLITTERFIXTURE_H
#define SPLITTERFIXTURE_H

#include <QColor>
#include <QSize>
#include <memory>

class AppPreview;
class AppSplitter;
class BppMarkDown;
class QWebElement;
class QWebFrame;

// A splitter as the main window uses it, with its editor and its preview at
// hand.
struct SplitterFixture
{
    // Shown at `size` when it is valid; not shown otherwise.
    explicit SplitterFixture(const QSize &size = QSize());
    ~SplitterFixture();

    QWebFrame *frame() const;

    // Shows `html` as the preview's page and lets anything the load queues
    // run before the test looks at it.
    bool load(const QString &html) const;
    // Like load(), and gives what the page queues for later (a refresh, a
    // frame's load) time to happen.
    bool loadAndSettle(const QString &html) const;

    // A real click of the left button at the middle of the element.
    void click(const QWebElement &element) const;
    // The colour shown at the middle of the element.
    QColor colorAt(const QWebElement &element) const;
    // The computed value of `property` of the first element `selector` finds.
    QString style(const QString &selector, const QString &property) const;

    // The web view goes with the splitter, before the application object.
    std::unique_ptr<AppSplitter> splitter;
    BppMarkDown *editor;
    AppPreview *browser;
};

#endif // SPLITTERFIXTURE_H
