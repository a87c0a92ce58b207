#include "ui/preview/apppreview.h"

#include "ui/preview/blockdiff.h"
#include "ui/preview/previewpage.h"

#include <QElapsedTimer>
#include <QWebFrame>
#include <QWebSettings>
#include <algorithm>

// Every rendered page can be logged, and why a page was loaded whole; it is
// off by default, since on a big document each keystroke would write
// megabytes into the session's log. QT_LOGGING_RULES="nodrel.preview.debug=true"
// turns it on.
Q_LOGGING_CATEGORY(lcPreview, "nodrel.preview", QtInfoMsg)

namespace {

bool isHeading(const QWebElement &element)
{
    const QString tag = element.tagName();
    return tag.size() == 2 && tag.at(0) == QLatin1Char('H') && tag.at(1) >= QLatin1Char('1')
        && tag.at(1) <= QLatin1Char('6');
}

// The value at `x` on the line through the two anchors around it.
double interpolate(const QVector<QPair<double, double>> &anchors, double x)
{
    for (int i = 1; i < anchors.size(); ++i) {
        const auto &a = anchors.at(i - 1);
        const auto &b = anchors.at(i);
        if (x <= b.first) {
            const double span = b.first - a.first;
            const double t = span > 0 ? (x - a.first) / span : 0.0;
            return a.second + t * (b.second - a.second);
        }
    }
    return anchors.last().second;
}

// The tag names of blocks [from, to)'s top-level elements, one after another.
QStringList elementNames(const QVector<QStringList> &elements, int from, int to)
{
    QStringList names;
    for (int i = from; i < to; ++i)
        names += elements.at(i);
    return names;
}

double msSince(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

// A document's page with what the preview knows of it.
struct AppPreview::Kept
{
    std::unique_ptr<PreviewPage> page;
    Knowledge known;
};

AppPreview::AppPreview(QWidget *parent)
    : QWebView(parent)
    , previewPage(new PreviewPage(this))
{
    setPage(previewPage);
    connect(previewPage->mainFrame(), &QWebFrame::contentsSizeChanged, this,
        &AppPreview::contentsResized);
    connect(previewPage, &PreviewPage::noteSignal, this, &AppPreview::noteSignal);
}

void AppPreview::setShownPage(PreviewPage *page)
{
    // The look and the zoom are the view's: a page shown again takes them
    // as they are now. Setting a page resets its palette.
    const QPalette palette = previewPage->palette();
    const QUrl sheet = previewPage->settings()->userStyleSheetUrl();
    const qreal zoom = zoomFactor();
    disconnect(previewPage->mainFrame(), nullptr, this, nullptr);
    disconnect(previewPage, nullptr, this, nullptr);
    previewPage = page;
    setPage(page);
    page->setPalette(palette);
    page->settings()->setUserStyleSheetUrl(sheet);
    setZoomFactor(zoom);
    connect(page->mainFrame(), &QWebFrame::contentsSizeChanged, this, &AppPreview::contentsResized);
    connect(page, &PreviewPage::noteSignal, this, &AppPreview::noteSignal);
}

std::shared_ptr<AppPreview::Kept> AppPreview::keepPage()
{
    auto kept = std::make_shared<Kept>();
    std::swap(known, kept->known);
    // Not the view's child any more: a view deletes the child page it lets go.
    PreviewPage *shown = previewPage;
    shown->setParent(nullptr);
    kept->page.reset(shown);
    setShownPage(new PreviewPage(this));
    clear();
    return kept;
}

void AppPreview::showKept(std::shared_ptr<Kept> kept)
{
    PreviewPage *page = kept->page.release();
    page->setParent(this);
    // The empty page goes with the view's letting go of it.
    setShownPage(page);
    std::swap(known, kept->known);
}

bool AppPreview::setDocumentPath(const QString &path)
{
    if (!previewPage->setDocumentPath(path))
        return false;
    // A patch would keep the live page's old base.
    known.patchable = false;
    return true;
}

AppPreview::Extent AppPreview::showBody(
    const QString &pageTemplate, const QString &page, const QString &body, const HtmlBlocks &blocks)
{
    stages = Stages();
    const bool sameTemplate = pageTemplate == known.pageTemplate;
    known.pageTemplate = pageTemplate;
    known.lastPage = page;
    known.lastBody = body;
    if (!blocks.isSplittable()) {
        qCDebug(lcPreview).noquote() << "Loading the page whole:" << blocks.failure();
        return showUnsplit();
    }
    known.allBlocks = blocks.blocks();
    known.allElements = blocks.elements();
    if (!sameTemplate)
        known.patchable = false;
    QElapsedTimer timer;
    timer.start();
    const int count = visibleWindow();
    stages.map = msSince(timer);
    if (count == 1 && known.allBlocks.at(known.windowStart).size() > MaxPageChars) {
        // One block larger than a page, around the caret: a part of it.
        qCDebug(lcPreview) << "Loading the part around the caret of a block larger than a page";
        return showUnsplit();
    }
    if (!showBlocks(known.windowStart, count))
        return showUnsplit();
    return count == known.allBlocks.size() ? Extent::Whole : Extent::AroundCaret;
}

// Shows blocks [start, start + count) of the document: patched where the
// page holds blocks already, loaded whole otherwise. Either way the page's
// own top-level elements must then be the blocks' elements, one to one;
// false when they are not, and the page is left to the caller.
bool AppPreview::showBlocks(int start, int count)
{
    const QStringList blocks = known.allBlocks.mid(start, count);
    const QVector<QStringList> elements = known.allElements.mid(start, count);
    if (known.patchable && patch(blocks, elements)) {
        known.shownBlocks = blocks;
        known.shownElements = elements;
        return true;
    }
    // Whitespace and comments between top-level blocks show nothing; leaving
    // them out of a splittable page keeps the page's elements exactly the
    // blocks' elements, which is what lets later changes replace them.
    known.patchable = true;
    known.shownBlocks = blocks;
    known.shownElements = elements;
    loadWhole(shownPage() + FormattingProbe::marker());
    if (!FormattingProbe::takeFrom(bodyElement())) {
        qCDebug(lcPreview) << "Loading the page whole: the browser keeps formatting open";
        return false;
    }
    known.leadingElements = templateElements();
    if (readPageElements())
        return true;
    qCDebug(lcPreview) << "Loading the page whole: the browser read the blocks differently";
    return false;
}

// The text as converted, not as blocks: the whole page when it fits,
// otherwise as much of the body around the caret as a page holds. Until
// the next conversion nothing is patched.
AppPreview::Extent AppPreview::showUnsplit()
{
    forgetBlocks();
    // The worker leaves a page larger than that unfilled.
    if (!known.lastPage.isEmpty() && known.lastPage.size() <= MaxPageChars) {
        known.sliceStart = 0;
        known.sliceEnd = known.lastBody.size();
        loadWhole(known.lastPage);
        return Extent::Whole;
    }
    loadWhole(known.pageTemplate.arg(bodyAroundCaret()));
    return Extent::AroundCaret;
}

// Where the caret's part of the body starts: from the source map, else at
// the caret's share of the document.
int AppPreview::caretOffset() const
{
    if (!known.sourceMap.isEmpty())
        return known.sourceMap.htmlOffset(known.caretLine);
    return int(double(known.caretLine) / known.caretLineCount * known.lastBody.size());
}

// The stretch of the body around the caret's part, from a line that starts
// with a tag to the end of a line. Whatever HTML it cuts through, the
// browser makes a page of it.
QString AppPreview::bodyAroundCaret()
{
    const int size = known.lastBody.size();
    int start = std::clamp(caretOffset() - MaxPageChars / 2, 0, std::max(size - MaxPageChars, 0));
    if (start > 0) {
        const int line = known.lastBody.indexOf(QLatin1String("\n<"), start);
        start = line < 0 ? start : line + 1;
    }
    int end = std::min(start + MaxPageChars, size);
    if (end < size) {
        const int line = known.lastBody.lastIndexOf(QLatin1Char('\n'), end);
        end = line > start ? line + 1 : end;
    }
    known.sliceStart = start;
    known.sliceEnd = end;
    return known.lastBody.mid(start, end - start);
}

// The template up to the blocks. What follows them in a page is parsed as
// part of the body: whitespace there would reopen inline formatting left
// open by the last block, or land inside an element it leaves open, which
// no patch would repeat.
QString AppPreview::blockTemplate() const
{
    const int body = known.pageTemplate.indexOf(QLatin1String("%1"));
    return body < 0 ? known.pageTemplate : known.pageTemplate.left(body + 2);
}

QString AppPreview::shownPage() const
{
    return known.patchable ? blockTemplate().arg(known.shownBlocks.join(QString()))
                           : known.loadedPage;
}

// All blocks when they fit one page; otherwise as many around the caret as
// fit, kept in place while the caret stays in their middle half. Sets
// windowStart and returns how many blocks are shown.
int AppPreview::visibleWindow()
{
    qsizetype total = 0;
    for (const QString &block : qAsConst(known.allBlocks))
        total += block.size();
    if (total <= MaxPageChars) {
        known.windowStart = 0;
        return known.allBlocks.size();
    }
    const int count = known.allBlocks.size();
    const int caret = std::clamp(caretPlace().block, 0, std::max(count - 1, 0));
    const int shownCount = known.shownBlocks.size();
    const bool caretInMiddle = caret >= known.windowStart + shownCount / 4
        && caret < known.windowStart + shownCount - shownCount / 4;
    if (!caretInMiddle || known.windowStart >= count
        || known.allBlocks.at(caret).size() > MaxPageChars) {
        known.windowStart = caret;
        qsizetype before = 0;
        while (known.windowStart > 0 && known.allBlocks.at(caret).size() <= MaxPageChars
            && before + known.allBlocks.at(known.windowStart - 1).size() < MaxPageChars / 2)
            before += known.allBlocks.at(--known.windowStart).size();
    }
    int end = known.windowStart;
    qsizetype size = 0;
    while (end < count
        && (end == known.windowStart || size + known.allBlocks.at(end).size() <= MaxPageChars))
        size += known.allBlocks.at(end++).size();
    // The caret's block is always in the part shown.
    if (caret >= end) {
        known.windowStart = caret;
        return 1;
    }
    return end - known.windowStart;
}

void AppPreview::setCaretLine(int line, int lineCount, double fraction)
{
    known.caretLine = line;
    known.caretLineCount = std::max(lineCount, 1);
    known.caretFraction = std::clamp(fraction, 0.0, 1.0);
}

// Which block of the whole document the caret's line falls in, and how far
// into it: from the source map; in proportion over the whole document when
// there is none for these blocks.
SourceMap::Place AppPreview::caretPlace() const
{
    if (known.sourceMap.blockCount() == known.allBlocks.size())
        return known.sourceMap.placeOf(known.caretLine);
    SourceMap::Place place;
    const double at = double(known.caretLine) / known.caretLineCount * known.allBlocks.size();
    place.block = std::clamp(int(at), 0, std::max(int(known.allBlocks.size()) - 1, 0));
    place.top = std::clamp(at - place.block, 0.0, 1.0);
    place.bottom = place.top;
    return place;
}

void AppPreview::clear()
{
    forgetBlocks();
    known.hasPage = false;
    known.lastPage.clear();
    known.lastBody.clear();
    known.loadedPage.clear();
    known.sliceStart = 0;
    known.sliceEnd = 0;
    known.pinnedY = -1;
    previewPage->showHtml(QString());
}

// The page is no longer made of known blocks: the next one loads whole.
void AppPreview::forgetBlocks()
{
    known.patchable = false;
    known.allBlocks.clear();
    known.allElements.clear();
    known.shownBlocks.clear();
    known.shownElements.clear();
    known.pageElements.clear();
    known.windowStart = 0;
    known.leadingElements = -1;
}

void AppPreview::loadWhole(const QString &html)
{
    known.pageElements.clear();
    known.loadedPage = html;
    previewPage->showHtml(html);
    known.hasPage = true;
    known.loadedSinceShown = true;
}

QWebElement AppPreview::bodyElement() const
{
    return page()->mainFrame()->documentElement().findFirst(QStringLiteral("body"));
}

QVector<QWebElement> AppPreview::bodyElements() const
{
    QVector<QWebElement> elements;
    const QWebElement body = bodyElement();
    for (QWebElement e = body.firstChild(); !e.isNull(); e = e.nextSibling())
        elements.append(e);
    return elements;
}

// How many top-level elements the template puts in front of the blocks,
// counted in a page of the template alone.
int AppPreview::templateElements()
{
    if (known.pageTemplate == known.countedTemplate)
        return known.countedElements;
    QWebPage scratch;
    scratch.settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    scratch.mainFrame()->setHtml(blockTemplate().arg(QString()));
    known.countedElements = 0;
    const QWebElement body
        = scratch.mainFrame()->documentElement().findFirst(QStringLiteral("body"));
    for (QWebElement e = body.firstChild(); !e.isNull(); e = e.nextSibling())
        ++known.countedElements;
    known.countedTemplate = known.pageTemplate;
    return known.countedElements;
}

// Reads the page's top-level elements after a whole load. They must be,
// after the template's, one to one with the elements the shown blocks were
// expected to give; from then on each patch keeps the list in step.
bool AppPreview::readPageElements()
{
    known.pageElements = bodyElements();
    const QStringList names = elementNames(known.shownElements, 0, int(known.shownElements.size()));
    const int leading = known.leadingElements;
    const bool matches = leading >= 0 && known.pageElements.size() == leading + names.size()
        && namesMatch(known.pageElements.mid(leading), names);
    if (!matches)
        known.pageElements.clear();
    return matches;
}

// After the elements [from, to) of the page were replaced, or new ones put
// in at `from`, reads the page between the elements around them, which stay,
// and takes what it finds into the list: it must be elements named `names`.
// The rest of the page was not touched, so this checks a patch in what it
// changed.
bool AppPreview::spliceElements(int from, int to, const QStringList &names)
{
    QVector<QWebElement> &page = known.pageElements;
    const QWebElement after = to < page.size() ? page.at(to) : QWebElement();
    QWebElement e = from > 0 ? page.at(from - 1).nextSibling() : bodyElement().firstChild();
    QVector<QWebElement> found;
    for (; !e.isNull() && e != after && found.size() <= names.size(); e = e.nextSibling())
        found.append(e);
    if (e != after || !namesMatch(found, names)) {
        page.clear();
        return false;
    }
    page = page.mid(0, from) + found + page.mid(to);
    return true;
}

bool AppPreview::namesMatch(const QVector<QWebElement> &elements, const QStringList &names)
{
    if (elements.size() != names.size())
        return false;
    for (int i = 0; i < elements.size(); ++i) {
        if (elements.at(i).tagName().compare(names.at(i), Qt::CaseInsensitive) != 0)
            return false;
    }
    return true;
}

// Whether `page`, the page's top-level elements, are as many as the shown
// blocks give after the template's.
bool AppPreview::holdsShownBlocks(const QVector<QWebElement> &page) const
{
    return known.leadingElements >= 0 && page.size() == elementIndex(known.shownBlocks.size());
}

// The index in the page of the first element of shown block `block`.
int AppPreview::elementIndex(int block) const
{
    int index = known.leadingElements;
    for (int i = 0; i < block && i < known.shownElements.size(); ++i)
        index += known.shownElements.at(i).size();
    return index;
}

// Replaces the blocks between the common head and tail of the shown and the
// new list. False when the live page does not hold what it should; the
// caller then loads the page whole.
bool AppPreview::patch(const QStringList &blocks, const QVector<QStringList> &elements)
{
    QElapsedTimer timer;
    timer.start();
    if (!holdsShownBlocks(known.pageElements) || !alignFront(blocks, elements))
        return false;
    const BlockDiff diff(known.shownBlocks, blocks);
    stages.diff = msSince(timer);
    if (diff.isEmpty())
        return true;
    if (diff.needsWholeLoad())
        return false;

    timer.start();
    const QString inserted = blocks.mid(diff.first(), diff.newEnd() - diff.first()).join(QString());
    const bool closes = probe.closesEverything(inserted);
    stages.check = msSince(timer);
    if (!closes) {
        qCDebug(lcPreview) << "Loading the page whole: the browser keeps formatting open";
        return false;
    }
    timer.start();
    QVector<QWebElement> &page = known.pageElements;
    const int from = elementIndex(diff.first());
    const int to = elementIndex(diff.oldEnd());
    if (from >= to || to > page.size())
        return false;
    for (int i = from + 1; i < to; ++i)
        page[i].removeFromDocument();
    QWebElement target = page.at(from);
    if (inserted.isEmpty())
        target.removeFromDocument();
    else
        target.setOuterXml(inserted);
    stages.patch = msSince(timer);
    timer.start();
    const bool matches
        = spliceElements(from, to, elementNames(elements, diff.first(), diff.newEnd()));
    stages.check += msSince(timer);
    if (!matches)
        qCDebug(lcPreview) << "Loading the page whole: a patch gave elements other than the blocks";
    return matches;
}

// When the part shown around the caret moves along the document, its front
// changes: blocks that went out of it are removed, or the blocks that come
// before it are put in, so that the rest lines up and stays. False when the
// browser made other elements of the blocks put in than expected.
bool AppPreview::alignFront(const QStringList &blocks, const QVector<QStringList> &elements)
{
    if (known.shownBlocks.isEmpty() || blocks.isEmpty()
        || known.shownBlocks.first() == blocks.first())
        return true;
    QVector<QWebElement> &page = known.pageElements;
    const int leading = known.leadingElements;
    const int gone = known.shownBlocks.indexOf(blocks.first());
    if (gone > 0) {
        const int end = elementIndex(gone);
        for (int i = leading; i < end; ++i)
            page[i].removeFromDocument();
        page.remove(leading, end - leading);
        known.shownBlocks = known.shownBlocks.mid(gone);
        known.shownElements = known.shownElements.mid(gone);
        return true;
    }
    const int added = blocks.indexOf(known.shownBlocks.first());
    if (added <= 0)
        return true;
    QWebElement first = page.at(leading);
    first.prependOutside(blocks.mid(0, added).join(QString()));
    known.shownBlocks = blocks.mid(0, added) + known.shownBlocks;
    known.shownElements = elements.mid(0, added) + known.shownElements;
    return spliceElements(leading, leading, elementNames(elements, 0, added));
}

// Element geometry is only current after a layout, and a patched page is
// laid out lazily. Asking for an element's text lays the page out; the
// first one (the template's style header) has little text.
void AppPreview::layOut() const
{
    (void)page()
        ->mainFrame()
        ->documentElement()
        .findFirst(QStringLiteral("body > :first-child"))
        .toPlainText();
}

// The caret's line in the page: within its block's box, as far down as the
// line is into the block's lines. A page not made of blocks places it by
// its headings, or in proportion within the part shown.
QRect AppPreview::caretRect() const
{
    layOut();
    const QWebFrame *frame = page()->mainFrame();
    const int width = frame->contentsSize().width();
    if (known.patchable && !known.shownBlocks.isEmpty()) {
        const QVector<QWebElement> &elements = known.pageElements;
        if (!holdsShownBlocks(elements))
            return QRect();
        const SourceMap::Place place = caretPlace();
        int block
            = std::clamp(place.block - known.windowStart, 0, int(known.shownBlocks.size()) - 1);
        QRect box;
        // Elements that take no room (a <style>, whitespace) show the place
        // of the nearest block above that does.
        for (; block >= 0 && box.isNull(); --block) {
            for (int i = elementIndex(block); i < elementIndex(block + 1); ++i)
                box |= elements.at(i).geometry();
        }
        if (box.isNull())
            return QRect(0, 0, width, 1);
        const int top = box.top() + int(place.top * box.height());
        const int bottom = box.top() + int(place.bottom * box.height());
        return QRect(0, top, width, std::max(bottom - top, 1));
    }
    const int height = frame->contentsSize().height();
    if (known.sliceStart == 0 && known.sliceEnd == known.lastBody.size()) {
        const int top = int(headingY(known.caretLine));
        return QRect(0, top, width, 1);
    }
    const double share = known.sliceEnd > known.sliceStart
        ? double(caretOffset() - known.sliceStart) / (known.sliceEnd - known.sliceStart)
        : 0.0;
    return QRect(0, int(std::clamp(share, 0.0, 1.0) * height), width, 1);
}

// Where source line `line` lies in a page not made of blocks: between the
// headings around it, in proportion; over the whole page when the headings
// do not match up.
double AppPreview::headingY(int line) const
{
    const QWebFrame *frame = page()->mainFrame();
    QVector<int> headingTops;
    for (const QWebElement &element : bodyElements()) {
        if (isHeading(element))
            headingTops << element.geometry().top();
    }
    QVector<QPair<double, double>> anchors {{0.0, 0.0}};
    if (headingTops.size() == known.sourceHeadings.size()) {
        for (int i = 0; i < headingTops.size(); ++i)
            anchors.append({double(known.sourceHeadings.at(i)), double(headingTops.at(i))});
    }
    anchors.append({double(known.caretLineCount), double(frame->contentsSize().height())});
    return interpolate(anchors, line);
}

void AppPreview::revealCaret(bool always)
{
    showCaret(always || known.loadedSinceShown);
}

// Puts the caret's line at the caret's height in the view; unless `always`,
// only when it is not in view already, so that a reader's own scrolling
// holds while the caret stays in sight.
void AppPreview::showCaret(bool always)
{
    known.loadedSinceShown = false;
    const QRect caret = caretRect();
    if (caret.isNull())
        return;
    const QWebFrame *frame = page()->mainFrame();
    const QRect visible(frame->scrollPosition(), frame->geometry().size());
    if (always || caret.top() < visible.top() || caret.bottom() > visible.bottom()) {
        const int room = std::max(visible.height() - caret.height(), 0);
        scrollTo(int(caret.top() - known.caretFraction * room));
    }
    known.pinnedY = frame->scrollPosition().y();
}

// Pictures that arrive later change the page's height under the view; as
// long as the view is where it was left for the caret (the reader did not
// scroll it), the caret's line is kept in it.
void AppPreview::contentsResized()
{
    if (known.pinnedY >= 0 && page()->mainFrame()->scrollPosition().y() == known.pinnedY)
        showCaret(false);
}

void AppPreview::followSource(int line, int lineCount, double fraction)
{
    setCaretLine(line, lineCount, fraction);
    if (known.patchable && known.allBlocks.size() != known.shownBlocks.size()) {
        const int count = visibleWindow();
        if (known.allBlocks.mid(known.windowStart, count) != known.shownBlocks) {
            const bool tooLarge
                = count == 1 && known.allBlocks.at(known.windowStart).size() > MaxPageChars;
            if (tooLarge || !showBlocks(known.windowStart, count))
                showUnsplit();
        }
    } else if (!known.patchable && known.sliceEnd - known.sliceStart < known.lastBody.size()) {
        // A part of the body moves along once the caret leaves its middle.
        const int at = caretOffset();
        const int quarter = (known.sliceEnd - known.sliceStart) / 4;
        if (at < known.sliceStart + quarter || at > known.sliceEnd - quarter)
            loadWhole(known.pageTemplate.arg(bodyAroundCaret()));
    }
    showCaret(true);
}

void AppPreview::scrollTo(int target)
{
    QWebFrame *frame = page()->mainFrame();
    layOut();
    const int clamped = std::clamp(target, 0, std::max(frame->scrollBarMaximum(Qt::Vertical), 0));
    frame->setScrollPosition(QPoint(frame->scrollPosition().x(), clamped));
}
