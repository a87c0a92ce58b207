#ifndef BPPMARKDOWNBORDER_H
#define BPPMARKDOWNBORDER_H

#include <QWidget>

class BppMarkDownBase;

// The line-number gutter; its size and painting belong to the editor.
class BppMarkDownBorder : public QWidget
{
    Q_OBJECT

public:
    explicit BppMarkDownBorder(BppMarkDownBase *editor);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    BppMarkDownBase *editor;
};

#endif // BPPMARKDOWNBORDER_H
