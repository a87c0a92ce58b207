#include "ui/editor/bppmarkdownbase.h"

#include "ui/editor/bppmarkdownborder.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

namespace {
const int borderGap = 3;
const int numberTopOffset = 5;
const QColor currentLineColor(240, 240, 255, 255);
} // namespace

BppMarkDownBase::BppMarkDownBase(QWidget *parent)
    : QPlainTextEdit(parent)
    , border(new BppMarkDownBorder(this))
{
    border->setObjectName(QStringLiteral("app_markdown_border"));
    applyMargins();
    hightLightCurrentLine();

    connect(this, &QPlainTextEdit::blockCountChanged, this, &BppMarkDownBase::updateBorderWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &BppMarkDownBase::updateBorder);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
        &BppMarkDownBase::hightLightCurrentLine);
}

int BppMarkDownBase::borderWidth() const
{
    int lines = qMax(1, blockCount());
    // One digit more than the highest line number needs.
    int digits = 2;
    while (lines >= 10) {
        lines /= 10;
        ++digits;
    }
    return digits * fontMetrics().horizontalAdvance(QLatin1Char('9'));
}

void BppMarkDownBase::updateBorderWidth(int)
{
    applyMargins();
}

void BppMarkDownBase::applyMargins()
{
    const bool panelShown = bottomPanel && !bottomPanel->isHidden();
    setViewportMargins(
        borderWidth() + borderGap, 0, 0, panelShown ? bottomPanel->sizeHint().height() : 0);
}

void BppMarkDownBase::setBottomPanel(QWidget *panel)
{
    bottomPanel = panel;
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
    bottomPanel->setGeometry(
        contents.left(), contents.bottom() + 1 - height, contents.width() - scrollBar, height);
}

bool BppMarkDownBase::eventFilter(QObject *watched, QEvent *event)
{
    const bool panelOrBar = watched == bottomPanel || watched == verticalScrollBar();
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
    const QRect contents = contentsRect();
    border->setGeometry(QRect(contents.left(), contents.top(), borderWidth(), contents.height()));
    placeBottomPanel();
}

void BppMarkDownBase::borderPaintEvent(QPaintEvent *event)
{
    QPainter painter(border);
    const int lineHeight = fontMetrics().height();

    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber() + 1;
    int top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top())
        + numberTopOffset;
    int bottom = top + static_cast<int>(blockBoundingRect(block).height());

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
        line.format.setBackground(QBrush(currentLineColor, Qt::SolidPattern));
        line.format.setProperty(QTextFormat::FullWidthSelection, true);
        line.cursor = textCursor();
        line.cursor.clearSelection();
        selections.append(line);
    }
    setExtraSelections(selections + searchSelections);
}
