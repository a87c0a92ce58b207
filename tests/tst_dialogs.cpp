/*
 * Builds message boxes and about dialogs, leaves them the way a user would, and checks their
 * results, shape, parts and texts. Data rows carry factories instead of dialogs, so a row builds
 * its own dialog only when its test runs. For tests that call exec(), the way out is armed through
 * ModalAnswerer beforehand, since exec() blocks until the dialog closes. The other tests show the
 * dialog without blocking, or only search its object tree. The last test also changes the
 * application's translator and style sheet, and puts both back when it ends.
 */
#include "modalanswerer.h"
#include "settings/appidentity.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QSysInfo>
#include <QTest>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

using DialogFactory = std::function<QDialog *()>;

// How a test leaves the next modal dialog.
enum class Exit
{
    // Clicks the buttons named in the row, in that order; the other two ways ignore the names.
    Buttons,
    Escape,
    CloseEvent
};

// Object names of the message box's parts, used both to click them and to check that they are
// there. findChild() compares them letter for letter, so a renamed widget has to be renamed here
// too.
const QString YesButton = QStringLiteral("dialog_message_yes_button");
const QString NoButton = QStringLiteral("dialog_message_no_button");
const QString CancelButton = QStringLiteral("dialog_message_cancel_button");
const QString CheckBox = QStringLiteral("dialog_message_check_box");
const QString CheckLabel = QStringLiteral("dialog_message_check_label");
const QString TitleCloseButton = QStringLiteral("dialog_message_title_close_button");

// A result that no path of either dialog produces, so a broken test path cannot pass as
// Closed.
constexpr int Stuck = -1;

// One flag switches Yes, No and Cancel together; a test that needs them apart calls the
// constructor itself. An empty text stands for the default question.
DialogFactory messageBox(bool showButtons, bool showCheck, const QString &text = QString())
{
    // Captures by value, because the factory runs in the test function, when the locals of the
    // data function are gone. The dialog has no parent, so whoever calls the factory owns it and
    // must delete it.
    return [=]() -> QDialog * {
        return new MessageBox(nullptr, showButtons, showButtons, showButtons, showCheck,
            QStringLiteral("Note"), text.isEmpty() ? QStringLiteral("Save changes?") : text, 1,
            QStringLiteral("Remember"));
    };
}

DialogFactory aboutDialog()
{
    return []() -> QDialog * { return new AboutDialog(nullptr); };
}

// Clicks the named buttons of the next modal with the mouse, in turn. A button that is missing
// or hidden ends the dialog with Stuck instead.
void mouseClickInNextModal(const QStringList &buttonNames)
{
    // The names are copied into the callback, which runs after this function has returned. Buttons
    // are looked up one at a time as the clicks proceed, so a check box can be ticked first and
    // the button that closes the dialog has to come last.
    ModalAnswerer::onNext([buttonNames](QWidget *modal) {
        auto *dialog = qobject_cast<QDialog *>(modal);
        for (const QString &name : buttonNames) {
            auto *button = modal->findChild<QAbstractButton *>(name);
            // Without this way out, a missing button would leave exec() waiting with nobody to
            // close the dialog.
            if (!button || !button->isVisible()) {
                dialog->done(Stuck);
                return;
            }
            QTest::mouseClick(button, Qt::LeftButton);
        }
    });
}

// A close request as the window system sends it when the user closes the window.
void sendCloseEventToNextModal()
{
    ModalAnswerer::onNext([](QWidget *modal) {
        // The event can live on the stack: sendEvent() delivers it before returning and does not
        // take ownership, unlike postEvent().
        QCloseEvent event;
        QApplication::sendEvent(modal, &event);
    });
}

// Only arms the answer and returns at once. Call it before exec(), and once for each dialog to be
// left.
void leaveNextModal(Exit exit, const QStringList &buttonNames)
{
    switch (exit) {
    case Exit::Buttons:
        mouseClickInNextModal(buttonNames);
        break;
    case Exit::Escape:
        ModalAnswerer::escapeNext();
        break;
    case Exit::CloseEvent:
        sendCloseEventToNextModal();
        break;
    }
}

} // namespace

