#ifndef APPPREVIEW_H
#define APPPREVIEW_H

#include "markdown/htmlblocks.h"
#include "ui/preview/formattingprobe.h"
#include "ui/preview/sourcemap.h"

#include <QLoggingCategory>
#include <QRect>
#include <QStringList>
#include <QVector>
#include <QWebElement>
#include <QWebView>
#include <memory>

class PreviewPage;

// The preview's log: every page, and why a page was loaded whole.
Q_DECLARE_LOGGING_CATEGORY(lcPreview)

// The HTML preview. The first page is loaded whole; after that only the
// top-level blocks that changed are replaced in the live page, so the page
// keeps its scroll position and a keystroke costs a block, not the page.
// It shows the place of the caret: the caret's block, found through the
// source map, at about the caret's height in the editor.
class AppPreview : public QWebView
{
    Q_OBJECT

public:
    // How much of a document the page holds.
    enum class Extent
    {
        Whole,
        // Too big to lay out at once: the part around the caret.
        AroundCaret
    };

    // What the last showBody() spent on the window's thread, in ms.
    struct Stages
    {
        double diff = 0;
        double patch = 0;
        double check = 0;
        double map = 0;
    };

    // A page of this many characters of HTML (about 300 KB of Markdown)
    // holds the GUI thread for half a second or so while the web view lays
    // it out; more shows only the part around the caret.
    static constexpr int MaxPageChars = 600000;

    explicit AppPreview(QWidget *parent = nullptr);

    // Shows `page`, `body` set into `pageTemplate`. When `blocks` split the
    // body the live page is patched instead of reloaded; otherwise the page
    // is loaded whole, or as much of the body around the caret as a page
    // holds.
    Extent showBody(const QString &pageTemplate, const QString &page, const QString &body,
        const HtmlBlocks &blocks);
    // An empty page: a new document's preview until its first conversion.
    void clear();

    // A document's page as it was left, with what the preview knows of it,
    // kept while another document's page shows.
    struct Kept;
    // Hands out the page shown; an empty one takes its place.
    std::shared_ptr<Kept> keepPage();
    // Shows a kept page again as it was left, in the view's present zoom
    // and look.
    void showKept(std::shared_ptr<Kept> kept);
    // Relative URLs resolve against the folder of the file at `path` from
    // the next page on; no path, no resolving. True when the folder changed:
    // the next page is then loaded whole.
    bool setDocumentPath(const QString &path);

    // Where the blocks of the next showBody() come from in the source.
    void setSourceMap(const SourceMap &map) { known.sourceMap = map; }
    // The top-level headings of the Markdown source, by line: anchors for a
    // page that is not made of blocks.
    void setSourceHeadings(const QVector<int> &lines) { known.sourceHeadings = lines; }

    // Where the caret is: its line of `lineCount`, and its height in the
    // editor's view from 0 (top) to 1.
    void setCaretLine(int line, int lineCount, double fraction = 0.5);
    // After showBody(): brings the caret's place into view when it is out
    // of it, at the caret's height; after a whole load, or with `always`,
    // puts it there.
    void revealCaret(bool always = false);
    // The caret moved without a change: the page moves along to its place
    // (and a document shown around the caret moves its part along).
    void followSource(int line, int lineCount, double fraction);

    // The page as a whole load of the same content would show it; for
    // checks that a patched page equals a loaded one.
    QString shownPage() const;
    // The first block of the document the page shows.
    int firstShownBlock() const { return known.windowStart; }
    Stages lastStages() const { return stages; }

signals:
    // A note from the page shown, for the status band (a refused link).
    void noteSignal(const QString &note);

private:
    // The caret's place in the page, in page coordinates.
    QRect caretRect() const;
    void loadWhole(const QString &html);
    void forgetBlocks();
    Extent showUnsplit();
    QString bodyAroundCaret();
    int caretOffset() const;
    bool showBlocks(int start, int count);
    bool patch(const QStringList &blocks, const QVector<QStringList> &elements);
    bool alignFront(const QStringList &blocks, const QVector<QStringList> &elements);
    bool holdsShownBlocks(const QVector<QWebElement> &page) const;
    int elementIndex(int block) const;
    bool readPageElements();
    bool spliceElements(int from, int to, const QStringList &names);
    static bool namesMatch(const QVector<QWebElement> &elements, const QStringList &names);
    int templateElements();
    QString blockTemplate() const;
    QWebElement bodyElement() const;
    QVector<QWebElement> bodyElements() const;
    double headingY(int line) const;
    void scrollTo(int top);
    void showCaret(bool always);
    void contentsResized();
    void layOut() const;
    int visibleWindow();
    SourceMap::Place caretPlace() const;
    void setShownPage(PreviewPage *page);

    PreviewPage *previewPage;
    FormattingProbe probe;
    // Everything the preview knows of the page it shows: what it was made
    // from, its blocks, its part, and where the caret was shown. It goes
    // with the page when another document's page takes its place.
    struct Knowledge
    {
        QString pageTemplate;
        // What the page holds while it is made of blocks: the blocks and, for
        // each, the tag names of its top-level elements.
        QStringList shownBlocks;
        QVector<QStringList> shownElements;
        // The page's top-level elements: read after a whole load, then kept
        // in step by each patch, so that a key costs its change, not the page.
        QVector<QWebElement> pageElements;
        // The last conversion, kept for a whole load (shared, not copied).
        QString lastPage;
        QString lastBody;
        // The page last loaded whole when it is not made of blocks.
        QString loadedPage;
        // The part of the body shown around the caret of an unsplittable
        // document too big for one page, as offsets into lastBody.
        int sliceStart = 0;
        int sliceEnd = 0;
        // The template whose own top-level elements were counted, and how many.
        QString countedTemplate;
        int countedElements = 0;
        // Elements of the template in front of the blocks; -1 until known.
        int leadingElements = -1;
        bool patchable = false;
        bool hasPage = false;
        // A whole load since the caret was last shown: the old scroll position
        // means nothing in the new page.
        bool loadedSinceShown = false;
        QVector<int> sourceHeadings;
        SourceMap sourceMap;
        // The whole document's blocks when the page holds a window of them.
        QStringList allBlocks;
        QVector<QStringList> allElements;
        int windowStart = 0;
        int caretLine = 0;
        int caretLineCount = 1;
        double caretFraction = 0.5;
        // Where the view was put to show the caret; while it stays there,
        // pictures that load and change the page's height keep it on the caret.
        int pinnedY = -1;
    };
    Knowledge known;
    Stages stages;
};

#endif // APPPREVIEW_H
