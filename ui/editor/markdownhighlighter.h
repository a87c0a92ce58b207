#ifndef MARKDOWNHIGHLIGHTER_H
#define MARKDOWNHIGHLIGHTER_H

#include <KSyntaxHighlighting/AbstractHighlighter>
#include <KSyntaxHighlighting/Repository>
#include <KSyntaxHighlighting/State>
#include <QFutureWatcher>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QTimer>
#include <QVector>
#include <memory>

class QPlainTextEdit;
class SpellChecker;

// Colours the editor's Markdown with the syntax-highlighting framework's
// Markdown definition and underlines misspelled words.
//
// Only what is in view is coloured and checked, just before it is painted,
// and only lines whose text or starting state changed are done again. The
// state a line starts in depends on every line above it; those states are
// worked out in short slices while the program is idle, from the first
// changed line down to the view, never all at once. Until they are known the
// view is coloured from the best state at hand and corrected when the slices
// reach it.
class MarkdownHighlighter : public QObject, public KSyntaxHighlighting::AbstractHighlighter
{
    Q_OBJECT

public:
    MarkdownHighlighter(QPlainTextEdit *editor, SpellChecker *spelling);
    ~MarkdownHighlighter() override;

    // Reads the Markdown definition on a worker thread, for a start that
    // paints the text at once: until it is read the view shows the text
    // plain, and the misspellings come one step after the colours. Whatever
    // needs the definition earlier waits for it.
    void loadInBackground();

    // A cursor selecting the word underlined as misspelled at `position` of
    // the document; a null cursor when there is none.
    QTextCursor misspelledWordAt(int position) const;
    // The first misspelled word after `position`, else the first from the
    // top; null when there is none. Lines out of view are checked on the
    // way.
    QTextCursor nextMisspelling(int position);
    // Whether the states of all lines down to the view are worked out.
    bool isSettled() const;
    // Off, the editor shows plain text and nothing is highlighted or checked.
    void setEnabled(bool enabled);
    // The framework's dark colours instead of the light ones; only the lines
    // in view are coloured again.
    void setDark(bool dark);
    // The editor shows another document than `previous`: its lines keep
    // what they were coloured with, their states are worked out again.
    void followDocument(QTextDocument *previous);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void applyFormat(int offset, int length, const KSyntaxHighlighting::Format &format) override;

private:
    void contentsChanged(int position, int removed, int added);
    void invalidateAll();
    void paintView();
    void walk();
    int firstVisibleBlock() const;
    int lastVisibleBlock() const;
    KSyntaxHighlighting::State highlight(
        QTextBlock block, const KSyntaxHighlighting::State &begin, bool paint);
    void addMisspellings(const QString &text);
    QTextCursor firstMisspelling(
        QTextBlock block, KSyntaxHighlighting::State state, int position, const QTextBlock &end);
    bool loadDefinition();
    void applyTheme();
    void adoptDefinition(std::unique_ptr<KSyntaxHighlighting::Repository> loaded);
    void backgroundLoadFinished();
    void releaseSpellingAfterPaint();
    QTextCharFormat charFormat(const KSyntaxHighlighting::Format &format);

    // Loaded with the first line that has text: the Markdown definition
    // brings the definitions of the languages fences may name, which takes
    // a noticeable moment.
    std::unique_ptr<KSyntaxHighlighting::Repository> repository;
    // The definition being read on a worker thread, if it is.
    QFutureWatcher<KSyntaxHighlighting::Repository *> loader;
    // Spelling waits for the first coloured paint while the start is quick.
    bool spellingHeld = false;
    QTimer spellingRelease;
    bool plainFirstPaint = false;
    QPlainTextEdit *editor;
    SpellChecker *spelling;
    // The Markdown definition's own formats whose text is prose; code,
    // links, raw HTML and the languages inside fences are not.
    QSet<quint16> proseFormats;
    QHash<quint16, QTextCharFormat> charFormats;
    QTextCharFormat misspelledFormat;
    // While a line is painted: its formats, and which characters are prose.
    QVector<QTextLayout::FormatRange> ranges;
    QVector<bool> prose;
    bool collecting = false;
    // Lines before this one have their end states worked out.
    int settledBlocks = 0;
    // Raised whenever every painted line must be painted again.
    int generation = 0;
    bool inPaint = false;
    bool enabled = true;
    bool dark = false;
    QTimer walker;
};

#endif // MARKDOWNHIGHLIGHTER_H
