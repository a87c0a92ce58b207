/*
 * Extends the plain text field with a line number gutter, a centred text column of limited width,
 * a panel at the bottom, typewriter scrolling and dimming outside the focus. The geometry hangs on
 * two steps that belong together: applyMargins() reserves room around the viewport, and
 * placeBorder() and placeBottomPanel() put the widgets into it. Changes of size, line count, font
 * or reading width lead back to them. Painting runs separately: the gutter follows the text's
 * update requests, and the dimming is laid over the finished text.
 */
#include "ui/editor/bppmarkdownbase.h"

#include "ui/editor/bppmarkdownborder.h"
#include "ui/editor/focusdimmer.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtMath>

namespace {
const int borderGap = 3;
const int numberTopOffset = 5;
// How much of the text's colour a dimmed line keeps.
constexpr int DimAlpha = 170;
} // namespace

BppMarkDownBase::BppMarkDownBase(QWidget *parent)
    : QPlainTextEdit(parent)
    , border(new BppMarkDownBorder(this))
    , dimmer(new FocusDimmer(this))
    , currentLineColour(240, 240, 255)
    , lineNumberColour(Qt::black)
    , backgroundColour(Qt::white)
{
    border->setObjectName(QStringLiteral("app_markdown_border"));
    applyMargins();
    hightLightCurrentLine();

    connect(this, &QPlainTextEdit::blockCountChanged, this, &BppMarkDownBase::updateBorderWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &BppMarkDownBase::updateBorder);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
        &BppMarkDownBase::hightLightCurrentLine);
    // Before anyone else hears of the move (the preview takes the caret's
    // height from here).
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &BppMarkDownBase::keepCaretCentred);
    connect(dimmer, &FocusDimmer::changedSignal, viewport(), qOverload<>(&QWidget::update));
}

void BppMarkDownBase::setColours(
    const QColor &currentLine, const QColor &lineNumbers, const QColor &background)
{
    currentLineColour = currentLine;
    lineNumberColour = lineNumbers;
    backgroundColour = background;
    // The line colour is stored in the selection's format, so the selection has to be built anew;
    // a repaint would keep the old colour.
    hightLightCurrentLine();
    border->update();
    viewport()->update();
}

void BppMarkDownBase::setTypewriter(bool on)
{
    typewriter = on;
    // Room below the last line, so that it too can stand in the middle.
    setCenterOnScroll(on);
    keepCaretCentred();
}

void BppMarkDownBase::keepCaretCentred()
{
    // Not while the mouse selects: the text would run away under it.
    if (typewriter && QApplication::mouseButtons() == Qt::NoButton)
        centerCursor();
}

// Zero or less switches the column off, and the text takes the full width.
void BppMarkDownBase::setReadingWidth(int characters)
{
    columnCharacters = qMax(0, characters);
    applyMargins();
    placeBorder();
}

// The empty width on either side of the text column.
int BppMarkDownBase::columnSide() const
{
    if (columnCharacters <= 0)
        return 0;
    // With 80 characters of 8 pixels and a margin of 4, the column is 648 wide; in a room of 1000
    // that leaves 176 on either side. A room narrower than the column gives 0.
    const int column = columnCharacters * fontMetrics().averageCharWidth()
        + 2 * qCeil(document()->documentMargin());
    const int scrollBar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    // Measured from the whole widget and not from the viewport, whose width already depends on the
    // margins computed from this.
    const int room = contentsRect().width() - scrollBar - borderWidth() - borderGap;
    return qMax(0, (room - column) / 2);
}

int BppMarkDownBase::borderWidth() const
{
    int lines = qMax(1, blockCount());
    // One digit more than the highest line number needs.
    int digits = 2;
    // For 120 lines the loop runs twice, 120 to 12 to 1, and digits goes from 2 to 4: three for
    // the number and one as space.
    while (lines >= 10) {
        lines /= 10;
        ++digits;
    }
    return digits * fontMetrics().horizontalAdvance(QLatin1Char('9'));
}

