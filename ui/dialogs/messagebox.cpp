/*
 * Builds a frameless question box of fixed size and turns the button pressed into the number that
 * exec() returns. The constructor does all the assembly through initComponent(): layouts and
 * widgets are made, unwanted ones hidden, the rest nested and the buttons wired. The three answer
 * buttons lead to slots that end in finish(), while the close button and Escape go through
 * QDialog's rejection and give 0. ask() makes such a box on the stack, waits and hands back the
 * answer.
 */
#include "ui/dialogs/messagebox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The iconType that loads a picture; with other values the icon label stays empty.
constexpr int PageProcessIcon = 1;

template <typename Layout>
Layout *makeLayout(const QString &name, int margin, int spacing, Qt::Alignment alignment = {})
{
    auto *layout = new Layout;
    layout->setObjectName(name);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    // The alignment places the whole layout inside its parent layout.
    if (alignment)
        layout->setAlignment(alignment);
    return layout;
}

// The width is fixed, so a translated caption has to fit in it. Three buttons need 3 * 101 pixels,
// 2 * 10 for spacing and 2 * 10 for margins: 343 of the dialog's 400.
QPushButton *makeAnswerButton(const QString &name, const QString &text)
{
    auto *button = new QPushButton;
    button->setObjectName(name);
    button->setText(text);
    button->setFixedHeight(33);
    button->setFixedWidth(101);
    return button;
}

} // namespace

// Blocks in a local event loop until the box is gone. Closed can come back whether or not there is
// a Cancel button, so callers have to handle it as well.
MessageBoxResult MessageBox::ask(const QString &text, bool withCancel)
{
    MessageBox question(
        nullptr, true, true, withCancel, false, QObject::tr("Note"), text, 1, QString());
    // exec() returns what done() was given, one of the enum's values from finish(), or 0 from a
    // rejection, so the cast fits.
    return static_cast<MessageBoxResult>(question.exec());
}

MessageBox::MessageBox(QWidget *parent, bool showYes, bool showNo, bool showCancel, bool showCheck,
    QString title, QString text, int iconType, QString checkText)
    : QDialog(parent)
{
    // A long text does not widen the box, and its label does not wrap, so the text has to bring
    // its own line breaks.
    setFixedHeight(170);
    setFixedWidth(400);
    // Replaces the whole flag set: the dialog draws its own title row.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setWindowModality(Qt::ApplicationModal);
    initComponent(showYes, showNo, showCancel, showCheck, title, text, iconType, checkText);
}

void MessageBox::noOperate()
{
    finish(MessageBoxResult::No);
}

// Yes has two results: 3 with the check box shown and ticked, 4 otherwise. A caller that compares
// with Yes alone misses the ticked case.
void MessageBox::yesOperate()
{
    // The tick only counts while the check box is part of the question.
    const bool ticked = !checkBox->isHidden() && checkBox->isChecked();
    finish(ticked ? MessageBoxResult::YesChecked : MessageBoxResult::Yes);
}

void MessageBox::cancelOperate()
{
    finish(MessageBoxResult::Cancel);
}

// done() hides the dialog, ends exec() and sets its result. The answers start at 2, so QDialog
// emits finished() for them but neither accepted() nor rejected().
void MessageBox::finish(MessageBoxResult result)
{
    done(static_cast<int>(result));
}

// The order matters: applyVisibility() and assemble() use pointers that are null until the first
// two steps fill them. setLayout() then makes the dialog the parent of the widgets in all nested
// layouts, so they are deleted with it.
void MessageBox::initComponent(bool showYes, bool showNo, bool showCancel, bool showCheck,
    const QString &title, const QString &text, int iconType, const QString &checkText)
{
    createLayouts();
    createWidgets(title, text, iconType, checkText);
    applyVisibility(showYes, showNo, showCancel, showCheck);
    assemble();
    setLayout(mainLayout);
    connectButtons();
}

void MessageBox::createLayouts()
{
    mainLayout = makeLayout<QVBoxLayout>(QStringLiteral("dialog_message_main_layout"), 0, 0);
    titleLayout = makeLayout<QHBoxLayout>(QStringLiteral("dialog_message_title_layout"), 10, 0);
    bodyLayout = makeLayout<QHBoxLayout>(
        QStringLiteral("dialog_message_body_layout"), 10, 0, Qt::AlignHCenter);
    iconLayout = makeLayout<QHBoxLayout>(QStringLiteral("dialog_message_icon_layout"), 0, 0);
    checkLayout = makeLayout<QHBoxLayout>(
        QStringLiteral("dialog_message_check_layout"), 0, 10, Qt::AlignBottom);
    textLayout = makeLayout<QHBoxLayout>(
        QStringLiteral("dialog_message_text_layout"), 0, 10, Qt::AlignTop);
    msgLayout = makeLayout<QVBoxLayout>(
        QStringLiteral("dialog_message_msg_layout"), 0, 0, Qt::AlignJustify);
    // The triple "s" is the name the style sheet knows this layout by.
    buttonLayout = makeLayout<QHBoxLayout>(QStringLiteral("dialog_messsage_button_layout"), 10, 10);
}

