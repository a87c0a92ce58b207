/*
 * Asks for a table size with two spin boxes and keeps no copy of the numbers: rows() and columns()
 * read the boxes directly. They answer after Cancel as well, so the caller has to check the
 * dialog's result first.
 */
#include "ui/dialogs/tabledialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

TableDialog::TableDialog(QWidget *parent)
    : QDialog(parent)
    , rowBox(new QSpinBox(this))
    , columnBox(new QSpinBox(this))
{
    setObjectName(QStringLiteral("dialog_table"));
    setWindowTitle(QObject::tr("Table"));
    setMinimumWidth(260);
    rowBox->setObjectName(QStringLiteral("dialog_table_rows"));
    // The spin boxes hold typed values to their ranges, so rows() gives 1 to 100 and columns() 1
    // to 20, never an empty table.
    rowBox->setRange(1, 100);
    rowBox->setValue(2);
    columnBox->setObjectName(QStringLiteral("dialog_table_columns"));
    columnBox->setRange(1, 20);
    columnBox->setValue(3);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QFormLayout(this);
    layout->addRow(QObject::tr("Rows:"), rowBox);
    layout->addRow(QObject::tr("Columns:"), columnBox);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

int TableDialog::rows() const
{
    return rowBox->value();
}

int TableDialog::columns() const
{
    return columnBox->value();
}
