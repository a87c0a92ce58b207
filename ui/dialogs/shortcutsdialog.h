#ifndef SHORTCUTSDIALOG_H
#define SHORTCUTSDIALOG_H

#include <QDialog>
#include <QPair>
#include <QVector>

class QTableWidget;

// The keyboard shortcuts, one command a row with its keys. Every way out
// rejects it.
class ShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    // Pairs of a command and its keys, as they are shown.
    using Rows = QVector<QPair<QString, QString>>;

    explicit ShortcutsDialog(const Rows &rows, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }

private:
    void initComponent(const Rows &rows);

    QTableWidget *m_table = nullptr;
};

#endif // SHORTCUTSDIALOG_H