void MessageBox::createWidgets(
    const QString &title, const QString &text, int iconType, const QString &checkText)
{
    titleLabel = new QLabel;
    titleLabel->setObjectName(QStringLiteral("dialog_message_title_label"));
    titleLabel->setText(title);

    textLabel = new QLabel;
    textLabel->setObjectName(QStringLiteral("dialog_message_text_label"));
    textLabel->setText(text);

    iconLabel = new QLabel;
    iconLabel->setObjectName(QStringLiteral("dialog_message_icon_label"));
    // The label keeps its 64 by 64 pixels without a picture too, so the message does not shift
    // with iconType.
    iconLabel->setFixedHeight(64);
    iconLabel->setFixedWidth(64);
    if (iconType == PageProcessIcon)
        iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/page_process")));

    checkLabel = new QLabel;
    checkLabel->setObjectName(QStringLiteral("dialog_message_check_label"));
    if (!checkText.isEmpty())
        checkLabel->setText(checkText);

    // The caption lives in checkLabel so the style sheet can set its font like the message's.
    checkBox = new QCheckBox;
    checkBox->setObjectName(QStringLiteral("dialog_message_check_box"));
    checkBox->setChecked(false);

    titleCloseButton = new QToolButton;
    titleCloseButton->setObjectName(QStringLiteral("dialog_message_title_close_button"));
    titleCloseButton->setIcon(QIcon(QStringLiteral(":/images/close_dialog")));
    titleCloseButton->setFixedHeight(14);
    titleCloseButton->setFixedWidth(14);

    yesButton = makeAnswerButton(QStringLiteral("dialog_message_yes_button"), QObject::tr("Yes"));
    noButton = makeAnswerButton(QStringLiteral("dialog_message_no_button"), QObject::tr("No"));
    cancelButton
        = makeAnswerButton(QStringLiteral("dialog_message_cancel_button"), QObject::tr("Cancel"));
    // Asked while the button has no window yet, so the focus is dropped when the layout adopts
    // it; once shown, QDialog makes the first push button, Yes, the default for Return.
    cancelButton->setFocus(Qt::OtherFocusReason);
}

// Runs before the widgets have a parent. An explicit hide() outlasts the showing of the dialog,
// and a layout gives a hidden widget no room, so the remaining buttons close up.
void MessageBox::applyVisibility(bool showYes, bool showNo, bool showCancel, bool showCheck)
{
    if (!showYes)
        yesButton->hide();
    if (!showNo)
        noButton->hide();
    if (!showCancel)
        cancelButton->hide();
    if (!showCheck) {
        checkBox->hide();
        checkLabel->hide();
    }
}

void MessageBox::assemble()
{
    titleLayout->addWidget(titleLabel);
    titleLayout->addStretch(0);
    titleLayout->addWidget(titleCloseButton);

    bodyLayout->addStretch(0);
    bodyLayout->addLayout(iconLayout);
    bodyLayout->addLayout(msgLayout);
    bodyLayout->addStretch(0);

    msgLayout->addLayout(textLayout);
    msgLayout->addLayout(checkLayout);

    iconLayout->addStretch(0);
    iconLayout->addWidget(iconLabel);
    iconLayout->addStretch(0);

    textLayout->addStretch(0);
    textLayout->addWidget(textLabel);
    textLayout->addStretch(0);

    checkLayout->addWidget(checkBox);
    checkLayout->addWidget(checkLabel);
    checkLayout->addStretch(0);

    // A stretch of 0 is still an expanding spacer: it takes the spare width and pushes the visible
    // buttons to the right.
    buttonLayout->addStretch(0);
    buttonLayout->addWidget(yesButton);
    buttonLayout->addWidget(noButton);
    buttonLayout->addWidget(cancelButton);

    mainLayout->addLayout(titleLayout);
    mainLayout->addLayout(bodyLayout);
    mainLayout->addLayout(buttonLayout);
}

void MessageBox::connectButtons()
{
    // close() goes through QDialog's close handling, which rejects: exec() returns Closed.
    connect(titleCloseButton, &QAbstractButton::clicked, this, &QWidget::close);
    connect(yesButton, &QAbstractButton::clicked, this, &MessageBox::yesOperate);
    connect(noButton, &QAbstractButton::clicked, this, &MessageBox::noOperate);
    connect(cancelButton, &QAbstractButton::clicked, this, &MessageBox::cancelOperate);
}
