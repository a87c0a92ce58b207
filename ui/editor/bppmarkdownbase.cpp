#include "ui/editor/bppmarkdownbase.h"

#include "ui/editor/bppmarkdownborder.h"

#include <QPainter>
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
    setViewportMargins(borderWidth() + borderGap, 0, 0, 0);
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
    setViewportMargins(borderWidth() + borderGap, 0, 0, 0);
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
    setExtraSelections(selections);
}
