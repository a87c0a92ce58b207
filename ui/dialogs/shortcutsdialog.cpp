/*
 * Shows a fixed list of commands and keys in a frameless, application-modal window. The
 * constructor sets up the window and leaves the content to initComponent(), which fills the table
 * once from the rows it is given, so later changes to them do not show. Both buttons only close
 * the dialog, and it hands back no choice.
 */
#include "ui/dialogs/shortcutsdialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

ShortcutsDialog::ShortcutsDialog(const Rows &rows, QWidget *parent)
    : QDialog(parent)
{
    // The window does not grow with the list; rows that do not fit are reached by the table's own
    // scroll bar.
    setFixedSize(520, 660);
    // Replaces the whole flag set: the dialog draws its own title row.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setWindowModality(Qt::ApplicationModal);
    initComponent(rows);
}

void ShortcutsDialog::initComponent(const Rows &rows)
{
    auto *titleLabel = new QLabel(QObject::tr("Keyboard Shortcuts"));
    titleLabel->setObjectName(QStringLiteral("dialog_shortcuts_title_label"));
    auto *closeButton = new QToolButton;
    closeButton->setObjectName(QStringLiteral("dialog_shortcuts_close_button"));
    closeButton->setIcon(QIcon(QStringLiteral(":/images/close_dialog")));
    closeButton->setFixedSize(14, 14);

    // The table gets its full size here because setItem() ignores cells outside it. It is the one
    // widget kept in a member, for table() to hand out.
    m_table = new QTableWidget(rows.size(), 2);
    m_table->setObjectName(QStringLiteral("dialog_shortcuts_table"));
    m_table->setHorizontalHeaderLabels({QObject::tr("Command"), QObject::tr("Keys")});
    m_table->verticalHeader()->hide();
    // The keys column is as wide as its longest entry, and the commands take whatever width is
    // left.
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::NoSelection);
    m_table->setShowGrid(false);
    // Without focus the table takes no key presses, so they stay with the buttons; the mouse wheel
    // still scrolls it.
    m_table->setFocusPolicy(Qt::NoFocus);
    for (int row = 0; row < rows.size(); ++row) {
        // The table owns the items from here on and deletes them.
        m_table->setItem(row, 0, new QTableWidgetItem(rows.at(row).first));
        m_table->setItem(row, 1, new QTableWidgetItem(rows.at(row).second));
    }

    auto *okButton = new QPushButton(QObject::tr("Ok"));
    okButton->setObjectName(QStringLiteral("dialog_shortcuts_ok_button"));
    okButton->setFixedSize(101, 33);

    auto *titleLayout = new QHBoxLayout;
    titleLayout->setObjectName(QStringLiteral("dialog_shortcuts_title_layout"));
    titleLayout->setContentsMargins(10, 10, 10, 10);
    titleLayout->addWidget(titleLabel);
    titleLayout->addStretch(1);
    titleLayout->addWidget(closeButton);
    auto *buttonLayout = new QHBoxLayout;
    buttonLayout->setObjectName(QStringLiteral("dialog_shortcuts_button_layout"));
    buttonLayout->setContentsMargins(10, 10, 10, 10);
    buttonLayout->addStretch(1);
    buttonLayout->addWidget(okButton);
    auto *mainLayout = new QVBoxLayout;
    mainLayout->setObjectName(QStringLiteral("dialog_shortcuts_main_layout"));
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    mainLayout->addLayout(titleLayout);
    auto *tableLayout = new QHBoxLayout;
    tableLayout->setObjectName(QStringLiteral("dialog_shortcuts_table_layout"));
    tableLayout->setContentsMargins(10, 0, 10, 0);
    tableLayout->addWidget(m_table);
    mainLayout->addLayout(tableLayout);
    mainLayout->addLayout(buttonLayout);
    // Until this call the widgets have no parent. Installing the layout makes the dialog the
    // parent of those in the nested layouts too, and so their owner.
    setLayout(mainLayout);

    connect(okButton, &QAbstractButton::clicked, this, &QWidget::close);
    connect(closeButton, &QAbstractButton::clicked, this, &QWidget::close);
}