// QFETCH and addColumn carry these types through QVariant, which needs them declared as metatypes.
// The macro specializes a Qt template, so it has to stand outside the unnamed namespace and before
// the first use.
Q_DECLARE_METATYPE(DialogFactory)
Q_DECLARE_METATYPE(Exit)

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void exitResults_data();
    void exitResults();
    void windowShape_data();
    void windowShape();
    void messageBoxShowsOnlyWhatIsAskedFor_data();
    void messageBoxShowsOnlyWhatIsAskedFor();
    void messageBoxIcon_data();
    void messageBoxIcon();
    void objectNames_data();
    void objectNames();
    void aboutDialogsAreIndependent();
    void aboutTellsWhatRuns_data();
    void aboutTellsWhatRuns();
};

// Rows pin one result for each way out. The tick changes only the answer Yes, into YesChecked; No,
// Cancel and closing give the same result with or without it.
void TestDialogs::exitResults_data()
{
    QTest::addColumn<DialogFactory>("factory");
    QTest::addColumn<Exit>("exit");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("expected");

    const auto withCheck = messageBox(true, true);
    // Cast to int because exec() returns an int and QCOMPARE wants the same type on both sides.
    const int closed = int(MessageBoxResult::Closed);
    QTest::newRow("message: yes, no check box")
        << messageBox(true, false) << Exit::Buttons << QStringList {YesButton}
        << int(MessageBoxResult::Yes);
    QTest::newRow("message: yes, not ticked")
        << withCheck << Exit::Buttons << QStringList {YesButton} << int(MessageBoxResult::Yes);
    QTest::newRow("message: yes, ticked")
        << withCheck << Exit::Buttons << QStringList {CheckBox, YesButton}
        << int(MessageBoxResult::YesChecked);
    QTest::newRow("message: no, ticked")
        << withCheck << Exit::Buttons << QStringList {CheckBox, NoButton}
        << int(MessageBoxResult::No);
    QTest::newRow("message: cancel, ticked")
        << withCheck << Exit::Buttons << QStringList {CheckBox, CancelButton}
        << int(MessageBoxResult::Cancel);
    QTest::newRow("message: title close, ticked")
        << withCheck << Exit::Buttons << QStringList {CheckBox, TitleCloseButton} << closed;
    QTest::newRow("message: escape") << withCheck << Exit::Escape << QStringList() << closed;
    QTest::newRow("message: close event")
        << withCheck << Exit::CloseEvent << QStringList() << closed;
    // With no answer buttons the box must still be dismissable, by its title button or by Escape.
    QTest::newRow("message without buttons: title close")
        << messageBox(false, false) << Exit::Buttons << QStringList {TitleCloseButton} << closed;
    QTest::newRow("message without buttons: escape")
        << messageBox(false, false) << Exit::Escape << QStringList() << closed;

    // The about dialog asks nothing, so OK, closing and Escape alike give 0, the value of
    // QDialog::Rejected.
    QTest::newRow("about: ok") << aboutDialog() << Exit::Buttons
                               << QStringList {QStringLiteral("dialog_about_ok_button")} << 0;
    QTest::newRow("about: close button")
        << aboutDialog() << Exit::Buttons
        << QStringList {QStringLiteral("dialog_about_close_button")} << 0;
    QTest::newRow("about: escape") << aboutDialog() << Exit::Escape << QStringList() << 0;
    QTest::newRow("about: close event") << aboutDialog() << Exit::CloseEvent << QStringList() << 0;
}

void TestDialogs::exitResults()
{
    QFETCH(DialogFactory, factory);
    QFETCH(Exit, exit);
    QFETCH(QStringList, buttons);
    QFETCH(int, expected);

    // The test owns the dialog, which therefore has to outlive exec(): it is looked at once more
    // afterwards and then deleted here.
    std::unique_ptr<QDialog> dialog(factory());
    leaveNextModal(exit, buttons);
    // exec() runs its own event loop, in which the armed answer is carried out. A button that
    // could not be clicked shows up here as -1 against the expected result.
    QCOMPARE(dialog->exec(), expected);
    QVERIFY(dialog->isHidden());
}

