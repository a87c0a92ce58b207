#ifndef FOCUSDIMMER_H
#define FOCUSDIMMER_H

#include <QObject>

class QPlainTextEdit;

// Focus mode: which part of the text stays bright around the caret, the
// paragraph (lines up to the blank ones around it) or the sentence. The
// editor dims the rest as it paints; only the lines near the caret are read.
class FocusDimmer : public QObject
{
    Q_OBJECT

public:
    enum class Unit
    {
        Paragraph,
        Sentence
    };

    // Positions in the document, `end` not included.
    struct Range
    {
        int start = 0;
        int end = 0;
        bool operator==(const Range &other) const
        {
            return start == other.start && end == other.end;
        }
    };

    // A paragraph longer than this many lines is cut around the caret.
    static constexpr int MaxParagraphLines = 200;

    explicit FocusDimmer(QPlainTextEdit *editor);

    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled; }
    void setUnit(Unit unit);
    Unit unit() const { return m_unit; }
    Range range() const { return focus; }

signals:
    // What is dimmed changed: the view paints again.
    void changedSignal();

private:
    void caretMoved();
    Range paragraphAround(int position) const;
    Range sentenceAround(int position, const Range &paragraph) const;

    QPlainTextEdit *editor;
    bool enabled = false;
    Unit m_unit = Unit::Paragraph;
    Range focus;
};

#endif // FOCUSDIMMER_H
