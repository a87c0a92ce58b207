#ifndef BPPMARKDOWNBASE_H
#define BPPMARKDOWNBASE_H

#include <QPlainTextEdit>

class BppMarkDownBorder;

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

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void updateBorderWidth(int);
    void updateBorder(const QRect &, int);
    void hightLightCurrentLine();

private:
    void applyMargins();
    void placeBottomPanel();

    BppMarkDownBorder *border;
    QWidget *bottomPanel = nullptr;
    QList<QTextEdit::ExtraSelection> searchSelections;
};

#endif // BPPMARKDOWNBASE_H
