#include "ui/app/apppreview.h"

#include "ui/app/previewpage.h"

#include <QWebFrame>
#include <algorithm>

namespace {

bool isHeading(const QWebElement &element)
{
    const QString tag = element.tagName();
    return tag.size() == 2 && tag.at(0) == QLatin1Char('H') && tag.at(1) >= QLatin1Char('1')
        && tag.at(1) <= QLatin1Char('6');
}

int commonPrefix(const QStringList &a, const QStringList &b)
{
    const int limit = std::min(a.size(), b.size());
    int n = 0;
    while (n < limit && a.at(n) == b.at(n))
        ++n;
    return n;
}

int commonSuffix(const QStringList &a, const QStringList &b, int prefix)
{
    const int limit = std::min(a.size(), b.size()) - prefix;
    int n = 0;
    while (n < limit && a.at(a.size() - 1 - n) == b.at(b.size() - 1 - n))
        ++n;
    return n;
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

} // namespace

AppPreview::AppPreview(QWidget *parent)
    : QWebView(parent)
    , previewPage(new PreviewPage(this))
{
    setPage(previewPage);
}

bool AppPreview::setDocumentPath(const QString &path)
{
    if (!previewPage->setDocumentPath(path))
        return false;
    // A patch would keep the live page's old base.
    patchable = false;
    return true;
}

AppPreview::Extent AppPreview::showBody(
    const QString &pageTemplate, const QString &page, const QStringList &blocks, bool splittable)
{
    changed = QRect();
    if (!splittable && page.size() > MaxPageChars)
        return Extent::Nothing;
    const bool sameTemplate = pageTemplate == this->pageTemplate;
    this->pageTemplate = pageTemplate;
    if (!splittable) {
        forgetBlocks();
        loadWhole(page);
        return Extent::Whole;
    }
    allBlocks = blocks;
    const QStringList shown = visibleWindow();
    if (!sameTemplate)
        patchable = false;
    showBlocks(shown);
    return shown.size() == blocks.size() ? Extent::Whole : Extent::AroundCaret;
}

void AppPreview::showBlocks(const QStringList &blocks)
{
    if (patchable && patch(blocks)) {
        shownBlocks = blocks;
        return;
    }
    // Whitespace between top-level blocks shows nothing; leaving it out of
    // a splittable page keeps the page's elements exactly the blocks, which
    // is what lets later changes replace them one by one.
    patchable = true;
    shownBlocks = blocks;
    loadWhole(shownPage());
    leadingElements = bodyElements().size() - blocks.size();
}

// All blocks when they fit one page; otherwise as many around the caret as
// fit, kept in place while the caret stays in their middle half.
QStringList AppPreview::visibleWindow()
{
    qsizetype total = 0;
    for (const QString &block : allBlocks)
        total += block.size();
    if (total <= MaxPageChars) {
        windowStart = 0;
        return allBlocks;
    }
    const int count = allBlocks.size();
    const int caret = std::clamp(int(caretBlock()), 0, std::max(count - 1, 0));
    const int shownCount = shownBlocks.size();
    const bool caretInMiddle = caret >= windowStart + shownCount / 4
        && caret < windowStart + shownCount - shownCount / 4;
    if (!caretInMiddle || windowStart >= count) {
        windowStart = caret;
        qsizetype before = 0;
        while (windowStart > 0 && before + allBlocks.at(windowStart - 1).size() < MaxPageChars / 2)
            before += allBlocks.at(--windowStart).size();
    }
    int end = windowStart;
    qsizetype size = 0;
    while (end < count && (end == windowStart || size + allBlocks.at(end).size() <= MaxPageChars))
        size += allBlocks.at(end++).size();
    return allBlocks.mid(windowStart, end - windowStart);
}

void AppPreview::setCaretLine(int line, int lineCount)
{
    caretLine = line;
    caretLineCount = std::max(lineCount, 1);
}

// Which block of the whole document the caret's line falls in, with the
// fraction of the way through it: between the headings around the line, in
// proportion; over the whole document when the headings do not match up.
double AppPreview::caretBlock() const
{
    QVector<int> headingBlocks;
    for (int i = 0; i < allBlocks.size(); ++i) {
        const QString &block = allBlocks.at(i);
        if (block.size() > 2 && block.at(1) == QLatin1Char('h') && block.at(2) >= QLatin1Char('1')
            && block.at(2) <= QLatin1Char('6'))
            headingBlocks << i;
    }
    QVector<QPair<double, double>> anchors {{0.0, 0.0}};
    if (headingBlocks.size() == sourceHeadings.size()) {
        for (int i = 0; i < headingBlocks.size(); ++i)
            anchors.append({double(sourceHeadings.at(i)), double(headingBlocks.at(i))});
    }
    anchors.append({double(caretLineCount), double(allBlocks.size())});
    return interpolate(anchors, caretLine);
}

void AppPreview::clear()
{
    forgetBlocks();
    hasPage = false;
    changed = QRect();
    previewPage->showHtml(QString());
}

// The page is no longer made of known blocks: the next one loads whole.
void AppPreview::forgetBlocks()
{
    patchable = false;
    allBlocks.clear();
    shownBlocks.clear();
    windowStart = 0;
    leadingElements = -1;
}

void AppPreview::loadWhole(const QString &html)
{
    // Loading starts at the top: a new document should, an edited one keeps
    // the reader's place.
    QWebFrame *frame = page()->mainFrame();
    const QPoint position = frame->scrollPosition();
    previewPage->showHtml(html);
    if (hasPage)
        frame->setScrollPosition(position);
    hasPage = true;
}

QVector<QWebElement> AppPreview::bodyElements() const
{
    QVector<QWebElement> elements;
    const QWebElement body
        = page()->mainFrame()->documentElement().findFirst(QStringLiteral("body"));
    for (QWebElement e = body.firstChild(); !e.isNull(); e = e.nextSibling())
        elements.append(e);
    return elements;
}

// Replaces the blocks between the common head and tail of the shown and the
// new list. False when the live page does not hold what it should; the
// caller then loads the page whole.
bool AppPreview::patch(const QStringList &blocks)
{
    QVector<QWebElement> elements = bodyElements();
    if (leadingElements < 0 || elements.size() != leadingElements + shownBlocks.size())
        return false;
    const QStringList shown = alignFront(blocks, &elements);

    int first = commonPrefix(shown, blocks);
    const int tail = commonSuffix(shown, blocks, first);
    int oldEnd = shown.size() - tail;
    int newEnd = blocks.size() - tail;
    if (first == oldEnd && first == newEnd)
        return true;
    // A pure insertion also re-sets a neighbouring block, so that there is
    // always an element to replace.
    if (first == oldEnd) {
        if (first > 0) {
            --first;
        } else if (oldEnd < shown.size()) {
            ++oldEnd;
            ++newEnd;
        } else {
            return false;
        }
    }

    const QString inserted = blocks.mid(first, newEnd - first).join(QString());
    for (int i = first + 1; i < oldEnd; ++i)
        elements[leadingElements + i].removeFromDocument();
    QWebElement &target = elements[leadingElements + first];
    if (inserted.isEmpty())
        target.removeFromDocument();
    else
        target.setOuterXml(inserted);

    const QVector<QWebElement> now = bodyElements();
    if (now.size() != leadingElements + blocks.size())
        return false;
    noteChange(now, first, newEnd);
    return true;
}

// When the part shown around the caret moves along the document, its front
// changes: blocks that went out of it are removed, or the blocks that come
// before it are put in, so that the rest lines up and stays. Returns the
// blocks the page holds afterwards.
QStringList AppPreview::alignFront(const QStringList &blocks, QVector<QWebElement> *elements)
{
    QStringList shown = shownBlocks;
    if (shown.isEmpty() || blocks.isEmpty() || shown.first() == blocks.first())
        return shown;
    const int gone = shown.indexOf(blocks.first());
    if (gone > 0) {
        for (int i = 0; i < gone; ++i)
            (*elements)[leadingElements + i].removeFromDocument();
        elements->remove(leadingElements, gone);
        return shown.mid(gone);
    }
    const int added = blocks.indexOf(shown.first());
    if (added > 0) {
        (*elements)[leadingElements].prependOutside(blocks.mid(0, added).join(QString()));
        *elements = bodyElements();
        return blocks.mid(0, added) + shown;
    }
    return shown;
}

// The change as the reader sees it: the new blocks, or where removed ones were.
void AppPreview::noteChange(const QVector<QWebElement> &elements, int first, int end)
{
    layOut();
    for (int i = first; i < end; ++i)
        changed |= elements.at(leadingElements + i).geometry();
    if (!changed.isNull())
        return;
    const int blockCount = elements.size() - leadingElements;
    const int near = first < blockCount ? first : first - 1;
    if (near >= 0)
        changed = elements.at(leadingElements + near).geometry();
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

void AppPreview::revealChange(double fraction)
{
    if (changed.isNull())
        return;
    // Element geometry is in page coordinates. A change that fits the view
    // must be seen whole; a taller one at least in part.
    const QWebFrame *frame = page()->mainFrame();
    const QRect visible(frame->scrollPosition(), frame->geometry().size());
    const bool fits = changed.height() <= visible.height();
    if (fits ? visible.contains(changed) : changed.intersects(visible))
        return;
    // At the caret's height, but never so low that the change runs out of
    // the view's bottom.
    const int room = std::max(visible.height() - changed.height(), 0);
    scrollTo(int(changed.top() - fraction * room));
}

void AppPreview::followSource(int line, int lineCount, double fraction)
{
    setCaretLine(line, lineCount);
    if (patchable && allBlocks.size() != shownBlocks.size()) {
        const QStringList shown = visibleWindow();
        if (shown != shownBlocks)
            showBlocks(shown);
    }
    scrollTo(int(pageY(line, lineCount) - fraction * page()->mainFrame()->geometry().height()));
}

// Where source line `line` lies in the page: between the headings around
// it, in proportion; over the whole page when the headings do not match up.
double AppPreview::pageY(int line, int lineCount) const
{
    layOut();
    if (patchable && lineCount == caretLineCount && line == caretLine)
        return blockY(caretBlock() - windowStart);
    const QWebFrame *frame = page()->mainFrame();
    QVector<int> headingTops;
    for (const QWebElement &element : bodyElements()) {
        if (isHeading(element))
            headingTops << element.geometry().top();
    }
    QVector<QPair<double, double>> anchors {{0.0, 0.0}};
    if (headingTops.size() == sourceHeadings.size()) {
        for (int i = 0; i < headingTops.size(); ++i)
            anchors.append({double(sourceHeadings.at(i)), double(headingTops.at(i))});
    }
    anchors.append({double(std::max(lineCount, 1)), double(frame->contentsSize().height())});
    return interpolate(anchors, line);
}

// The top of the page's block `block`, and as far into it as its fraction.
double AppPreview::blockY(double block) const
{
    const QVector<QWebElement> elements = bodyElements();
    const int shown = elements.size() - leadingElements;
    if (leadingElements < 0 || shown <= 0)
        return 0.0;
    const int index = std::clamp(int(block), 0, shown - 1);
    const QRect box = elements.at(leadingElements + index).geometry();
    return box.top() + std::clamp(block - index, 0.0, 1.0) * box.height();
}

void AppPreview::scrollTo(int target)
{
    QWebFrame *frame = page()->mainFrame();
    const int clamped = std::clamp(target, 0, std::max(frame->scrollBarMaximum(Qt::Vertical), 0));
    frame->setScrollPosition(QPoint(frame->scrollPosition().x(), clamped));
}
