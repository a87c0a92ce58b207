#include "ui/editor/markdownhighlighter.h"

#include "ui/editor/spellchecker.h"
#include "ui/editor/spellingskips.h"

#include <KSyntaxHighlighting/Definition>
#include <KSyntaxHighlighting/Format>
#include <KSyntaxHighlighting/Theme>
#include <QElapsedTimer>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QtConcurrent>

using KSyntaxHighlighting::Format;
using KSyntaxHighlighting::State;

namespace {

// What a line was last highlighted from and to.
class LineData : public QTextBlockUserData
{
public:
    int revision = -1;
    State begin;
    State end;
    // The generation its formats were painted in; -1 when not painted.
    int painted = -1;
};

LineData *lineData(const QTextBlock &block)
{
    return static_cast<LineData *>(block.userData());
}

// A slice of state work while the program is idle: short enough that a key
// pressed meanwhile is not held up noticeably.
constexpr qint64 SliceNs = 4000000;

// Words the speller is not asked about: single letters, words with digits,
// abbreviations in capitals.
bool isCheckableWord(const QString &word)
{
    if (word.size() < 2)
        return false;
    bool lower = false;
    for (const QChar c : word) {
        if (c.isDigit())
            return false;
        lower = lower || c.isLower();
    }
    return lower;
}

} // namespace

MarkdownHighlighter::MarkdownHighlighter(QPlainTextEdit *editor, SpellChecker *spelling)
    : QObject(editor)
    , editor(editor)
    , spelling(spelling)
{
    misspelledFormat.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelledFormat.setUnderlineColor(Qt::red);

    walker.setSingleShot(true);
    walker.setInterval(0);
    connect(&walker, &QTimer::timeout, this, &MarkdownHighlighter::walk);
    spellingRelease.setSingleShot(true);
    spellingRelease.setInterval(0);
    connect(&spellingRelease, &QTimer::timeout, this, [this]() {
        spellingHeld = false;
        invalidateAll();
    });
    connect(editor->document(), &QTextDocument::contentsChange, this,
        &MarkdownHighlighter::contentsChanged);
    connect(spelling, &SpellChecker::changedSignal, this, &MarkdownHighlighter::invalidateAll);
    editor->viewport()->installEventFilter(this);
}

MarkdownHighlighter::~MarkdownHighlighter()
{
    // A definition read in the background and never taken is this one's.
    if (!repository) {
        loader.waitForFinished();
        if (loader.future().resultCount() > 0)
            delete loader.result();
    }
}

namespace {

// The repository with the Markdown definition and every definition it
// includes read; on any thread.
KSyntaxHighlighting::Repository *readRepository()
{
    auto *repository = new KSyntaxHighlighting::Repository;
    const KSyntaxHighlighting::Definition markdown
        = repository->definitionForName(QStringLiteral("Markdown"));
    (void)markdown.includedDefinitions();
    (void)markdown.formats();
    return repository;
}

} // namespace

void MarkdownHighlighter::loadInBackground()
{
    if (repository || loader.isRunning())
        return;
    spellingHeld = true;
    plainFirstPaint = true;
    connect(&loader, &QFutureWatcherBase::finished, this,
        &MarkdownHighlighter::backgroundLoadFinished, Qt::UniqueConnection);
    loader.setFuture(QtConcurrent::run(readRepository));
}

void MarkdownHighlighter::backgroundLoadFinished()
{
    if (!repository)
        adoptDefinition(std::unique_ptr<KSyntaxHighlighting::Repository>(loader.result()));
    invalidateAll();
}

// The colours first; the spelling plug-ins load after the paint that showed
// them, also where the definition came before the window's first paint.
void MarkdownHighlighter::releaseSpellingAfterPaint()
{
    if (spellingHeld && repository)
        spellingRelease.start();
}