// The argument is ignored, as borderWidth() reads the line count itself; updateBorder() can
// therefore pass 0.
void BppMarkDownBase::updateBorderWidth(int)
{
    applyMargins();
    placeBorder();
}

void BppMarkDownBase::applyMargins()
{
    const bool panelShown = bottomPanel && !bottomPanel->isHidden();
    const int side = columnSide();
    // The left margin holds the side space, the gutter and the gap, in that order; placeBorder()
    // relies on the same sum. A change to one has to be made in the other.
    setViewportMargins(borderWidth() + borderGap + side, 0, side,
        panelShown ? bottomPanel->sizeHint().height() : 0);
}

void BppMarkDownBase::setBottomPanel(QWidget *panel)
{
    bottomPanel = panel;
    // Changing the parent hides the panel. When it is shown again, eventFilter() sees that and
    // makes room for it.
    panel->setParent(this);
    panel->installEventFilter(this);
    // The panel ends where the scroll bar starts, whenever that comes or goes.
    verticalScrollBar()->installEventFilter(this);
    applyMargins();
    placeBottomPanel();
}

// Below the text and the gutter, beside the vertical scroll bar.
void BppMarkDownBase::placeBottomPanel()
{
    if (!bottomPanel)
        return;
    const QRect contents = contentsRect();
    const int height = bottomPanel->sizeHint().height();
    const int scrollBar = verticalScrollBar()->isVisible() ? verticalScrollBar()->width() : 0;
    // QRect::bottom() is the last row inside, hence the 1: with rows 0 to 599 and a height of 40,
    // the panel starts at 560.
    bottomPanel->setGeometry(
        contents.left(), contents.bottom() + 1 - height, contents.width() - scrollBar, height);
}

bool BppMarkDownBase::eventFilter(QObject *watched, QEvent *event)
{
    const bool panelOrBar = watched == bottomPanel || watched == verticalScrollBar();
    // A LayoutRequest means that the panel's size hint may have changed. The event is only watched
    // and still goes on to its receiver.
    if (bottomPanel && panelOrBar
        && (event->type() == QEvent::Show || event->type() == QEvent::Hide
            || event->type() == QEvent::LayoutRequest)) {
        applyMargins();
        placeBottomPanel();
    }
    return QPlainTextEdit::eventFilter(watched, event);
}

void BppMarkDownBase::setSearchSelections(const QList<QTextEdit::ExtraSelection> &selections)
{
    searchSelections = selections;
    hightLightCurrentLine();
}

void BppMarkDownBase::updateBorder(const QRect &rect, int dy)
{
    // A scroll moves the gutter's painted pixels along, so only the uncovered strip is drawn anew;
    // otherwise just the rows that changed in the text are repainted.
    if (dy != 0)
        border->scroll(0, dy);
    else
        border->update(0, rect.y(), border->width(), rect.height());

    if (rect.contains(viewport()->rect()))
        updateBorderWidth(0);
}

void BppMarkDownBase::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    applyMargins();
    placeBorder();
    placeBottomPanel();
}

// Beside the text column.
void BppMarkDownBase::placeBorder()
{
    const QRect contents = contentsRect();
    border->setGeometry(
        QRect(contents.left() + columnSide(), contents.top(), borderWidth(), contents.height()));
}

void BppMarkDownBase::changeEvent(QEvent *event)
{
    if (event->type() != QEvent::FontChange) {
        QPlainTextEdit::changeEvent(event);
        return;
    }
    // Skips QPlainTextEdit's own handler, which would set the document's font at once; takeFont()
    // does that, and only when it is due.
    QAbstractScrollArea::changeEvent(event);
    if (!fontHeld)
        takeFont();
}

// Several font changes while held cost one layout at the release, or none if the font ends up as
// it was.
void BppMarkDownBase::setFontHeld(bool held)
{
    fontHeld = held;
    if (!held)
        takeFont();
}