void TestDialogs::windowShape_data()
{
    QTest::addColumn<DialogFactory>("factory");
    QTest::addColumn<QSize>("size");

    const QSize messageSize(400, 170);
    QTest::newRow("message") << messageBox(true, true) << messageSize;
    QTest::newRow("message, no buttons") << messageBox(false, false) << messageSize;
    // A message far wider than the dialog is neither wrapped nor allowed to widen it.
    QTest::newRow("message, long text")
        << messageBox(true, true, QStringLiteral("Do you want to save ").repeated(20))
        << messageSize;
    // This height holds without a style sheet and in English; aboutTellsWhatRuns lets the dialog
    // grow taller, but not wider.
    QTest::newRow("about") << aboutDialog() << QSize(616, 313);
}

void TestDialogs::windowShape()
{
    QFETCH(DialogFactory, factory);
    QFETCH(QSize, size);

    std::unique_ptr<QDialog> dialog(factory());
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    // Equal size, minimum and maximum together mean that the dialog cannot be resized.
    QCOMPARE(dialog->size(), size);
    QCOMPARE(dialog->minimumSize(), size);
    QCOMPARE(dialog->maximumSize(), size);
    QVERIFY(dialog->isWindow());
    const Qt::WindowFlags frameless = Qt::FramelessWindowHint | Qt::WindowSystemMenuHint;
    // The mask strips the window type, such as Qt::Dialog, and leaves only the hints. Comparing
    // for equality also catches an extra hint, for instance one that brings back a system close
    // button.
    QCOMPARE(dialog->windowFlags() & ~Qt::WindowType_Mask, frameless);
    QCOMPARE(dialog->windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog->hasMouseTracking());
    QVERIFY(dialog->autoFillBackground());
}

// The rows switch the parts separately, so that a flag wired to the wrong widget is noticed: "no
// and cancel" fails if Yes appears in place of No.
void TestDialogs::messageBoxShowsOnlyWhatIsAskedFor_data()
{
    QTest::addColumn<bool>("showYes");
    QTest::addColumn<bool>("showNo");
    QTest::addColumn<bool>("showCancel");
    QTest::addColumn<bool>("showCheck");

    QTest::newRow("everything") << true << true << true << true;
    QTest::newRow("nothing") << false << false << false << false;
    QTest::newRow("save prompt") << true << true << true << false;
    QTest::newRow("yes and check box") << true << false << false << true;
    QTest::newRow("no and cancel") << false << true << true << false;
}

void TestDialogs::messageBoxShowsOnlyWhatIsAskedFor()
{
    QFETCH(bool, showYes);
    QFETCH(bool, showNo);
    QFETCH(bool, showCancel);
    QFETCH(bool, showCheck);

    MessageBox box(nullptr, showYes, showNo, showCancel, showCheck, QStringLiteral("Note"),
        QStringLiteral("Save changes?"), 1, QStringLiteral("Remember"));
    // isVisible() is false for children of a window that is not shown, so the box has to be on
    // screen before its parts are asked.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));

    // A widget that was never created and one that is hidden both count as not shown; the test
    // accepts either for a part that was not asked for.
    const auto shown = [&box](const QString &name) {
        auto *widget = box.findChild<QWidget *>(name);
        return widget && widget->isVisible();
    };
    QCOMPARE(shown(YesButton), showYes);
    QCOMPARE(shown(NoButton), showNo);
    QCOMPARE(shown(CancelButton), showCancel);
    QCOMPARE(shown(CheckBox), showCheck);
    QCOMPARE(shown(CheckLabel), showCheck);
    // The title's close button and the text do not depend on the flags, so they are expected even
    // in the row "nothing".
    QVERIFY(shown(TitleCloseButton));
    QVERIFY(shown(QStringLiteral("dialog_message_text_label")));
}

// Only type 1 has a picture. The neighbours 0 and 2 must give an empty label, not a failure.
void TestDialogs::messageBoxIcon_data()
{
    QTest::addColumn<int>("iconType");
    QTest::addColumn<bool>("hasPicture");

    QTest::newRow("page process") << 1 << true;
    QTest::newRow("none") << 0 << false;
    QTest::newRow("unknown") << 2 << false;
}

