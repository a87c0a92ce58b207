#ifndef MESSAGEBOX_H
#define MESSAGEBOX_H

#include <QDialog>
#include <QString>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

// What MessageBox::exec() returns. Closed is QDialog::Rejected; Accepted (1) never occurs.
enum class MessageBoxResult : int
{
    Closed = 0,
    No = 2,
    YesChecked = 3,
    Yes = 4,
    Cancel = 5,
};

// The program's own question dialog: a title row with a close button, an icon beside the
// message and an optional check box, and up to three buttons (Yes, No, Cancel).
class MessageBox : public QDialog
{
    Q_OBJECT

public:
    MessageBox(QWidget *parent, bool showYes, bool showNo, bool showCancel, bool showCheck,
        QString title, QString text, int iconType, QString checkText);

    // The program's question: `text` under the title "Note", with Yes and No
    // and, when `withCancel`, Cancel; waits for the answer.
    static MessageBoxResult ask(const QString &text, bool withCancel = false);

public slots:
    void noOperate();
    void yesOperate();
    void cancelOperate();

private:
    void initComponent(bool showYes, bool showNo, bool showCancel, bool showCheck,
        const QString &title, const QString &text, int iconType, const QString &checkText);
    void createLayouts();
    void createWidgets(
        const QString &title, const QString &text, int iconType, const QString &checkText);
    void applyVisibility(bool showYes, bool showNo, bool showCancel, bool showCheck);
    void assemble();
    void connectButtons();
    void finish(MessageBoxResult result);

    QLabel *titleLabel = nullptr;
    QLabel *textLabel = nullptr;
    QLabel *iconLabel = nullptr;
    QLabel *checkLabel = nullptr;
    QCheckBox *checkBox = nullptr;
    QToolButton *titleCloseButton = nullptr;
    QPushButton *noButton = nullptr;
    QPushButton *yesButton = nullptr;
    QPushButton *cancelButton = nullptr;
    QVBoxLayout *mainLayout = nullptr;
    QHBoxLayout *titleLayout = nullptr;
    QHBoxLayout *bodyLayout = nullptr;
    QHBoxLayout *iconLayout = nullptr;
    QVBoxLayout *msgLayout = nullptr;
    QHBoxLayout *textLayout = nullptr;
    QHBoxLayout *checkLayout = nullptr;
    QHBoxLayout *buttonLayout = nullptr;
};

#endif // MESSAGEBOX_H
