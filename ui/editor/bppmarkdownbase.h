#ifndef BPPMARKDOWNBASE_H
#define BPPMARKDOWNBASE_H

#include <QPlainTextEdit>

class BppMarkDownBorder;
class FocusDimmer;

// A plain-text editor with a line-number border on its left and a highlight
// on the line that holds the cursor.
class BppMarkDownBase : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit BppMarkDownBase(QWidget *parent = nullptr);

    int borderWidth() const;
    void borderPaintEvent(QPaintEvent *event);

    // A bar shown along the editor's bottom edge, below the text (the find
    // bar); the text area shrinks while it is visible. The editor owns it.
    void setBottomPanel(QWidget *panel);
    // Marks drawn over the text besides the current line, such as the
    // matches of a search.
    void setSearchSelections(const QList<QTextEdit::ExtraSelection> &selections);

    // The colours the theme gives what the style sheet cannot reach: the
    // current line, the line numbers and the text's background (which the
    // focus mode dims towards).
    void setColours(const QColor &currentLine, const QColor &lineNumbers, const QColor &background);
    // Typewriter scrolling: the caret's line stays in the middle of the view.
    void setTypewriter(bool on);
    bool isTypewriter() const { return typewriter; }
    // A text column of about `characters` wide, centred with the gutter
    // beside it; 0 for the full width.
    void setReadingWidth(int characters);
    int readingWidth() const { return columnCharacters; }
    // Dims all but the paragraph or sentence of the caret.
    FocusDimmer *focusDimmer() const { return dimmer; }
    // While style sheets are applied again (a new theme, a zoom) they set
    // the font several times over, and each time the whole document would
    // be laid out anew; held, the document takes the font once, at release.
    void setFontHeld(bool held);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void updateBorderWidth(int);
    void updateBorder(const QRect &, int);
    void hightLightCurrentLine();
    void keepCaretCentred();

private:
    void applyMargins();
    void placeBorder();
    void takeFont();
    void placeBottomPanel();
    int columnSide() const;
    void dimOutsideFocus(QPainter &painter, const QRect &area);

    BppMarkDownBorder *border;
    FocusDimmer *dimmer;
    QColor currentLineColour;
    QColor lineNumberColour;
    QColor backgroundColour;
    bool typewriter = false;
    int columnCharacters = 0;
    bool fontHeld = false;
    QWidget *bottomPanel = nullptr;
    QList<QTextEdit::ExtraSelection> searchSelections;
};

#endif // BPPMARKDOWNBASE_H