void TestDialogs::messageBoxIcon()
{
    QFETCH(int, iconType);
    QFETCH(bool, hasPicture);

    MessageBox box(nullptr, true, true, true, false, QStringLiteral("Note"),
        QStringLiteral("Save changes?"), iconType, QString());
    auto *icon = box.findChild<QLabel *>(QStringLiteral("dialog_message_icon_label"));
    QVERIFY(icon);
    // The box is never shown here, so no layout pass has set this size: it must come from the
    // construction itself. It also holds without a picture, which keeps the text in the same
    // place.
    QCOMPARE(icon->size(), QSize(64, 64));
    // The tag picks the overload that returns the pixmap by value; with none set that is a null
    // pixmap, so there is no pointer to check.
    QCOMPARE(!icon->pixmap(Qt::ReturnByValue).isNull(), hasPicture);
}

void TestDialogs::objectNames_data()
{
    QTest::addColumn<DialogFactory>("factory");
    QTest::addColumn<QStringList>("widgets");
    QTest::addColumn<QStringList>("layouts");

    QTest::newRow("message") << messageBox(true, true)
                             << QStringList {QStringLiteral("dialog_message_title_label"),
                                    QStringLiteral("dialog_message_text_label"),
                                    QStringLiteral("dialog_message_icon_label"), CheckLabel,
                                    CheckBox, TitleCloseButton, NoButton, YesButton, CancelButton}
                             << QStringList {QStringLiteral("dialog_message_main_layout"),
                                    QStringLiteral("dialog_message_title_layout"),
                                    QStringLiteral("dialog_message_body_layout"),
                                    QStringLiteral("dialog_message_icon_layout"),
                                    QStringLiteral("dialog_message_msg_layout"),
                                    QStringLiteral("dialog_message_text_layout"),
                                    QStringLiteral("dialog_message_check_layout"),
                                    QStringLiteral("dialog_messsage_button_layout")};
    QTest::newRow("about") << aboutDialog()
                           << QStringList {QStringLiteral("dialog_about_title_label"),
                                  QStringLiteral("dialog_about_icon_label"),
                                  QStringLiteral("dialog_about_head_text_label"),
                                  QStringLiteral("dialog_about_version_info_label"),
                                  QStringLiteral("dialog_about_content_text_label"),
                                  QStringLiteral("dialog_about_ok_button"),
                                  QStringLiteral("dialog_about_close_button")}
                           << QStringList {QStringLiteral("dialog_about_main_layout"),
                                  QStringLiteral("dialog_about_title_layout"),
                                  QStringLiteral("dialog_about_body_layout"),
                                  QStringLiteral("dialog_about_icon_label_layout"),
                                  QStringLiteral("dialog_about_text_layout"),
                                  QStringLiteral("dialog_about_button_layout")};
}

// The dialog need not be shown: findChild() searches the object tree, where nested layouts are
// found as well as widgets. The name is the failure message, so the output tells which part is
// missing.
void TestDialogs::objectNames()
{
    QFETCH(DialogFactory, factory);
    QFETCH(QStringList, widgets);
    QFETCH(QStringList, layouts);

    // The style sheet reaches every part of the dialogs through these names.
    std::unique_ptr<QDialog> dialog(factory());
    for (const QString &name : widgets)
        QVERIFY2(dialog->findChild<QWidget *>(name), qPrintable(name));
    for (const QString &name : layouts)
        QVERIFY2(dialog->findChild<QLayout *>(name), qPrintable(name));
}

void TestDialogs::aboutDialogsAreIndependent()
{
    // The first call makes the factory, the second the dialog. Both dialogs exist before either
    // runs, so state shared between them would show when the first one closes.
    std::unique_ptr<QDialog> first(aboutDialog()());
    std::unique_ptr<QDialog> second(aboutDialog()());
    QVERIFY(first.get() != second.get());

    mouseClickInNextModal({QStringLiteral("dialog_about_ok_button")});
    QCOMPARE(first->exec(), 0);
    // The earlier answer was for one dialog only, so the second needs its own.
    ModalAnswerer::escapeNext();
    QCOMPARE(second->exec(), 0);
}

