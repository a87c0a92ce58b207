/*
 * Lists a Markdown text's headings in a popup over the editor and moves the caret to the one
 * chosen. open() starts a read on a worker thread; when that ends, showHeadings() fills the rows,
 * sizes the popup and only then shows it. A heading's row carries its line and title as item data:
 * filter() looks in the title, choose() turns the line back into a place in the editor. Focus
 * stays in the filter field, so eventFilter() hands the moving keys to the list.
 */
#include "ui/writing/outlinepopup.h"

#include "document/sharedtext.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

constexpr int LineRole = Qt::UserRole;
// The title as the reader sees it, which the filter looks in.
constexpr int TitleRole = Qt::UserRole + 1;
constexpr int MaxWidth = 560;

} // namespace

OutlinePopup::OutlinePopup(QPlainTextEdit *editor, std::shared_ptr<const SharedText> text)
    : QFrame(editor, Qt::Popup)
    , editor(editor)
    , source(std::move(text))
{
    initComponent();
}

OutlinePopup::~OutlinePopup()
{
    // A read begun by QtConcurrent::run() cannot be cancelled, so destroying the popup waits for
    // it to end.
    reader.waitForFinished();
}

void OutlinePopup::initComponent()
{
    setObjectName(QStringLiteral("app_outline_popup"));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("app_outline_popup_list"));
    m_list->setUniformItemSizes(true);
    // Rows are as wide as the list and cut long titles: choosing one never
    // scrolls the list sideways.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setFocusPolicy(Qt::NoFocus);

    // Typing filters; the arrows and Enter still move in and choose from
    // the list.
    m_filter = new QLineEdit;
    m_filter->setObjectName(QStringLiteral("app_outline_popup_filter"));
    m_filter->setPlaceholderText(QObject::tr("Type to filter the headings"));
    m_filter->installEventFilter(this);

    auto *layout = new QVBoxLayout;
    layout->setObjectName(QStringLiteral("app_outline_popup_layout"));
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_filter);
    layout->addWidget(m_list);
    setLayout(layout);

    connect(m_list, &QListWidget::itemActivated, this, &OutlinePopup::choose);
    connect(m_list, &QListWidget::itemClicked, this, &OutlinePopup::choose);
    connect(m_filter, &QLineEdit::textChanged, this, &OutlinePopup::filter);
    // The watcher signals in its own thread, the one that made the popup, so showHeadings() may
    // touch the widgets.
    connect(&reader, &QFutureWatcherBase::finished, this, &OutlinePopup::showHeadings);
}

void OutlinePopup::open()
{
    // The lambda holds its own reference to the text, not the popup, and makes the copy on the
    // worker too. A second call replaces the watched future, so only the newest read is shown.
    reader.setFuture(
        QtConcurrent::run([text = source]() { return MarkdownOutline::headings(text->copy()); }));
}

void OutlinePopup::showHeadings()
{
    if (!reader.future().isFinished() || reader.future().resultCount() == 0)
        return;
    const QVector<MarkdownOutline::Heading> headings = reader.result();
    const int caretLine = editor->textCursor().blockNumber();
    m_list->clear();
    QListWidgetItem *current = nullptr;
    for (const MarkdownOutline::Heading &heading : headings) {
        // Indented by level; the level also in words for those who cannot
        // see the indent.
        const QString indent(4 * (heading.level - 1), QChar(0x2002));
        const QString title = MarkdownOutline::plainTitle(heading.title);
        auto *item = new QListWidgetItem(
            indent + QStringLiteral("H%1  ").arg(heading.level) + title, m_list);
        item->setData(LineRole, heading.line);
        item->setData(TitleRole, title);
        item->setToolTip(
            QObject::tr("Heading level %1, line %2").arg(heading.level).arg(heading.line + 1));
        if (heading.line <= caretLine)
            current = item;
    }
    // The placeholder also gives sizeHintForRow(0) a row to measure; without flags it cannot be
    // chosen.
    if (headings.isEmpty()) {
        auto *item = new QListWidgetItem(QObject::tr("No headings"), m_list);
        item->setFlags(Qt::NoItemFlags);
    }
    // No row is wider than the list, however long its title.
    const int rowHeight = m_list->sizeHintForRow(0);
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setSizeHint(QSize(1, rowHeight));
    m_list->setCurrentItem(current ? current : m_list->item(0));
    // Clearing would otherwise run filter(), whose empty text matches every heading and would move
    // the selection from the caret's heading to the first row.
    m_filter->blockSignals(true);
    m_filter->clear();
    m_filter->blockSignals(false);
    place();
    show();
    m_filter->setFocus();
}

void OutlinePopup::filter(const QString &text)
{
    QListWidgetItem *first = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        const bool shown = item->data(TitleRole).toString().contains(text, Qt::CaseInsensitive);
        // The placeholder is not enabled, so it stays in view whatever is typed.
        item->setHidden(!shown && (item->flags() & Qt::ItemIsEnabled));
        if (shown && !first)
            first = item;
    }
    // With no match the current row stays a hidden one, which choose() refuses, so Enter does
    // nothing.
    if (first)
        m_list->setCurrentItem(first);
}

bool OutlinePopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_filter && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list never has the focus, so it gets these keys only from here; returning true
            // keeps them from the field.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(m_list->currentItem());
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// Over the top of the editor, in its middle.
void OutlinePopup::place()
{
    const int width = qMin(MaxWidth, editor->width() - 40);
    const int rows = qBound(1, m_list->count(), 20);
    // With 20 or more rows of 18 pixels, a field of 24 and no frame this asks for 388; an editor
    // 600 high allows 400. Longer lists scroll.
    const int height = qMin(editor->height() * 2 / 3,
        rows * m_list->sizeHintForRow(0) + m_filter->sizeHint().height() + 4 * frameWidth() + 4);
    const QPoint topLeft = editor->mapToGlobal(QPoint((editor->width() - width) / 2, 20));
    setGeometry(QRect(topLeft, QSize(width, height)));
}

void OutlinePopup::choose(QListWidgetItem *item)
{
    if (!item || item->isHidden() || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // The line dates from when the headings were read; if the document no longer reaches that far,
    // the block is invalid and the caret stays.
    const QTextBlock block = editor->document()->findBlockByNumber(item->data(LineRole).toInt());
    hide();
    if (!block.isValid())
        return;
    // The caret moves without a change: the preview follows it there.
    QTextCursor cursor(block);
    editor->setTextCursor(cursor);
    editor->centerCursor();
    editor->setFocus();
}

void OutlinePopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        editor->setFocus();
        return;
    }
    QFrame::keyPressEvent(event);
}
