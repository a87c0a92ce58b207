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

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void updateBorderWidth(int);
    void updateBorder(const QRect &, int);
    void hightLightCurrentLine();

private:
    BppMarkDownBorder *border;
};

#endif // BPPMARKDOWNBASE_H