// Still being read in the background: needed now, it is waited for.
bool MarkdownHighlighter::loadDefinition()
{
    if (repository)
        return definition().isValid();
    if (loader.isRunning() || loader.isFinished()) {
        // Waited for: the spelling is not held back either. Read already
        // (its signal yet to come), the first paint still shows no
        // misspellings: their plug-ins load with the next one.
        if (loader.isRunning())
            spellingHeld = false;
        loader.waitForFinished();
        if (!loader.future().isCanceled() && loader.future().resultCount() > 0) {
            adoptDefinition(std::unique_ptr<KSyntaxHighlighting::Repository>(loader.result()));
            return definition().isValid();
        }
    }
    adoptDefinition(std::unique_ptr<KSyntaxHighlighting::Repository>(readRepository()));
    return definition().isValid();
}

void MarkdownHighlighter::adoptDefinition(std::unique_ptr<KSyntaxHighlighting::Repository> loaded)
{
    repository = std::move(loaded);
    const KSyntaxHighlighting::Definition markdown
        = repository->definitionForName(QStringLiteral("Markdown"));
    setDefinition(markdown);
    applyTheme();

    // The definition marks code spans and HTML comments as prose too.
    const QSet<QString> notProse {
        QStringLiteral("Code"), QStringLiteral("Comment"), QStringLiteral("Inline Image: Link")};
    for (const Format &format : markdown.formats()) {
        if (format.spellCheck() && !notProse.contains(format.name()))
            proseFormats.insert(format.id());
    }
}

// Matched to the editor's theme and quiet enough for long writing; the dark
// one is the light one's counterpart.
void MarkdownHighlighter::applyTheme()
{
    KSyntaxHighlighting::Theme theme
        = repository->theme(dark ? QStringLiteral("GitHub Dark") : QStringLiteral("GitHub Light"));
    if (!theme.isValid())
        theme = repository->defaultTheme(dark ? KSyntaxHighlighting::Repository::DarkTheme
                                              : KSyntaxHighlighting::Repository::LightTheme);
    setTheme(theme);
    charFormats.clear();
}

void MarkdownHighlighter::setDark(bool dark)
{
    if (dark == this->dark)
        return;
    this->dark = dark;
    // Softer than pure red on a dark background, as bright on a light one.
    misspelledFormat.setUnderlineColor(dark ? QColor(255, 110, 110) : QColor(Qt::red));
    if (!repository)
        return;
    applyTheme();
    invalidateAll();
}

// Lines are coloured just before the view paints them.
bool MarkdownHighlighter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched == editor->viewport())
        paintView();
    return QObject::eventFilter(watched, event);
}

void MarkdownHighlighter::setEnabled(bool enabled)
{
    if (enabled == this->enabled)
        return;
    this->enabled = enabled;
    settledBlocks = 0;
    if (enabled) {
        invalidateAll();
        return;
    }
    walker.stop();
    QTextDocument *document = editor->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (!block.userData())
            continue;
        block.setUserData(nullptr);
        block.layout()->clearFormats();
        document->markContentsDirty(block.position(), block.length());
    }
}

void MarkdownHighlighter::contentsChanged(int position, int, int)
{
    if (!enabled)
        return;
    const int changed = editor->document()->findBlock(position).blockNumber();
    if (changed >= 0 && changed < settledBlocks)
        settledBlocks = changed;
    if (!isSettled())
        walker.start();
}

void MarkdownHighlighter::followDocument(QTextDocument *previous)
{
    disconnect(
        previous, &QTextDocument::contentsChange, this, &MarkdownHighlighter::contentsChanged);
    connect(editor->document(), &QTextDocument::contentsChange, this,
        &MarkdownHighlighter::contentsChanged);
    settledBlocks = 0;
    invalidateAll();
    if (!isSettled())
        walker.start();
}

void MarkdownHighlighter::invalidateAll()
{
    ++generation;
    editor->viewport()->update();
}

bool MarkdownHighlighter::isSettled() const
{
    return !enabled || settledBlocks >= firstVisibleBlock();
}

int MarkdownHighlighter::firstVisibleBlock() const
{
    return editor->cursorForPosition(QPoint(0, 0)).blockNumber();
}

