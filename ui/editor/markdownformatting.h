#ifndef MARKDOWNFORMATTING_H
#define MARKDOWNFORMATTING_H

#include <QObject>

class QPlainTextEdit;
class QTextCursor;

// The formatting commands on the editor's Markdown: each works on the
// selection, or else on the word or the line at the caret, and is one undo
// step. The toggles take away what they find already there, so the same
// command twice gives the text back.
class MarkdownFormatting : public QObject
{
    Q_OBJECT

public:
    enum class Span
    {
        Bold,
        Italic,
        Code,
        Strikethrough
    };
    enum class Lines
    {
        Bullets,
        Numbers,
        Quote
    };

    explicit MarkdownFormatting(QPlainTextEdit *editor);

    void toggleSpan(Span span);
    // One "#" more (a paragraph becomes a first-level heading) or one fewer
    // (a first-level heading becomes a paragraph), from 0 to 6.
    void changeHeadingLevel(int step);
    void toggleLines(Lines kind);
    void toggleCodeBlock();
    // The selection is the label; `target` (may be empty) the address.
    void insertLink(const QString &target);
    // `target` as written, relative to the document where it can be.
    void insertPicture(const QString &target);
    void insertRule();
    // A header row and `rows` rows of `columns` empty cells.
    void insertTable(int rows, int columns);

private:
    void toggleWord(QTextCursor &cursor, const QString &marker);
    void insertBlock(const QString &text, int caretOffset);

    QPlainTextEdit *editor;
};

#endif // MARKDOWNFORMATTING_H
