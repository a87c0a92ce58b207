#include "ui/writing/findbar.h"

#include "document/sharedtext.h"
#include "ui/editor/bppmarkdownbase.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QtConcurrent>
#include <algorithm>

namespace {

// Matches marked at once in the view; more only on a screen of tiny text.
constexpr int MaxMarkedMatches = 2000;
// Counting again after an edit waits for a pause in the typing.
constexpr int RecountDelayMs = 300;
// Reading a text this long for a match takes a few milliseconds; a longer
// one is read only near the caret while typing, and the count finds the
// rest.
constexpr int WholeSearchLimit = 1000000;
const QColor MatchColor(255, 226, 122);
// Dark on the yellow mark whatever the theme's text colour.
const QColor MatchTextColor(47, 47, 47);

template <typename Layout> Layout *makeLayout(const QString &name, int spacing)
{
    auto *layout = new Layout;
    layout->setObjectName(name);
    layout->setSpacing(spacing);
    return layout;
}

QPushButton *makeButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setText(text);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(false);
    return button;
}

QCheckBox *makeBox(const QString &name, const QString &text)
{
    auto *box = new QCheckBox;
    box->setObjectName(name);
    box->setText(text);
    box->setFocusPolicy(Qt::TabFocus);
    return box;
}

} // namespace

FindBar::FindBar(BppMarkDownBase *editor, std::shared_ptr<const SharedText> text)
    : QWidget(nullptr)
    , editor(editor)
    , source(std::move(text))
{
    initComponent();
    hide();
    editor->setBottomPanel(this);
}

FindBar::~FindBar()
{
    cancelCount();
    counter.waitForFinished();
}

void FindBar::initComponent()
{
    setObjectName(QStringLiteral("app_find_bar"));
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    createWidgets();
    assemble();
    connectParts();
    addShortcuts();
}

void FindBar::createWidgets()
{
    m_findEdit = new QLineEdit;
    m_findEdit->setObjectName(QStringLiteral("app_find_bar_find_edit"));
    m_findEdit->setPlaceholderText(QObject::tr("Find"));
    m_findEdit->setClearButtonEnabled(true);
    m_findEdit->installEventFilter(this);
    m_replaceEdit = new QLineEdit;
    m_replaceEdit->setObjectName(QStringLiteral("app_find_bar_replace_edit"));
    m_replaceEdit->setPlaceholderText(QObject::tr("Replace with"));
    m_replaceEdit->installEventFilter(this);
    m_replaceEdit->setToolTip(
        QObject::tr("With \"Regular expression\" on, \\1 to \\9 or $1 to $9 put in what a group "
                    "matched, \\0 or $& the whole match; \\\\ and $$ write \\ and $."));

    previousButton
        = makeButton(QStringLiteral("app_find_bar_previous_button"), QObject::tr("Previous"));
    nextButton = makeButton(QStringLiteral("app_find_bar_next_button"), QObject::tr("Next"));
    replaceButton
        = makeButton(QStringLiteral("app_find_bar_replace_button"), QObject::tr("Replace"));
    replaceAllButton
        = makeButton(QStringLiteral("app_find_bar_replace_all_button"), QObject::tr("Replace All"));

    caseBox = makeBox(QStringLiteral("app_find_bar_case_box"), QObject::tr("Match case"));
    wordsBox = makeBox(QStringLiteral("app_find_bar_words_box"), QObject::tr("Whole words"));
    regexBox = makeBox(QStringLiteral("app_find_bar_regex_box"), QObject::tr("Regular expression"));

    countLabel = new QLabel;
    countLabel->setObjectName(QStringLiteral("app_find_bar_count_label"));
    countLabel->setTextFormat(Qt::PlainText);

    closeButton = new QToolButton;
    closeButton->setObjectName(QStringLiteral("app_find_bar_close_button"));
    closeButton->setIcon(QIcon(QStringLiteral(":/images/close_dialog")));
    closeButton->setFixedSize(14, 14);
    closeButton->setToolTip(QObject::tr("Close"));
}