// Setting the document's font lays out all of it, even when the font is the
// same. A zoom changes the width of the characters, and so of the column.
void BppMarkDownBase::takeFont()
{
    if (document()->defaultFont() == font())
        return;
    document()->setDefaultFont(font());
    if (columnCharacters > 0) {
        applyMargins();
        placeBorder();
    }
}

void BppMarkDownBase::paintEvent(QPaintEvent *event)
{
    QPlainTextEdit::paintEvent(event);
    if (dimmer->isEnabled()) {
        QPainter painter(viewport());
        dimOutsideFocus(painter, event->rect());
    }
}

// Lays the background, half transparent, over every line part outside the
// focus; only the lines in view are looked at.
void BppMarkDownBase::dimOutsideFocus(QPainter &painter, const QRect &area)
{
    const FocusDimmer::Range focus = dimmer->range();
    QRegion bright;
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > area.bottom())
            break;
        const int start = block.position();
        // A block's length counts its closing separator, and focus.end is exclusive: a block at
        // 100 with 20 characters spans 100 to 120, so a focus starting at 121 misses it.
        if (start + block.length() <= focus.start || start >= focus.end)
            continue;
        const QTextLayout *layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            // Both ends are relative to the block. With the block at 100 and a focus of 110 to
            // 130, a first line of 40 characters gets 10 to 30; the wrapped line after it gets 40
            // to 30 and is skipped.
            const int from = qMax(focus.start - start, line.textStart());
            const int to = qMin(focus.end - start, line.textStart() + line.textLength());
            if (from > to || (from == to && line.textLength() > 0))
                continue;
            // A line wholly in focus is kept bright across the full viewport, not just as far as
            // its text reaches.
            const bool whole
                = from == line.textStart() && to == line.textStart() + line.textLength();
            const qreal left = whole ? 0 : box.left() + line.cursorToX(from);
            const qreal right = whole ? viewport()->width() : box.left() + line.cursorToX(to);
            const QRectF rect(left, box.top() + line.y(), right - left, line.height());
            bright += rect.toAlignedRect();
        }
    }
    // An alpha of 170 out of 255 covers the text with two thirds background, so a third of its own
    // colour remains.
    QColor dim = backgroundColour;
    dim.setAlpha(DimAlpha);
    painter.setClipRegion(QRegion(area) - bright);
    painter.fillRect(area, dim);
}

void BppMarkDownBase::borderPaintEvent(QPaintEvent *event)
{
    // A widget can be painted on only during its own paint event, so this has to be called from
    // the gutter's.
    QPainter painter(border);
    painter.setPen(lineNumberColour);
    const int lineHeight = fontMetrics().height();

    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber() + 1;
    int top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top())
        + numberTopOffset;
    int bottom = top + static_cast<int>(blockBoundingRect(block).height());

    // The walk is over blocks, so a wrapped paragraph has one number, at its first line. Hidden
    // blocks are not drawn but still counted, which keeps the later numbers right.
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top())
            painter.drawText(
                0, top, border->width(), lineHeight, Qt::AlignRight, QString::number(number));
        block = block.next();
        top = bottom;
        bottom = top + static_cast<int>(blockBoundingRect(block).height());
        ++number;
    }
}

void BppMarkDownBase::hightLightCurrentLine()
{
    QList<QTextEdit::ExtraSelection> selections;
    if (!isReadOnly()) {
        QTextEdit::ExtraSelection line;
        line.format.setBackground(QBrush(currentLineColour, Qt::SolidPattern));
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        line.cursor = textCursor();
        // Without a selection, the full-width format marks just the line with the caret.
        line.cursor.clearSelection();
        selections.append(line);
    }
    // setExtraSelections() replaces the whole list, so the search matches are passed again with
    // each caret move. They come last and are painted over the line's colour.
    setExtraSelections(selections + searchSelections);
}
