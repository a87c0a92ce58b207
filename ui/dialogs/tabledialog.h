#ifndef TABLEDIALOG_H
#define TABLEDIALOG_H

#include <QDialog>

class QSpinBox;

// Asks how many rows and columns a new table has.
class TableDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TableDialog(QWidget *parent = nullptr);

    int rows() const;
    int columns() const;

private:
    QSpinBox *rowBox;
    QSpinBox *columnBox;
};

#endif // TABLEDIALOG_H
