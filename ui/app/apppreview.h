#ifndef APPPREVIEW_H
#define APPPREVIEW_H

#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWebElement>
#include <QWebView>

// The HTML preview. The first page is loaded whole; after that only the
// top-level blocks that changed are replaced in the live page, so the page
// keeps its scroll position and a keystroke costs a block, not the page.
class AppPreview : public QWebView
{
    Q_OBJECT

public:
    explicit AppPreview(QWidget *parent = nullptr);

    // Shows `body` set into `pageTemplate`. `blocks` are the body's
    // top-level blocks when `splittable`; only then can the live page be
    // patched instead of reloaded.
    void showBody(const QString &pageTemplate, const QString &body, const QStringList &blocks,
        bool splittable);
    // An empty page: a new document's preview until its first conversion.
    void clear();

    // The top-level headings of the Markdown source, by line: anchors that
    // tie source lines to places in the page.
    void setSourceHeadings(const QVector<int> &lines) { sourceHeadings = lines; }

    // After showBody(): when the changed part of the page is out of view,
    // scrolls it to `fraction` of the view's height.
    void revealChange(double fraction);
    // Scrolls to the place of source line `line` of `lineCount`, putting it
    // at `fraction` of the view's height.
    void followSource(int line, int lineCount, double fraction);

    // The page as a whole load of the same content would show it; for
    // checks that a patched page equals a loaded one.
    QString shownPage() const { return pageTemplate.arg(shownBlocks.join(QString())); }

private:
    void loadWhole(const QString &html);
    bool patch(const QStringList &blocks);
    void noteChange(const QVector<QWebElement> &elements, int first, int end);
    QVector<QWebElement> bodyElements() const;
    double pageY(int line, int lineCount) const;
    void scrollTo(int top);
    void layOut() const;

    QString pageTemplate;
    QStringList shownBlocks;
    // Elements of the template in front of the blocks; -1 until known.
    int leadingElements = -1;
    bool patchable = false;
    bool hasPage = false;
    QRect changed;
    QVector<int> sourceHeadings;
};

#endif // APPPREVIEW_H
