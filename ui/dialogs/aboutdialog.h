#ifndef ABOUTDIALOG_H
#define ABOUTDIALOG_H

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// Shows the product name, version and a short description. Every way out rejects it, so
// exec() always returns QDialog::Rejected.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);

private:
    void initComponent();
    void createLayouts();
    void createWidgets();
    void createTextLabels();
    void assemble();
    void connectButtons();

    QLabel *titleLabel = nullptr;
    QLabel *iconLabel = nullptr;
    QLabel *headTextLabel = nullptr;
    QLabel *versionInfoLabel = nullptr;
    QLabel *contentTextLabel = nullptr;
    QPushButton *okButton = nullptr;
    QToolButton *closeButton = nullptr;
    QVBoxLayout *mainLayout = nullptr;
    QHBoxLayout *titleLayout = nullptr;
    QHBoxLayout *bodyLayout = nullptr;
    QVBoxLayout *iconLabelLayout = nullptr;
    QVBoxLayout *textLayout = nullptr;
    QHBoxLayout *buttonLayout = nullptr;
};

#endif // ABOUTDIALOG_H