// The two boxes share a column, as wide as the bar allows; the options sit
// under the count, where the row is free.
void FindBar::assemble()
{
    auto *options = makeLayout<QHBoxLayout>(QStringLiteral("app_find_bar_options_layout"), 10);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(caseBox);
    options->addWidget(wordsBox);
    options->addWidget(regexBox);
    options->addStretch(1);

    auto *layout = new QGridLayout;
    layout->setObjectName(QStringLiteral("app_find_bar_layout"));
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    layout->addWidget(m_findEdit, 0, 0);
    layout->addWidget(previousButton, 0, 1);
    layout->addWidget(nextButton, 0, 2);
    layout->addWidget(countLabel, 0, 3);
    layout->addWidget(closeButton, 0, 4, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_replaceEdit, 1, 0);
    layout->addWidget(replaceButton, 1, 1);
    layout->addWidget(replaceAllButton, 1, 2);
    layout->addLayout(options, 1, 3, 1, 2);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(3, 2);
    setLayout(layout);
}

void FindBar::connectParts()
{
    connect(m_findEdit, &QLineEdit::textChanged, this, &FindBar::patternChanged);
    for (QCheckBox *box : {caseBox, wordsBox, regexBox})
        connect(box, &QCheckBox::toggled, this, &FindBar::patternChanged);
    connect(previousButton, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(nextButton, &QPushButton::clicked, this, &FindBar::findNext);
    connect(replaceButton, &QPushButton::clicked, this, &FindBar::replace);
    connect(replaceAllButton, &QPushButton::clicked, this, &FindBar::replaceAll);
    connect(closeButton, &QToolButton::clicked, this, &FindBar::close);
    connect(&counter, &QFutureWatcherBase::finished, this, &FindBar::countFinished);

    recountTimer.setSingleShot(true);
    recountTimer.setInterval(RecountDelayMs);
    connect(&recountTimer, &QTimer::timeout, this, &FindBar::recount);
    markTimer.setSingleShot(true);
    markTimer.setInterval(20);
    connect(&markTimer, &QTimer::timeout, this, &FindBar::markVisibleMatches);

    // Edits make the count stale; it is taken again once typing pauses.
    connect(editor, &QPlainTextEdit::textChanged, this, [this]() {
        if (isHidden())
            return;
        recountTimer.start();
        counted = false;
        // "19 replaced" is about the text before: an Undo makes it wrong.
        if (!note.isEmpty()) {
            note.clear();
            updateCountLabel();
        }
        markedRange = {-1, -1};
        markSoon();
    });
    // The editor scrolls itself without the scroll bar's signals; its
    // repaints tell.
    connect(editor, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (dy != 0 || rect.contains(this->editor->viewport()->rect()))
            markSoon();
    });
    connect(editor->verticalScrollBar(), &QScrollBar::valueChanged, this, &FindBar::markSoon);
    editor->viewport()->installEventFilter(this);
}

// F3, Shift+F3 and Escape work from the editor as from the bar, while the
// bar is open.
void FindBar::addShortcuts()
{
    const auto add = [this](const QKeySequence &keys, void (FindBar::*slot)()) {
        auto *shortcut = new QShortcut(keys, editor);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, slot);
        return shortcut;
    };
    shortcuts = {add(QKeySequence(Qt::Key_F3), &FindBar::findNext),
        add(QKeySequence(Qt::SHIFT + Qt::Key_F3), &FindBar::findPrevious),
        add(QKeySequence(Qt::Key_Escape), &FindBar::close)};
    installEventFilter(this);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        for (QShortcut *shortcut : qAsConst(shortcuts))
            shortcut->setEnabled(event->type() == QEvent::Show);
    } else if (watched == editor->viewport() && event->type() == QEvent::Resize) {
        markSoon();
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && watched == m_findEdit) {
            if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
        if (enter && watched == m_replaceEdit) {
            replace();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::open()
{
    const QTextCursor cursor = editor->textCursor();
    const QString selected = cursor.selectedText();
    anchor = cursor.selectionStart();
    show();
    raise();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)
        && selected != m_findEdit->text()) {
        m_findEdit->setText(selected);
    } else {
        patternChanged();
    }
    m_findEdit->selectAll();
    m_findEdit->setFocus();
}

void FindBar::close()
{
    hide();
    cancelCount();
    recountTimer.stop();
    markTimer.stop();
    markedRange = {-1, -1};
    editor->setSearchSelections({});
    editor->setFocus();
}