void TestDialogs::aboutTellsWhatRuns_data()
{
    // Path of a compiled translation; empty means the texts as written in the source.
    QTest::addColumn<QString>("translation");
    QTest::newRow("English") << QString();
    QTest::newRow("Chinese") << QStringLiteral(NODREL_BUILD_DIR "/lang_zh_CN.qm");
}

void TestDialogs::aboutTellsWhatRuns()
{
    QFETCH(QString, translation);
    QTranslator translator;
    // An empty path skips the load, which would otherwise fail the English row.
    QVERIFY(translation.isEmpty() || translator.load(translation));
    qApp->installTranslator(&translator);
    // A failed check returns from the middle of the test, so the clean-up sits in destructors,
    // which run on that way out too. Locals go in reverse order: the dialog first, then the style
    // sheet, then the installed translator, and the translator object itself after that.
    const struct Untranslated
    {
        QTranslator *translator;
        ~Untranslated() { qApp->removeTranslator(translator); }
    } untranslated {&translator};
    // In the program's own looks, which set the sizes of its fonts.
    QFile sheet(QStringLiteral(":/qss/default"));
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    // Set before the dialog is built, so that it is laid out with the fonts it is measured in
    // below.
    qApp->setStyleSheet(QString::fromLatin1(sheet.readAll()));
    const struct PlainAfterwards
    {
        ~PlainAfterwards() { qApp->setStyleSheet(QString()); }
    } plainAfterwards;
    AboutDialog dialog(nullptr);
    // A missing label gives an empty string. The checks for wanted words then fail, and they come
    // before the checks for unwanted ones, which an empty text would pass.
    auto text = [&dialog](const char *name) {
        auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
        return label ? label->text() : QString();
    };
    // The build's version, the Qt it runs with and the system it runs on;
    // nothing it cannot know, such as being the latest.
    if (translation.isEmpty())
        QCOMPARE(text("dialog_about_head_text_label"),
            QStringLiteral("Nodrel v") + AppIdentity::version());
    const QString line = text("dialog_about_version_info_label");
    // Every string contains the empty one, so without a system name the check for it below would
    // prove nothing.
    QVERIFY2(!QSysInfo::prettyProductName().isEmpty(), "the system has no name");
    for (const QString &part : {AppIdentity::version(), QString::fromLatin1(qVersion()),
             QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture()})
        QVERIFY2(line.contains(part), qPrintable(part + QStringLiteral(" not in ") + line));
    QVERIFY2(!line.contains(QLatin1String("latest"), Qt::CaseInsensitive), qPrintable(line));

    // The package's own home page and licence; no claims.
    const QString about = text("dialog_about_content_text_label");
    // Neither the address nor the licence's name is translated, so both are looked for in either
    // language.
    for (const QString &part : {AppIdentity::homePage(), QStringLiteral("MIT")})
        QVERIFY2(about.contains(part), qPrintable(about));
    // Case counts here: "QT " is refused while "Qt " passes. The last entry refuses a colon with a
    // space before it.
    for (const char *wrong : {"excellent", "QT ", "All rights", "not published", " : "})
        QVERIFY2(!about.contains(QLatin1String(wrong)), qPrintable(about));

    // Every line of every text fits in its label: none is cut off, in any
    // language.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.width(), 616);
    // Translated text and the style sheet's fonts may need more room than the bare 313; the dialog
    // may give it in height only.
    QVERIFY(dialog.height() >= 313);
    for (auto *label : dialog.findChildren<QLabel *>()) {
        // Labels without text, such as one that holds only a picture, have no lines to cut off.
        if (label->text().isEmpty())
            continue;
        const QRect room = label->contentsRect();
        // A wrapping label needs the height its text takes when broken at the width it has; any
        // other is taken as a single line of its font.
        const int needed = label->wordWrap() ? label->heightForWidth(room.width())
                                             : label->fontMetrics().height();
        QVERIFY2(needed <= room.height() && label->minimumSizeHint().width() <= room.width(),
            qPrintable(QStringLiteral("%1 %2: %3 of %4 high, %5 of %6 wide")
                           .arg(label->objectName(), label->text())
                           .arg(needed)
                           .arg(room.height())
                           .arg(label->minimumSizeHint().width())
                           .arg(room.width())));
    }
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