int MarkdownHighlighter::lastVisibleBlock() const
{
    return editor->cursorForPosition(QPoint(0, editor->viewport()->height())).blockNumber();
}

// Colours the lines in view that are not coloured for their current text and
// starting state. The first of them starts from the state the line above
// ended in, as far as it is known.
void MarkdownHighlighter::paintView()
{
    if (inPaint || !enabled)
        return;
    // The first paint of a quick start shows the text plain, also where the
    // definition has come already: colours want their bold, italic and
    // fixed fonts loaded, which would hold the window up.
    if (plainFirstPaint) {
        plainFirstPaint = false;
        QTimer::singleShot(0, this, &MarkdownHighlighter::invalidateAll);
        return;
    }
    if (!repository && loader.isRunning())
        return;
    inPaint = true;
    QTextBlock block = editor->document()->findBlockByNumber(firstVisibleBlock());
    const int last = lastVisibleBlock();
    const LineData *above = lineData(block.previous());
    State state = above ? above->end : State();
    for (; block.isValid() && block.blockNumber() <= last; block = block.next()) {
        const LineData *data = lineData(block);
        if (data && data->revision == block.revision() && data->begin == state
            && data->painted == generation) {
            state = data->end;
            continue;
        }
        state = highlight(block, state, true);
    }
    inPaint = false;
    releaseSpellingAfterPaint();
    // Scrolled past what is worked out: the states above catch up.
    if (!isSettled() && !walker.isActive())
        walker.start();
}

// One slice of working out line states from the first changed line down to
// the view; lines already highlighted from the same state are skipped.
void MarkdownHighlighter::walk()
{
    // Resumed by the paint that follows the definition's arrival.
    if (!repository && loader.isRunning())
        return;
    QElapsedTimer clock;
    clock.start();
    const int target = firstVisibleBlock();
    QTextBlock block = editor->document()->findBlockByNumber(settledBlocks);
    const LineData *above = lineData(block.previous());
    State state = above ? above->end : State();
    bool viewStateChanged = false;
    while (block.isValid() && block.blockNumber() < target && clock.nsecsElapsed() < SliceNs) {
        const LineData *data = lineData(block);
        if (data && data->revision == block.revision() && data->begin == state) {
            state = data->end;
        } else {
            state = highlight(block, state, false);
            viewStateChanged = viewStateChanged || block.blockNumber() + 1 == target;
        }
        block = block.next();
        ++settledBlocks;
    }
    if (viewStateChanged)
        editor->viewport()->update();
    if (!isSettled())
        walker.start();
}

// Highlights one line from `begin` and returns the state it ends in. A
// painted line gets its colours and misspellings.
State MarkdownHighlighter::highlight(QTextBlock block, const State &begin, bool paint)
{
    const QString text = block.text();
    // Nothing to colour yet: an empty new document starts without the wait.
    if (!repository && text.isEmpty())
        return begin;
    if (!loadDefinition())
        return begin;
    collecting = paint;
    ranges.clear();
    if (paint)
        prose.fill(false, text.size());
    const State end = highlightLine(text, begin);
    collecting = false;

    LineData *data = lineData(block);
    if (!data) {
        data = new LineData;
        block.setUserData(data);
    }
    data->revision = block.revision();
    data->begin = begin;
    data->end = end;
    data->painted = paint ? generation : -1;
    if (paint) {
        addMisspellings(text);
        block.layout()->setFormats(ranges);
        editor->document()->markContentsDirty(block.position(), block.length());
    }
    return end;
}

void MarkdownHighlighter::applyFormat(int offset, int length, const Format &format)
{
    if (!collecting || length <= 0)
        return;
    if (proseFormats.contains(format.id()))
        std::fill(prose.begin() + offset, prose.begin() + offset + length, true);
    if (format.isDefaultTextStyle(theme()))
        return;
    ranges.append({offset, length, charFormat(format)});
}

