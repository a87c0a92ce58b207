/*
 * Builds a frameless dialog of fixed size out of three rows: title with close button, picture
 * beside the texts, and the Ok button. The constructor sets the window's properties and calls
 * initComponent(), which makes the layouts, then the widgets, nests them and connects the buttons.
 * The pieces are shared through the member pointers, so each step relies on the ones before it.
 * Both buttons simply close the dialog.
 */
#include "ui/dialogs/aboutdialog.h"

#include "settings/appidentity.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The new layout has no parent: it belongs to nobody until assemble() nests it or setLayout()
// installs it. The margin is the same on all four sides.
template <typename Layout> Layout *makeLayout(const QString &name, int margin, int spacing)
{
    auto *layout = new Layout;
    layout->setObjectName(name);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    return layout;
}

QLabel *makeLabel(const QString &name, const QString &text)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setText(text);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    // A first height only; initComponent() sets it again once the texts are in place.
    setFixedHeight(313);
    setFixedWidth(616);
    // Replaces the whole flag set: the dialog draws its own title row.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setWindowModality(Qt::ApplicationModal);
    initComponent();
}

// The order matters: assemble() uses the pointers that both create steps fill, and the height can
// be worked out only after the labels are laid out. If the layout needs 340 pixels at a width of
// 616, the dialog becomes 340 high; if it needs 280, it stays at 313.
void AboutDialog::initComponent()
{
    createLayouts();
    createWidgets();
    assemble();
    // Installing the layout makes the dialog the parent of the widgets in it, nested rows
    // included, so they are deleted with the dialog.
    setLayout(mainLayout);
    connectButtons();
    // At least the usual height, more where a translation's lines need it.
    setFixedHeight(qMax(313, mainLayout->heightForWidth(616)));
}

void AboutDialog::createLayouts()
{
    mainLayout = makeLayout<QVBoxLayout>(QStringLiteral("dialog_about_main_layout"), 0, 0);
    titleLayout = makeLayout<QHBoxLayout>(QStringLiteral("dialog_about_title_layout"), 10, 0);
    // Of the 616 pixels, two margins of 10, the picture's 200 and the gap of 15 leave 381 for the
    // texts.
    bodyLayout = makeLayout<QHBoxLayout>(QStringLiteral("dialog_about_body_layout"), 10, 15);
    buttonLayout = makeLayout<QHBoxLayout>(QStringLiteral("dialog_about_button_layout"), 10, 0);
    iconLabelLayout
        = makeLayout<QVBoxLayout>(QStringLiteral("dialog_about_icon_label_layout"), 0, 0);
    textLayout = makeLayout<QVBoxLayout>(QStringLiteral("dialog_about_text_layout"), 0, 0);
}

void AboutDialog::createWidgets()
{
    titleLabel = makeLabel(QStringLiteral("dialog_about_title_label"), QObject::tr("About"));

    iconLabel = new QLabel;
    iconLabel->setObjectName(QStringLiteral("dialog_about_icon_label"));
    // The label does not scale its pixmap: a picture larger than the fixed 200 by 200 would be cut
    // off.
    iconLabel->setPixmap(QPixmap(QStringLiteral(":/images/about_icon")));
    iconLabel->setFixedWidth(200);
    iconLabel->setFixedHeight(200);

    createTextLabels();

    okButton = new QPushButton;
    okButton->setObjectName(QStringLiteral("dialog_about_ok_button"));
    okButton->setText(QObject::tr("Ok"));
    okButton->setFixedHeight(33);
    okButton->setFixedWidth(101);

    closeButton = new QToolButton;
    closeButton->setObjectName(QStringLiteral("dialog_about_close_button"));
    closeButton->setIcon(QIcon(QStringLiteral(":/images/close_dialog")));
    closeButton->setFixedWidth(14);
    closeButton->setFixedHeight(14);
}

// The calls to arg() with several values replace all markers in one pass, so a percent sign inside
// one value is not taken for the next marker.
void AboutDialog::createTextLabels()
{
    headTextLabel = makeLabel(QStringLiteral("dialog_about_head_text_label"),
        QObject::tr("Nodrel v%1").arg(AppIdentity::version()));

    // What runs here, from the build and the system; no update check is made,
    // so nothing is said about newer versions.
    versionInfoLabel = makeLabel(QStringLiteral("dialog_about_version_info_label"),
        QObject::tr("Version %1 (%2), Qt %3<br>Running on %4")
            .arg(AppIdentity::version(), QSysInfo::currentCpuArchitecture(),
                QString::fromLatin1(qVersion()), QSysInfo::prettyProductName()));
    // Wrapped: a translation may need more lines than English.
    versionInfoLabel->setWordWrap(true);

    // The home page and the licence are the package's own.
    contentTextLabel = makeLabel(QStringLiteral("dialog_about_content_text_label"),
        QObject::tr("Nodrel is a Markdown editor with a live preview.<br>It is built with Qt, "
                    "QtWebKit, V8, marked and other free software.<br><br>Home page: "
                    "%1<br>Copyright © 2026 The Nodrel developers.<br>Released under the %2 "
                    "licence.")
            .arg(AppIdentity::homePage(), AppIdentity::licence()));
    // The br tags let the label detect rich text by itself; a clicked link in it is opened by the
    // system instead of emitting linkActivated.
    contentTextLabel->setOpenExternalLinks(true);
    // Bottom-aligned so the last line ends about level with the foot of the picture.
    contentTextLabel->setAlignment(Qt::AlignBottom);
    contentTextLabel->setWordWrap(true);
}

void AboutDialog::assemble()
{
    titleLayout->addWidget(titleLabel);
    // The stretch takes the spare width and pushes the close button to the far end of the row.
    titleLayout->addStretch(0);
    titleLayout->addWidget(closeButton);

    textLayout->addWidget(headTextLabel);
    textLayout->addWidget(versionInfoLabel);
    textLayout->addWidget(contentTextLabel);

    iconLabelLayout->addWidget(iconLabel);

    bodyLayout->addLayout(iconLabelLayout);
    bodyLayout->addLayout(textLayout);

    buttonLayout->addStretch(0);
    buttonLayout->addWidget(okButton);

    // The order of adding is the order on screen, from top to bottom.
    mainLayout->addLayout(titleLayout);
    mainLayout->addLayout(bodyLayout);
    mainLayout->addLayout(buttonLayout);
}

void AboutDialog::connectButtons()
{
    // close() goes through QDialog's close handling, which rejects: exec() returns 0.
    connect(okButton, &QAbstractButton::clicked, this, &QWidget::close);
    connect(closeButton, &QAbstractButton::clicked, this, &QWidget::close);
}