void FindBar::patternChanged()
{
    note.clear();
    selectWhenCounted = false;
    markedRange = {-1, -1};
    search.setPattern(
        m_findEdit->text(), {caseBox->isChecked(), wordsBox->isChecked(), regexBox->isChecked()});
    cancelCount();
    matches.clear();
    counted = false;
    if (search.isValid() && !search.isEmpty()) {
        searchFrom(anchor);
        recount();
    }
    updateCountLabel();
    markVisibleMatches();
}

const QString &FindBar::text() const
{
    return source->text();
}

// Typing in the find box never reads a long text whole: a match that is not
// near is chosen once the count has found it.
void FindBar::searchFrom(int position)
{
    const QString &whole = text();
    const TextSearch::Match match = whole.size() <= WholeSearchLimit
        ? search.findNext(whole, position)
        : search.findNear(whole, position);
    if (match.isValid())
        select(match);
    else
        selectWhenCounted = whole.size() > WholeSearchLimit;
}

void FindBar::select(const TextSearch::Match &match)
{
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(match.start);
    cursor.setPosition(match.end(), QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
    placeInView();
    updateCountLabel();
}

// A match the editor had to scroll to lands at an edge of the view; it goes
// to about a third from the top instead, with the text after it in view.
void FindBar::placeInView()
{
    const int height = editor->viewport()->height();
    const int line = qMax(1, editor->fontMetrics().lineSpacing());
    const QRect caret = editor->cursorRect();
    if (caret.top() >= line && caret.bottom() <= height - height / 4)
        return;
    QScrollBar *bar = editor->verticalScrollBar();
    bar->setValue(bar->value() + (caret.top() - height / 3) / line);
}

void FindBar::findNext()
{
    if (!search.isValid() || search.isEmpty())
        return;
    const TextSearch::Match match = search.findNext(text(), editor->textCursor().selectionEnd());
    if (!match.isValid())
        return;
    anchor = match.start;
    note = match.wrapped ? QObject::tr("Continued from the top") : QString();
    select(match);
}

void FindBar::findPrevious()
{
    if (!search.isValid() || search.isEmpty())
        return;
    const TextSearch::Match match
        = search.findPrevious(text(), editor->textCursor().selectionStart());
    if (!match.isValid())
        return;
    anchor = match.start;
    note = match.wrapped ? QObject::tr("Continued from the bottom") : QString();
    select(match);
}

// The selection, when it is exactly a match.
TextSearch::Match FindBar::selectedMatch(const QString &whole) const
{
    const QTextCursor cursor = editor->textCursor();
    const TextSearch::Match match = search.matchAt(whole, cursor.selectionStart());
    if (!match.isValid() || match.end() != cursor.selectionEnd())
        return {};
    return match;
}

void FindBar::replace()
{
    if (!search.isValid() || search.isEmpty())
        return;
    const TextSearch::Match match = selectedMatch(text());
    if (match.isValid()) {
        const QString replacement = search.replacementFor(text(), match, m_replaceEdit->text());
        QTextCursor cursor = editor->textCursor();
        cursor.insertText(replacement);
        editor->setTextCursor(cursor);
    }
    findNext();
}

// One edit block: a single Undo takes every replacement back.
void FindBar::replaceAll()
{
    if (!search.isValid() || search.isEmpty())
        return;
    const QVector<TextSearch::Match> all = search.findAll(text());
    if (all.isEmpty())
        return;
    // Every replacement is taken from the text before the first edit: a
    // group or a lookahead must not see what an earlier replacement wrote.
    QStringList replacements;
    replacements.reserve(all.size());
    for (const TextSearch::Match &match : all)
        replacements.append(search.replacementFor(text(), match, m_replaceEdit->text()));
    QTextCursor cursor(editor->document());
    cursor.beginEditBlock();
    for (int i = all.size() - 1; i >= 0; --i) {
        cursor.setPosition(all.at(i).start);
        cursor.setPosition(all.at(i).end(), QTextCursor::KeepAnchor);
        cursor.insertText(replacements.at(i));
    }
    cursor.endEditBlock();
    // Now, not again when the edit's own recount comes due.
    recountTimer.stop();
    recount();
    note = QObject::tr("%1 replaced").arg(all.size());
    updateCountLabel();
}

void FindBar::recount()
{
    cancelCount();
    counted = false;
    if (!search.isValid() || search.isEmpty())
        return;
    cancelFlag = std::make_shared<std::atomic_bool>(false);
    const std::shared_ptr<std::atomic_bool> flag = cancelFlag;
    const TextSearch query = search;
    // The worker's own copy: sharing the editor's would make the next key
    // copy the whole text.
    counter.setFuture(QtConcurrent::run(
        [query, text = source, flag]() { return query.findAll(text->copy(), flag.get()); }));
}

void FindBar::cancelCount()
{
    if (cancelFlag)
        cancelFlag->store(true);
    cancelFlag.reset();
}

void FindBar::countFinished()
{
    if (!cancelFlag || cancelFlag->load() || !counter.future().isFinished())
        return;
    matches = counter.result();
    counted = true;
    if (selectWhenCounted && !matches.isEmpty()) {
        selectWhenCounted = false;
        const auto after = std::lower_bound(matches.cbegin(), matches.cend(), anchor,
            [](const TextSearch::Match &match, int start) { return match.start < start; });
        if (after == matches.cend())
            note = QObject::tr("Continued from the top");
        select(after == matches.cend() ? matches.first() : *after);
    }
    updateCountLabel();
}

void FindBar::updateCountLabel()
{
    QString status;
    if (!search.isValid()) {
        status = QObject::tr("Invalid regular expression: %1").arg(search.errorString());
    } else if (!search.isEmpty() && counted) {
        const QTextCursor cursor = editor->textCursor();
        const auto found
            = std::lower_bound(matches.cbegin(), matches.cend(), cursor.selectionStart(),
                [](const TextSearch::Match &match, int start) { return match.start < start; });
        const bool onMatch = found != matches.cend() && found->start == cursor.selectionStart()
            && found->end() == cursor.selectionEnd();
        if (matches.isEmpty())
            status = QObject::tr("No matches");
        else if (onMatch)
            status = QObject::tr("%1 of %2").arg(found - matches.cbegin() + 1).arg(matches.size());
        else
            status = QObject::tr("%1 matches").arg(matches.size());
    } else if (!search.isEmpty()) {
        status = QObject::tr("Counting…");
    }
    if (!note.isEmpty())
        status = status.isEmpty() ? note : status + QStringLiteral(" · ") + note;
    countLabel->setText(status);
    countLabel->setProperty("error", !search.isValid());
    countLabel->style()->unpolish(countLabel);
    countLabel->style()->polish(countLabel);
}

QString FindBar::statusText() const
{
    return countLabel->text();
}

// Not restarted while it runs: a stream of scroll steps (the editor laying
// out a long text) would put the marks off for as long as it lasts.
void FindBar::markSoon()
{
    if (!isHidden() && !markTimer.isActive())
        markTimer.start();
}

// Only the matches in view are marked: a mark per match of a whole big
// document would slow every edit.
void FindBar::markVisibleMatches()
{
    if (isHidden() || !search.isValid() || search.isEmpty()) {
        markedRange = {-1, -1};
        editor->setSearchSelections({});
        return;
    }
    // From the scroll position, not from the layout: the editor lays out
    // the lines it scrolls to only when it paints them.
    const QTextDocument *document = editor->document();
    const int top = editor->verticalScrollBar()->value();
    const int lines = editor->viewport()->height() / qMax(1, editor->fontMetrics().lineSpacing());
    QTextBlock first = document->findBlockByLineNumber(top);
    QTextBlock last = document->findBlockByLineNumber(top + lines + 1);
    if (!first.isValid())
        first = document->firstBlock();
    if (!last.isValid())
        last = document->lastBlock();
    const int from = first.position();
    const int to = last.position() + last.length();
    // Marking repaints the view, which asks for marks again.
    if (markedRange == qMakePair(from, to))
        return;
    markedRange = {from, to};
    QList<QTextEdit::ExtraSelection> marks;
    for (const TextSearch::Match &match : search.findIn(text(), from, to)) {
        if (marks.size() >= MaxMarkedMatches)
            break;
        QTextEdit::ExtraSelection mark;
        mark.format.setBackground(MatchColor);
        mark.format.setForeground(MatchTextColor);
        mark.cursor = QTextCursor(editor->document());
        mark.cursor.setPosition(match.start);
        mark.cursor.setPosition(match.end(), QTextCursor::KeepAnchor);
        marks.append(mark);
    }
    editor->setSearchSelections(marks);
}