QTextCharFormat MarkdownHighlighter::charFormat(const Format &format)
{
    auto known = charFormats.constFind(format.id());
    if (known != charFormats.constEnd())
        return known.value();
    const KSyntaxHighlighting::Theme theme = this->theme();
    QTextCharFormat result;
    if (format.hasTextColor(theme))
        result.setForeground(format.textColor(theme));
    if (format.hasBackgroundColor(theme))
        result.setBackground(format.backgroundColor(theme));
    if (format.isBold(theme))
        result.setFontWeight(QFont::Bold);
    result.setFontItalic(format.isItalic(theme));
    result.setFontUnderline(format.isUnderline(theme));
    result.setFontStrikeOut(format.isStrikeThrough(theme));
    charFormats.insert(format.id(), result);
    return result;
}

// Underlines the misspelled words of the line's prose; code, addresses and
// markup are left alone.
void MarkdownHighlighter::addMisspellings(const QString &text)
{
    if (!spelling->isEnabled() || spellingHeld)
        return;
    SpellingSkips::clear(text, &prose);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    int start = 0;
    while (words.toNextBoundary() >= 0) {
        const int end = words.position();
        const bool isWord = words.boundaryReasons() & QTextBoundaryFinder::EndOfItem;
        if (isWord && end > start
            && std::all_of(
                prose.begin() + start, prose.begin() + end, [](bool isProse) { return isProse; })) {
            const QString word = text.mid(start, end - start);
            if (isCheckableWord(word) && !SpellingSkips::inAddressOrFileName(text, start, end)
                && spelling->isMisspelled(word))
                ranges.append({start, end - start, misspelledFormat});
        }
        start = end;
    }
}

QTextCursor MarkdownHighlighter::misspelledWordAt(int position) const
{
    const QTextBlock block = editor->document()->findBlock(position);
    if (!block.isValid())
        return QTextCursor();
    const int offset = position - block.position();
    for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
        if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline
            && offset >= range.start && offset <= range.start + range.length) {
            QTextCursor word(editor->document());
            word.setPosition(block.position() + range.start);
            word.setPosition(
                block.position() + range.start + range.length, QTextCursor::KeepAnchor);
            return word;
        }
    }
    return QTextCursor();
}

QTextCursor MarkdownHighlighter::nextMisspelling(int position)
{
    if (!enabled || !spelling->isEnabled())
        return QTextCursor();
    QTextDocument *document = editor->document();
    const QTextBlock caretBlock = document->findBlock(position);
    // The lines above the caret's are needed for their end states only.
    State state;
    QTextBlock block = document->begin();
    for (; block.isValid() && block != caretBlock; block = block.next()) {
        const LineData *data = lineData(block);
        if (data && data->revision == block.revision() && data->begin == state)
            state = data->end;
        else
            state = highlight(block, state, false);
    }
    const QTextCursor after = firstMisspelling(block, state, position, QTextBlock());
    if (!after.isNull())
        return after;
    return firstMisspelling(document->begin(), State(), 0, caretBlock.next());
}

// The first misspelled word at `position` or after, from `block` (which
// starts in `state`) up to `end`; each line is painted on the way.
QTextCursor MarkdownHighlighter::firstMisspelling(
    QTextBlock block, State state, int position, const QTextBlock &end)
{
    for (; block.isValid() && block != end; block = block.next()) {
        const LineData *data = lineData(block);
        if (data && data->revision == block.revision() && data->begin == state
            && data->painted == generation)
            state = data->end;
        else
            state = highlight(block, state, true);
        for (const QTextLayout::FormatRange &range : block.layout()->formats()) {
            const int start = block.position() + range.start;
            if (range.format.underlineStyle() != QTextCharFormat::SpellCheckUnderline
                || start < position)
                continue;
            QTextCursor word(editor->document());
            word.setPosition(start);
            word.setPosition(start + range.length, QTextCursor::KeepAnchor);
            return word;
        }
    }
    return QTextCursor();
}
