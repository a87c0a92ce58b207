/*
 * Lists a document's headings in a popup over the editor and moves the caret to the one picked.
 * open() only starts the reading on a worker thread; the popup appears when the watcher's finished
 * signal reaches showHeadings(), which fills the list, sizes it and shows it. Each row carries its
 * heading's zero-based line number, which choose() turns back into a text block.
 */
#include "ui/editor/outlinepopup.h"

#include "markdown/sharedtext.h"
#include "ui/editor/bppmarkdownbase.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QTextBlock>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace {

constexpr int LineRole = Qt::UserRole;
constexpr int MaxWidth = 560;

} // namespace

OutlinePopup::OutlinePopup(BppMarkDownBase *editor, std::shared_ptr<const SharedText> text)
    : QFrame(editor, Qt::Popup)
    , editor(editor)
    , source(std::move(text))
{
    initComponent();
}

OutlinePopup::~OutlinePopup()
{
    // Blocks until a reading still under way has ended, so the task does not outlive the popup.
    reader.waitForFinished();
}

void OutlinePopup::initComponent()
{
    setObjectName(QStringLiteral("app_outline_popup"));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("app_outline_popup_list"));
    m_list->setUniformItemSizes(true);

    auto *layout = new QVBoxLayout;
    layout->setObjectName(QStringLiteral("app_outline_popup_layout"));
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_list);
    setLayout(layout);

    connect(m_list, &QListWidget::itemActivated, this, &OutlinePopup::choose);
    connect(m_list, &QListWidget::itemClicked, this, &OutlinePopup::choose);
    connect(&reader, &QFutureWatcherBase::finished, this, &OutlinePopup::showHeadings);
}

void OutlinePopup::open()
{
    // The task captures its own shared pointer to the text, not the popup, so it touches no widget
    // from the worker thread.
    reader.setFuture(
        QtConcurrent::run([text = source]() { return HeadingOutline::headings(text->copy()); }));
}

void OutlinePopup::showHeadings()
{
    // A future can finish without a result, and result() must not be called then.
    if (!reader.future().isFinished() || reader.future().resultCount() == 0)
        return;
    const QVector<HeadingOutline::Heading> headings = reader.result();
    const int caretLine = editor->textCursor().blockNumber();
    m_list->clear();
    QListWidgetItem *current = nullptr;
    for (const HeadingOutline::Heading &heading : headings) {
        // Indented by level; the level also in words for those who cannot
        // see the indent.
        const QString indent(4 * (heading.level - 1), QChar(0x2002));
        auto *item = new QListWidgetItem(
            indent + QStringLiteral("H%1  ").arg(heading.level) + heading.title, m_list);
        item->setData(LineRole, heading.line);
        item->setToolTip(
            QObject::tr("Heading level %1, line %2").arg(heading.level).arg(heading.line + 1));
        if (heading.line <= caretLine)
            current = item;
    }
    if (headings.isEmpty()) {
        auto *item = new QListWidgetItem(QObject::tr("No headings"), m_list);
        // Without flags the row is not enabled, so choose() ignores it; it also gives place() a
        // row to measure.
        item->setFlags(Qt::NoItemFlags);
    }
    m_list->setCurrentItem(current ? current : m_list->item(0));
    place();
    show();
    m_list->setFocus();
}

// Over the top of the editor, in its middle.
void OutlinePopup::place()
{
    // An editor 500 wide gives 460, one 1000 wide gives 560.
    const int width = qMin(MaxWidth, editor->width() - 40);
    const int rows = qBound(1, m_list->count(), 20);
    const int height
        = qMin(editor->height() * 2 / 3, rows * m_list->sizeHintForRow(0) + 4 * frameWidth() + 4);
    const QPoint topLeft = editor->mapToGlobal(QPoint((editor->width() - width) / 2, 20));
    setGeometry(QRect(topLeft, QSize(width, height)));
}

void OutlinePopup::choose(QListWidgetItem *item)
{
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    // The line number dates from the reading; if the document has since become shorter, the block
    // may be invalid and the caret stays put.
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
