// The commands of the window's menu and shortcuts, on real files in a
// temporary folder, with the real dialogs answered as a user would answer
// them, and the ways out of the program with their save question.
#include "document/fileinfo.h"
#include "testsupport.h"
#include "ui/app/appdockbar.h"
#include "ui/app/appproxy.h"
#include "ui/app/appsetupmenu.h"
#include "ui/app/appsplitter.h"
#include "ui/app/appui.h"
#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/messagebox.h"
#include "ui/editor/bppmarkdown.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QToolButton>
#include <QWebFrame>
#include <QWebView>
#include <QWindow>
#include <QtTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The texts differ from one another, so comparing a file's bytes tells which step wrote it last:
// DocText is what a prepared file starts with, TypedText is what the editor holds after prepare()
// has changed a document, OtherText belongs to the file opened or dropped next.
const QString DocText = QStringLiteral("# Doc\n");
const QString TypedText = QStringLiteral("# Changed");
const QString OtherText = QStringLiteral("# Other\n\nFrom elsewhere.\n");
// Put into the document's file while the editor has it open. A test that finds these bytes
// afterwards knows that the editor did not write the file.
const QByteArray BehindTheBack = "rewritten by another program\n";
// The title of a document without a file. The leading asterisk is the unsaved mark, and a fresh
// window carries it before anything has been typed, so this title does not tell an empty new
// document from a changed one.
const QString Untitled = QStringLiteral("*undefine - Nodrel");

// The exit code a command's main loop ends with when the program was not
// asked to end.
constexpr int StillRunning = 77;

// Where the document stands when a command starts. The files live in the
// subfolder "doc", so that a test can take the folder away.
enum class Start
{
    // The window as init() left it; prepare() does nothing for it.
    NewEmpty,
    NewText,
    FileSaved,
    // Opened by a drop instead of the Open dialog. prepare() has to show the window for this one,
    // while the other starts leave it hidden.
    FileDropped,
    FileChanged,
    // The file was opened and changed, then its folder was removed, so writing back has no place
    // to go while the record still names the path.
    FileChangedFolderGone
};

// Which half of the window a drop lands on. dropOn() turns it into a widget just to work out the
// position; the events themselves go to the window.
enum class Pane
{
    Editor,
    Preview
};

// Where a failing save is aimed.
enum class Place
{
    // Needs no preparation on disk: the folder named in the steps is simply not there.
    MissingFolder,
    FileAsFolder,
    RemovedFolder,
    // This place and FullDevice need a mount. Where the system refuses it, the test is skipped
    // with the reason instead of failing.
    ReadOnlyMount,
    FullDevice
};

// The routes by which a user can ask the window to close. They must all lead to the same save
// question and the same exit signal.
enum class Way
{
    CloseButton,
    MenuExit,
    Shortcut,
    WindowSystem
};

// Answers the modal dialogs that a command opens, in order, one step per
// dialog: "<kind>:<answer>". Kinds: question (the save question), open,
// save, saveas, savehtml (the file dialogs of Open, Save, Save As and Save
// To Html), notice (the file error box), overwrite (the file dialog's
// "replace?" box), changed (overwrite another program's version?), restore
// (bring back kept text?), encoding (save as UTF-8?) and about. Answers: yes, no, cancel, close
// (the title's close button) and escape for the questions; a file name for the file dialogs, taken
// inside `folder` unless absolute, empty to cancel; yes or no for overwrite; ok for the notice and
// About. A dialog of another kind than the next step, one too many, or one that does not take its
// answer is rejected and shows up in seen(), so no dialog can hang a test and a test that compares
// seen() with its steps sees it. Only the latest Modals alive answers; the ones before wait until
// it goes.
class Modals
{
public:
    // The object must exist before the command that opens the dialogs, because a modal dialog does
    // not return to the caller until it has been answered. An empty step list means that no dialog
    // is expected: one that appears is rejected and recorded as unexpected.
    Modals(const QStringList &steps, const QString &folder)
        : m_steps(steps)
        , m_folder(folder)
    {
        // Being last in the list is what makes this object the one that answers. When it is
        // destroyed, the one created before it becomes last again and carries on.
        s_alive.append(this);
        // The connection lives as long as m_timer, which is a member, so the captured `this`
        // cannot outlive the object.
        QObject::connect(&m_timer, &QTimer::timeout, [this]() {
            if (s_alive.last() == this)
                poll();
        });
        // A timer still fires inside the nested event loop that a modal dialog runs, which is how
        // the answers arrive while the command under test is blocked in that dialog. The 20 ms are
        // the delay before a new dialog is noticed.
        m_timer.start(20);
    }
    ~Modals() { s_alive.removeOne(this); }
    Q_DISABLE_COPY(Modals)

    QStringList seen() const { return m_seen; }
    // The detail line of each file notice answered: which file, and why.
    QStringList noticeDetails() const { return m_details; }

private:
    // Turns a dialog into the kind name used in the steps. `metBefore` waives the check of the
    // start folder for a file dialog that has already been given an answer.
    static QString kindOf(QWidget *modal, bool metBefore);
    static void reject(QWidget *modal);
    void poll();
    void answer(QWidget *modal, const QString &reply);

    // The steps still to come. A step is taken from the front when a dialog of its kind appears; a
    // dialog of another kind leaves the list as it is.
    QStringList m_steps;
    const QString m_folder;
    QStringList m_seen;
    QStringList m_details;
    QTimer m_timer;
    // The dialog handled last. A QPointer goes null when its widget is deleted, so a later dialog
    // that happens to get the same address is not mistaken for this one.
    QPointer<QWidget> m_current;
    // Dialogs that have been handled at least once. poll() uses it to tell a file dialog that is
    // back in front from a new one.
    QList<QPointer<QWidget>> m_met;
    QElapsedTimer m_since;
    // A dialog met before that is active again, with the time since that was noticed. It counts as
    // a new question only after it has stayed for 300 ms.
    QPointer<QWidget> m_returning;
    QElapsedTimer m_returningSince;
    // The objects alive, oldest first. The `unexpected` one made in init() comes first, so it
    // answers only while a test has none of its own.
    static QList<Modals *> s_alive;
};

QList<Modals *> Modals::s_alive;

// Recognises a dialog by its wording, buttons and mode, not just by its class, so a changed title
// or filter makes a test fail. A dialog that matches nothing gets a descriptive text as its kind;
// it equals no step's kind and therefore shows up readably in the failed comparison of seen().
QString Modals::kindOf(QWidget *modal, bool metBefore)
{
    if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        const QString markdown = QStringLiteral("Markdown file(*.md *.markdown)");
        const struct
        {
            const char *kind;
            QString title;
            QString filter;
            QFileDialog::AcceptMode mode;
        } known[] = {
            {"open", QStringLiteral("Open"), markdown, QFileDialog::AcceptOpen},
            {"save", QStringLiteral("Save as markdown file"), markdown, QFileDialog::AcceptSave},
            {"saveas", QStringLiteral("Save as"), QStringLiteral("All file(*.*)"),
                QFileDialog::AcceptSave},
            {"savehtml", QStringLiteral("Save as html file"),
                QStringLiteral("Html file(*.htm *.html)"), QFileDialog::AcceptSave},
            {"exportpdf", QStringLiteral("Export to pdf file"), QStringLiteral("Pdf file(*.pdf)"),
                QFileDialog::AcceptSave},
        };
        // Qt keeps the filters as a list; joined with ";;" they compare as one string, so an
        // additional filter also breaks the match.
        const QString filters = dialog->nameFilters().join(QStringLiteral(";;"));
        // Every dialog starts in a folder that is there, with no path typed
        // into its name field (a dialog met again was moved by its earlier
        // answer).
        const auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // A dialog without the name field counts as a wrong start too. The result is part of the
        // match below, so a dialog with the right title but a path in its name field is reported
        // through the fallback text.
        const bool startFolder = metBefore
            || (dialog->directory().exists() && edit && !edit->text().contains(QLatin1Char('/'))
                && !edit->text().contains(QLatin1Char('\\')));
        for (const auto &entry : known) {
            if (dialog->windowTitle() == entry.title && filters == entry.filter
                && dialog->acceptMode() == entry.mode && startFolder)
                return QLatin1String(entry.kind);
        }
        // Names the title, the filters and the folder, the three things that most likely kept the
        // dialog from matching.
        return QStringLiteral("file dialog '%1' '%2' in %3")
            .arg(dialog->windowTitle(), filters, dialog->directory().absolutePath());
    }
    if (qobject_cast<MessageBox *>(modal)) {
        // isHidden() asks whether the widget itself was hidden, independent of its parents. A
        // widget that does not exist counts as not shown.
        auto shown = [modal](const char *name) {
            auto *widget = modal->findChild<QWidget *>(QLatin1String(name));
            return widget && !widget->isHidden();
        };
        auto text = [modal](const char *name) {
            auto *label = modal->findChild<QLabel *>(QLatin1String(name));
            return label ? label->text() : QString();
        };
        // The box does not wrap: a question cut off at its edge is no
        // question the user can answer.
        auto *label = modal->findChild<QLabel *>(QStringLiteral("dialog_message_text_label"));
        // Checked before the wordings, so a question with the right text that does not fit its
        // label is still reported as cut off and matches no step.
        if (label
            && label->fontMetrics().horizontalAdvance(label->text())
                > label->contentsRect().width())
            return QStringLiteral("cut off '%1'").arg(label->text());
        // The save question has to offer all three answers and no check box. If one button is
        // missing, the box falls through to "other question" and the test fails.
        if (text("dialog_message_title_label") == QLatin1String("Note")
            && text("dialog_message_text_label")
                == QLatin1String("Do you want to save the current file ?")
            && shown("dialog_message_yes_button") && shown("dialog_message_no_button")
            && shown("dialog_message_cancel_button") && !shown("dialog_message_check_box"))
            return QStringLiteral("question");
        const QString message = text("dialog_message_text_label");
        // The remaining known questions offer just Yes and No. With a Cancel button shown they are
        // not recognised, even if the text is right.
        const bool yesNo = shown("dialog_message_yes_button") && shown("dialog_message_no_button")
            && !shown("dialog_message_cancel_button");
        if (yesNo && message == QLatin1String("Overwrite another program's changes ?"))
            return QStringLiteral("changed");
        // Compared by its first line alone, because the rest of the message is not fixed here.
        if (yesNo && message.startsWith(QLatin1String("Restore the unsaved text ?\n")))
            return QStringLiteral("restore");
        if (yesNo && message == QLatin1String("The text needs UTF-8. Save as UTF-8 ?"))
            return QStringLiteral("encoding");
        return QStringLiteral("other question '%1'").arg(text("dialog_message_text_label"));
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // The title, the icon and the single Ok button belong to the notice as much as the text; a
        // box that differs in one of them is reported by its text instead.
        if (box->text() == QLatin1String("Can not create file")
            && box->windowTitle() == QLatin1String("Note") && box->icon() == QMessageBox::Critical
            && box->standardButtons() == QMessageBox::Ok)
            return QStringLiteral("notice");
        // Qt's own question about replacing a file, recognised by a part of its English text.
        if (box->text().contains(QLatin1String("already exists")))
            return QStringLiteral("overwrite");
        return QStringLiteral("message box '%1'").arg(box->text());
    }
    if (qobject_cast<AboutDialog *>(modal))
        return QStringLiteral("about");
    // The class name is enough to find out which dialog came up without being expected.
    return QLatin1String(modal->metaObject()->className());
}

// Ends a dialog without an answer. QDialog::reject() makes a running exec() return as if the user
// had cancelled; a modal widget that is no QDialog is closed.
void Modals::reject(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

// One look at the modal widget in front. A new dialog is matched with the next step and its answer
// is queued; the dialog of the previous look is only watched until it goes or has stayed too long.
// Nothing here waits, so the loops of nested dialogs keep running.
void Modals::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A dialog can already be the active modal widget before it is shown. It is left for a later
    // tick, since an answer now would go to a half-built dialog.
    if (!modal || !modal->isVisible())
        return;
    if (modal == m_current) {
        // A file dialog that refused the name it was given stays open.
        if (m_since.hasExpired(5000)) {
            // After five seconds the answer has evidently not closed the dialog. The ":stuck"
            // entry equals no step a test passes in, so the comparison of seen() fails instead of
            // the test hanging.
            m_seen << kindOf(modal, true) + QStringLiteral(":stuck");
            // If the dialog survives the rejection, the next tick must not take it for one still
            // being answered; it then goes through the branch for dialogs met before and is
            // rejected again.
            m_current = nullptr;
            reject(modal);
        }
        return;
    }
    const bool metBefore = m_met.contains(modal);
    // A dialog under a box that was just answered is active again for the
    // moment until it closes too (the "replace?" box answered Yes): only
    // one that stays open is a new question.
    if (metBefore) {
        // The first sight of a returning dialog only starts the clock. With "saveas:doc/doc.md",
        // "overwrite:yes" the file dialog closes before the 300 ms are over and uses up no step.
        // With "overwrite:no" it stays, passes the limit below and takes the following step
        // "saveas:", which cancels it.
        if (m_returning != modal) {
            m_returning = modal;
            m_returningSince.start();
            return;
        }
        if (!m_returningSince.hasExpired(300))
            return;
    }
    // Cleared so that the same dialog coming back once more is timed afresh.
    m_returning = nullptr;
    m_met << modal;
    m_current = modal;
    m_since.start();

    const QString kind = kindOf(modal, metBefore);
    // The kind is the part of the step before its first colon. On a mismatch the step is not used
    // up, so the expected dialog can still be answered if it comes later, and seen() differs by
    // the extra entry.
    if (m_steps.isEmpty() || m_steps.first().section(QLatin1Char(':'), 0, 0) != kind) {
        m_seen << kind + QStringLiteral(":unexpected");
        reject(modal);
        return;
    }
    // Recorded when the dialog appears, before it is answered. If the answer then fails, a
    // ":stuck" entry follows this one.
    const QString step = m_steps.takeFirst();
    m_seen << step;
    // Read now, because the box is gone once it has been answered.
    if (kind == QLatin1String("notice"))
        m_details << qobject_cast<QMessageBox *>(modal)->informativeText();
    // Answered from a fresh call: the answer may open the next dialog
    // (the "replace?" box inside the file dialog's accept), and this poll
    // has to be free to run in its loop.
    QPointer<QWidget> target(modal);
    // Everything after the first colon, so a reply may contain colons itself. "save:" gives an
    // empty reply, which cancels the dialog.
    const QString reply = step.section(QLatin1Char(':'), 1);
    // m_timer is the context of the call: if this object is destroyed first, the queued answer is
    // dropped with it. The QPointer covers the other case, a dialog that has been deleted in the
    // meantime.
    QTimer::singleShot(0, &m_timer, [this, target, reply]() {
        if (target)
            answer(target, reply);
    });
}

// Gives the answer through the same buttons and keys a user has, so the dialog's own handling
// runs. It may not return until a further dialog opened by the answer has been closed.
void Modals::answer(QWidget *modal, const QString &reply)
{
    // A button that is not there ends the dialog by rejection, so a wrong reply cannot leave it
    // open.
    auto click = [modal](QAbstractButton *button) {
        if (button)
            button->click();
        else
            reject(modal);
    };
    if (qobject_cast<MessageBox *>(modal)) {
        // Escape is sent as a key and "close" clicks the title's button. Other replies are put
        // into a button's object name: "cancel" clicks dialog_message_cancel_button.
        if (reply == QLatin1String("escape"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else if (reply == QLatin1String("close"))
            click(modal->findChild<QAbstractButton *>(
                QStringLiteral("dialog_message_title_close_button")));
        else
            click(modal->findChild<QAbstractButton *>(
                QStringLiteral("dialog_message_%1_button").arg(reply)));
    } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        if (reply.isEmpty()) {
            dialog->reject();
            return;
        }
        // Relative names count from the test folder, whatever folder the dialog happens to stand
        // in.
        const QFileInfo target(
            QDir::isAbsolutePath(reply) ? reply : m_folder + QLatin1Char('/') + reply);
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        // Typed as a bare name in its own folder wherever that folder
        // exists: the dialog may replace a typed path by the name of the
        // file it selects, which it would then take in its start folder.
        if (target.absoluteDir().exists()) {
            dialog->setDirectory(target.absolutePath());
            edit->setText(target.fileName());
        } else {
            // Reached when the parent is no existing folder, as for "missing/notes.md" or
            // "plain.txt/notes.md". The dialog cannot be moved there, so the whole path is typed.
            edit->setText(target.absoluteFilePath());
        }
        // Return accepts the dialog as it does for a user. If the file exists, the "replace?" box
        // opens inside this call, and the timer has to answer it before the call returns.
        QTest::keyClick(edit, Qt::Key_Return);
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // Any reply other than yes or no presses Ok, which is the notice's only button.
        click(box->button(reply == QLatin1String("yes") ? QMessageBox::Yes
                : reply == QLatin1String("no")          ? QMessageBox::No
                                                        : QMessageBox::Ok));
    } else {
        click(modal->findChild<QAbstractButton *>(QStringLiteral("dialog_about_ok_button")));
    }
}

// A mount that lasts as long as the object. Mounting needs a privilege that
// a test machine may not grant; the factories then return null and say why.
class Mount
{
public:
    // MNT_DETACH takes the mount out of the folder tree at once, even while a file on it is still
    // open, so the temporary folder can be removed afterwards.
    ~Mount() { ::umount2(m_dir.constData(), MNT_DETACH); }

    // Mounts `dir` onto itself and makes that mount read-only. The files written before stay
    // visible under the same path, which is why callers create them first. Returns null with the
    // reason in `why` if a step is refused.
    static std::unique_ptr<Mount> readOnlyBind(const QString &dir, QString *why)
    {
        const QByteArray path = QFile::encodeName(dir);
        // errno has to be read before another call can change it, so the message is built right
        // here.
        if (::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) != 0) {
            *why = QStringLiteral("bind mount refused: %1")
                       .arg(QString::fromLocal8Bit(strerror(errno)));
            return nullptr;
        }
        // From here on the object owns the mount: the early returns below destroy it and so
        // unmount the folder again.
        std::unique_ptr<Mount> mount(new Mount(path));
        // The first call makes the bind and does not apply the read-only flag on its own, so a
        // second one remounts the bind with MS_RDONLY.
        if (::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr)
            != 0) {
            *why = QStringLiteral("read-only remount refused: %1")
                       .arg(QString::fromLocal8Bit(strerror(errno)));
            return nullptr;
        }
        // Proves that the mount really refuses new files. Without this, a save that succeeds on a
        // writable mount would look like an error of the program.
        QFile probe(dir + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            *why = QStringLiteral("the read-only mount takes new files");
            return nullptr;
        }
        return mount;
    }

    // Puts an empty in-memory file system over `dir`. Whatever the folder held is hidden as long
    // as the mount lasts, so files for the test have to be written afterwards.
    static std::unique_ptr<Mount> tmpfs(const QString &dir, const char *options, QString *why)
    {
        const QByteArray path = QFile::encodeName(dir);
        if (::mount("tmpfs", path.constData(), "tmpfs", 0, options) != 0) {
            *why = QStringLiteral("tmpfs mount refused: %1")
                       .arg(QString::fromLocal8Bit(strerror(errno)));
            return nullptr;
        }
        return std::unique_ptr<Mount>(new Mount(path));
    }

private:
    // Private, because the destructor unmounts without asking: an object may only be made for a
    // mount that has succeeded.
    explicit Mount(QByteArray dir)
        : m_dir(std::move(dir))
    { }

    const QByteArray m_dir;
};

// Fills the file system that holds `dir` to its last block.
bool fillDevice(const QString &dir)
{
    QFile filler(dir + QStringLiteral("/filler"));
    // Unbuffered, so the result of a write is what the device took and not what went into a
    // buffer.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    // Ends at the first short or failed write. On the 64k tmpfs of the test there is room for 16
    // blocks of 4096 bytes, so the loop is short.
    while (filler.write(block) == block.size()) { }
    filler.close();
    struct statvfs space;
    // Asks the file system itself instead of relying on the failed write. The result is false if a
    // block is still available, and the caller then fails before it tests a save.
    return ::statvfs(QFile::encodeName(dir).constData(), &space) == 0 && space.f_bavail == 0;
}

// Runs a command the way the program runs it, inside the application's
// main loop, and returns the loop's exit code: 0 when the window ended the
// program, StillRunning when it is still running after the command.
// Outside a running main loop the window's request to quit would stay
// pending and make every later dialog's exec() return at once.
int runInMainLoop(const std::function<void()> &command)
{
    // Takes along whatever is still queued when the loop ends.
    QObject guard;
    // The command is queued first and started by exec(), so it runs with the main loop active.
    // Dialogs opened by it run their loops inside that one.
    QTimer::singleShot(0, &guard, [&guard, command]() {
        command();
        // Queued only after the command has returned, dialogs included. A quit requested by the
        // command ends the loop with 0 first; otherwise this call ends it with 77.
        QTimer::singleShot(0, &guard, []() { QCoreApplication::exit(StillRunning); });
    });
    return QCoreApplication::exec();
}

// The first argument of each recorded exitSignals emission, in order: true when the program is to
// end, false when it stays. An empty list means that the signal was not emitted.
QList<bool> exitAnswers(const QSignalSpy &spy)
{
    QList<bool> answers;
    for (const QList<QVariant> &arguments : spy)
        answers << arguments.first().toBool();
    return answers;
}

// A listing of TestFileCommands::disk() without the entries of `names`.
QStringList without(QStringList listing, const QStringList &names)
{
    // An entry starts with the file's name followed by " [", so the part before that is the name:
    // "doc/doc.md [6 ..." gives "doc/doc.md". Names that are not in the listing, an empty one
    // among them, remove nothing.
    listing.erase(std::remove_if(listing.begin(), listing.end(),
                      [&names](const QString &entry) {
                          return names.contains(entry.section(QStringLiteral(" ["), 0, 0));
                      }),
        listing.end());
    return listing;
}

} // namespace

// The types have to be known to QVariant before addColumn() and QFETCH can carry them. The macro
// must stand at global scope, outside the unnamed namespace, and before its first use.
Q_DECLARE_METATYPE(Start)
Q_DECLARE_METATYPE(Pane)
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Way)

class TestFileCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() and cleanup() around each data row, so a row gets its own folder and
    // window and cannot see what an earlier row left.
    void init();
    void cleanup();

    void viewModes_data();
    void viewModes();
    void aboutEachTime();
    void saveCommands_data();
    void saveCommands();
    void saveToHtml_data();
    void saveToHtml();
    void failedSavesChangeNothing_data();
    void failedSavesChangeNothing();
    void openReadOnly_data();
    void openReadOnly();
    void openPathAtStart_data();
    void openPathAtStart();
    void openAndDropSettleTheDocument_data();
    void openAndDropSettleTheDocument();
    void drops_data();
    void drops();
    void exitTable_data();
    void exitTable();
    void everyWayOfClosingAsks_data();
    void everyWayOfClosingAsks();
    void typeSaveChangeExit();
    void savesKeepTheFileFormat_data();
    void savesKeepTheFileFormat();
    void bytesNotUtf8AreShownAndNoted();
    void encodingChangesOnlyWhenAsked_data();
    void encodingChangesOnlyWhenAsked();
    void refusedFilesOpenNothing_data();
    void refusedFilesOpenNothing();
    void externalChangeReloadsAnUntouchedDocument();
    void externalChangeNeverSilentlyOverwritten();
    void ownSavesDoNotReload();

private:
    // Finds a child of the window by object name and type. The result is null if there is none, so
    // the names here have to follow those set in the window's code.
    template <typename T> T *part(const char *name) const
    {
        return window->findChild<T *>(QLatin1String(name));
    }
    BppMarkDown *editor() const { return part<BppMarkDown>("app_splitter_markdown"); }
    QWebView *browser() const { return part<QWebView>("app_splitter_browser"); }
    AppSetupMenu *menu() const { return part<AppDockBar>("app_window_name_dock_bar")->setupMenu(); }
    FileInfo *record() const { return window->appProxy()->fileInfo(); }
    QString title() const { return part<QLabel>("app_dock_bar_name_text_label")->text(); }
    // The page is made after the text changes, so the pending preview is awaited before its text
    // is read. QWebFrame gives the text without the markup.
    QString previewText() const
    {
        window->appProxy()->waitForPreview();
        return browser()->page()->mainFrame()->toPlainText();
    }
    // The absolute path of a name inside the temporary folder; an empty name gives no file path,
    // so callers with an optional name test for that first.
    QString path(const QString &name) const { return dir->filePath(name); }

    void write(const QString &name, const QByteArray &bytes);
    void type(const QString &text);
    void showWindow();
    void press(const QString &keys);
    void run(const QString &command);
    void runAnswering(const QString &command, const QStringList &steps);
    void dropOn(Pane pane, const QList<QUrl> &urls);
    void openDocument(const QString &name);
    void prepare(Start start, const QString &doc = QStringLiteral("doc/doc.md"));
    QStringList disk() const;
    QStringList recordState() const;

    // cleanup() releases these members by hand, because the window has to go before the mounts and
    // the mounts before the folder.
    std::unique_ptr<QTemporaryDir> dir;
    // Takes any dialog that a test did not expect.
    std::unique_ptr<Modals> unexpected;
    std::unique_ptr<AppUi> window;
    // May hold a null entry at its end when a mount was refused and the test is being skipped;
    // removing that does nothing.
    std::vector<std::unique_ptr<Mount>> mounts;
};

// Prepares one data row. The catcher for dialogs is made before the window, so a dialog opened
// during the window's construction would be answered too.
void TestFileCommands::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    unexpected = std::make_unique<Modals>(QStringList(), dir->path());
    window = std::make_unique<AppUi>();
}

void TestFileCommands::cleanup()
{
    // Destroyed while `unexpected` is still alive to answer a dialog that closing might open.
    window.reset();
    // Kept aside and compared as the last step. A failing QCOMPARE returns from the function at
    // once, and placed here it would skip the unmounting and the removal of the folder.
    const QStringList seen = unexpected->seen();
    unexpected.reset();
    // Last mounted first, before the folder that holds them goes.
    while (!mounts.empty())
        mounts.pop_back();
    dir.reset();
    QCOMPARE(seen, QStringList());
}

// Creates missing parent folders and replaces the content of an existing file in place. A failed
// check returns from this helper only, so callers that go on have to look at
// QTest::currentTestFailed().
void TestFileCommands::write(const QString &name, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path(name)).absolutePath()));
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Checks the number of bytes accepted; the file is closed, and its buffer written out, when
    // `file` goes out of scope.
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

void TestFileCommands::type(const QString &text)
{
    TestSupport::typeInto(editor(), text);
}

void TestFileCommands::showWindow()
{
    window->show();
    // Waits until the window system has really shown the window. Key presses, drops and the split
    // sizes in the tests depend on it.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

// Shortcuts reach the window only while it is the active one; a closed
// dialog does not always hand activation back.
void TestFileCommands::press(const QString &keys)
{
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // An open menu would take the key for itself, and the shortcut would not reach the window.
    QVERIFY(!menu()->isVisible());
    // The first element of a key sequence packs the key and its modifiers into one number.
    // "Ctrl+S" is Qt::CTRL combined with Qt::Key_S, and the mask separates the two again for
    // keyClick().
    const int combined = QKeySequence(keys)[0];
    QTest::keyClick(window.get(), Qt::Key(combined & ~Qt::KeyboardModifierMask),
        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
}

// "key:<shortcut>" presses a shortcut on the window, "menu:<entry>" triggers
// the entry of the window's command menu.
void TestFileCommands::run(const QString &command)
{
    // The part after the first colon: "menu:Save As" gives "Save As".
    const QString what = command.section(QLatin1Char(':'), 1);
    if (command.startsWith(QLatin1String("key:"))) {
        press(what);
        return;
    }
    const QList<QAction *> actions = menu()->actions();
    // The entry is found by its exact visible text, so a renamed menu entry fails the test with
    // the command in the message.
    const auto action = std::find_if(
        actions.begin(), actions.end(), [&](QAction *a) { return a->text() == what; });
    QVERIFY2(action != actions.end(), qPrintable(command));
    (*action)->trigger();
}

// Runs a command and answers the dialogs it opens, which must be exactly
// those of `steps`, in that order.
void TestFileCommands::runAnswering(const QString &command, const QStringList &steps)
{
    // Made before the command runs, since run() comes back only when the dialogs opened by it have
    // been closed. Dialogs that appear after run() has returned are not covered; such a test has
    // to wait for them itself.
    Modals modals(steps, dir->path());
    run(command);
    QCOMPARE(modals.seen(), steps);
}

// Delivered to the window as the platform delivers a drop, at the middle of
// the pane.
void TestFileCommands::dropOn(Pane pane, const QList<QUrl> &urls)
{
    // The editor is a scroll area whose text is drawn by its viewport, so the viewport's centre is
    // the middle of the visible text.
    QWidget *target
        = pane == Pane::Editor ? editor()->viewport() : static_cast<QWidget *>(browser());
    // The events go to the platform window, so the position has to be in the window's coordinates
    // and not in those of the pane.
    const QPoint at = target->mapTo(window.get(), target->rect().center());
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    // Events start out accepted. Cleared here, the flag is true afterwards only if something in
    // the window took the drag.
    enter.setAccepted(false);
    // A hidden window has no platform window yet, so showWindow() must have been called before.
    QApplication::sendEvent(window->windowHandle(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window->windowHandle(), &drop);
    // The drop is handled after its event has returned to the program the
    // file came from, which waits for it: no question from inside.
    QVERIFY(!QApplication::activeModalWidget());
    // Delivers the queued call that handles the drop, with the dialogs it opens. When this returns
    // the drop has been settled, and the caller can compare the result right away.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// Calls the slot behind Open directly instead of using the shortcut, so it also works while the
// window is hidden. The dialog is the real one and is answered through Modals.
void TestFileCommands::openDocument(const QString &name)
{
    const QStringList steps {QStringLiteral("open:") + name};
    Modals modals(steps, dir->path());
    window->appProxy()->openFileSlots();
    QCOMPARE(modals.seen(), steps);
    QCOMPARE(record()->markdownPath(), path(name));
}

// Brings the window and the disk into one of the Start states. `doc` can name another place for
// the file, such as a folder on a mount. The checks in here end only this helper, so callers test
// QTest::currentTestFailed() before they go on.
void TestFileCommands::prepare(Start start, const QString &doc)
{
    switch (start) {
    case Start::NewEmpty:
        return;
    case Start::NewText:
        type(TypedText);
        return;
    default:
        break;
    }
    // A file written by the test beforehand is kept. That is needed for the read-only mount and
    // the full device, where it could not be written at this point.
    if (!QFile::exists(path(doc)))
        write(doc, DocText.toUtf8());
    if (start == Start::FileDropped) {
        // A drop reaches the window through its platform window, which only
        // a shown window has; like Open, it leaves the document unchanged.
        showWindow();
        dropOn(Pane::Editor, {QUrl::fromLocalFile(path(doc))});
        QCOMPARE(record()->markdownPath(), path(doc));
        QVERIFY(record()->isSaved());
        return;
    }
    openDocument(doc);
    // A failed check inside openDocument() returns only from there, so its failure has to be
    // looked up here before the document is changed.
    if (QTest::currentTestFailed() || start == Start::FileSaved)
        return;
    // With everything selected, the typed text replaces the file's text instead of joining it. The
    // editor then holds exactly TypedText.
    editor()->selectAll();
    type(TypedText);
    QCOMPARE(record()->markdownContent(), TypedText);
    // Removed last, because opening the file needs it to exist. The open document stays in the
    // editor with its path.
    if (start == Start::FileChangedFolderGone)
        QVERIFY(QDir(QFileInfo(path(doc)).absolutePath()).removeRecursively());
}

// Every file under the test folder with its size, a digest and its start.
QStringList TestFileCommands::disk() const
{
    QStringList files;
    // Hidden files are listed too, so a temporary file with a leading dot left by a save is
    // noticed. Folders do not appear, so a test that cares about an empty folder has to check it
    // separately.
    QDirIterator it(
        dir->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QByteArray bytes = TestSupport::readBytes(file);
        // Size and digest show a change in any part of the file; the first 24 bytes are there to
        // make a failed comparison readable.
        files << QStringLiteral("%1 [%2 %3] %4")
                     .arg(QDir(dir->path()).relativeFilePath(file))
                     .arg(bytes.size())
                     .arg(QString::fromLatin1(
                         QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(8)))
                     .arg(QString::fromUtf8(bytes.left(24))
                              .replace(QLatin1Char('\n'), QLatin1String("\\n")));
    }
    // The iterator returns files in no fixed order, so without sorting two listings of the same
    // folder could differ.
    files.sort();
    return files;
}

// A snapshot of the document's record for comparing before and after a command. The saved flag is
// the last entry, and openAndDropSettleTheDocument() relies on that place to change it.
QStringList TestFileCommands::recordState() const
{
    // Without the wait, the page could still change between two snapshots although the command did
    // nothing.
    window->appProxy()->waitForPreview();
    // The page goes in as a hash, which shows a change without filling the failure message with a
    // whole page.
    return {record()->filePath(), record()->markdownPath(), record()->markdownContent(),
        QString::number(qHash(record()->htmlPage())),
        record()->isSaved() ? QStringLiteral("saved") : QStringLiteral("not saved")};
}

void TestFileCommands::viewModes_data()
{
    // One letter per switch, applied in order to the same window. With `byShortcut` the letter is
    // also the key pressed with Ctrl+Alt.
    QTest::addColumn<QString>("modes");
    QTest::addColumn<bool>("byShortcut");

    // D both panes, E editor only, P preview only.
    QTest::newRow("Ctrl+Alt+D evens the split") << "D" << true;
    QTest::newRow("Ctrl+Alt+E") << "E" << true;
    QTest::newRow("Ctrl+Alt+P") << "P" << true;
    QTest::newRow("editor twice") << "EE" << true;
    QTest::newRow("preview twice") << "PP" << true;
    QTest::newRow("back from the editor") << "ED" << true;
    QTest::newRow("back from the preview") << "PD" << true;
    // Goes through different changes between the views in one window and ends with the double view
    // twice in a row.
    QTest::newRow("any order") << "EPDPEDD" << true;
    QTest::newRow("menu entries") << "EPDPED" << false;
}

void TestFileCommands::viewModes()
{
    QFETCH(QString, modes);
    QFETCH(bool, byShortcut);

    // A changed document, so the comparison at the end also shows that switching views neither
    // saves it nor drops its unsaved mark.
    prepare(Start::FileChanged);
    showWindow();
    auto *splitter = part<AppSplitter>("app_window_name_splitter");
    // Uneven before: the double view has to bring the halves back.
    splitter->setSizes({300, splitter->width() - 300});
    // Makes sure that the uneven split took effect; otherwise the check for even halves would pass
    // without the command doing anything.
    QVERIFY(qAbs(splitter->sizes().at(0) - splitter->sizes().at(1)) > 1);
    const QStringList state = recordState();
    const QString page = previewText();
    const QString shownTitle = title();
    QVERIFY(page.contains(QLatin1String("Changed")));

    // For "ED" the first round leaves only the editor visible, and the second must bring the
    // preview back with both halves even.
    for (const QChar mode : modes) {
        const QString entry = mode == QLatin1Char('D') ? QStringLiteral("Double View")
            : mode == QLatin1Char('E')                 ? QStringLiteral("Editor View")
                                                       : QStringLiteral("Preview View");
        run(byShortcut ? QStringLiteral("key:Ctrl+Alt+") + mode : QStringLiteral("menu:") + entry);
        QCOMPARE(editor()->isVisible(), mode != QLatin1Char('P'));
        QCOMPARE(browser()->isVisible(), mode != QLatin1Char('E'));
        if (mode == QLatin1Char('D')) {
            const QList<int> sizes = splitter->sizes();
            // One pixel of difference is allowed because an odd width has no equal halves: 801 can
            // only become 400 and 401.
            QVERIFY2(qAbs(sizes.at(0) - sizes.at(1)) <= 1,
                qPrintable(QStringLiteral("%1 and %2").arg(sizes.at(0)).arg(sizes.at(1))));
        }
    }
    QCOMPARE(recordState(), state);
    QCOMPARE(editor()->toPlainText(), TypedText);
    QCOMPARE(previewText(), page);
    QCOMPARE(title(), shownTitle);
}

// Opened twice in one window: a dialog that came up only the first time would leave seen() with
// one entry instead of two. The document must be untouched afterwards.
void TestFileCommands::aboutEachTime()
{
    prepare(Start::FileChanged);
    const QStringList state = recordState();
    const QStringList steps {QStringLiteral("about:ok"), QStringLiteral("about:ok")};
    Modals modals(steps, dir->path());
    run(QStringLiteral("menu:About"));
    run(QStringLiteral("menu:About"));
    QCOMPARE(modals.seen(), steps);
    QCOMPARE(recordState(), state);
    QCOMPARE(editor()->toPlainText(), TypedText);
}

// Each row runs its commands one after the other in one window, and the steps list the dialogs of
// all of them together. A row with no steps claims that the save needs no dialog.
void TestFileCommands::saveCommands_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QStringList>("steps");
    // The files that end up holding the document's text.
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("markdownPath");
    QTest::addColumn<bool>("saved");
    // "%1" stands for the test folder.
    QTest::addColumn<QString>("shownTitle");

    const QStringList save {QStringLiteral("key:Ctrl+S")};
    const QStringList saveAs {QStringLiteral("menu:Save As")};

    QTest::newRow("new document: a bare name gets .md")
        << Start::NewText << save << QStringList {"save:notes"} << QStringList {"notes.md"}
        << "notes.md" << true << "%1/notes.md - Nodrel";
    QTest::newRow("new document: .md is kept")
        << Start::NewText << QStringList {"menu:Save"} << QStringList {"save:notes.md"}
        << QStringList {"notes.md"} << "notes.md" << true << "%1/notes.md - Nodrel";
    QTest::newRow("new document: .markdown is kept")
        << Start::NewText << save << QStringList {"save:notes.markdown"}
        << QStringList {"notes.markdown"} << "notes.markdown" << true
        << "%1/notes.markdown - Nodrel";
    // The check of the extension is case-sensitive for Save, so "notes.MD" counts as a name
    // without it and becomes "notes.MD.md". Save As, further down, keeps "copy.MD" as typed.
    QTest::newRow("new document: upper-case .MD is not the extension")
        << Start::NewText << save << QStringList {"save:notes.MD"} << QStringList {"notes.MD.md"}
        << "notes.MD.md" << true << "%1/notes.MD.md - Nodrel";
    QTest::newRow("new document: dialog cancelled")
        << Start::NewText << save << QStringList {"save:"} << QStringList() << "" << false
        << Untitled;
    QTest::newRow("document with a file: saved in place")
        << Start::FileChanged << save << QStringList() << QStringList {"doc/doc.md"} << "doc/doc.md"
        << true << "%1/doc/doc.md - Nodrel";
    QTest::newRow("Save As .txt: the title shows the saved file")
        << Start::NewText << saveAs << QStringList {"saveas:x.txt"} << QStringList {"x.txt"}
        << "x.txt" << true << "%1/x.txt - Nodrel";
    // Two commands but one dialog: Save As writes x.txt, and the Save after it goes to x.txt.md
    // without asking. Both files hold the text, and the document belongs to the second.
    QTest::newRow("Save As .txt, then Save completes .md")
        << Start::NewText << (saveAs + save) << QStringList {"saveas:x.txt"}
        << QStringList {"x.txt", "x.txt.md"} << "x.txt.md" << true << "%1/x.txt.md - Nodrel";
    QTest::newRow("Save As .markdown shows the path")
        << Start::FileChanged << saveAs << QStringList {"saveas:copy.markdown"}
        << QStringList {"copy.markdown"} << "copy.markdown" << true << "%1/copy.markdown - Nodrel";
    QTest::newRow("Save As .MD: the title shows the saved file")
        << Start::FileChanged << saveAs << QStringList {"saveas:copy.MD"} << QStringList {"copy.MD"}
        << "copy.MD" << true << "%1/copy.MD - Nodrel";
    QTest::newRow("Save As over an existing file, replaced")
        << Start::FileChanged << saveAs << QStringList {"saveas:doc/doc.md", "overwrite:yes"}
        << QStringList {"doc/doc.md"} << "doc/doc.md" << true << "%1/doc/doc.md - Nodrel";
    // After No the file dialog stays open and is met again, so a third step is needed to cancel
    // it. Nothing is written, and the document keeps its path and its mark.
    QTest::newRow("Save As over an existing file, not replaced")
        << Start::FileChanged << saveAs
        << QStringList {"saveas:doc/doc.md", "overwrite:no", "saveas:"} << QStringList()
        << "doc/doc.md" << false << "*%1/doc/doc.md - Nodrel";
}

void TestFileCommands::saveCommands()
{
    QFETCH(Start, start);
    QFETCH(QStringList, commands);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, written);
    QFETCH(QString, markdownPath);
    QFETCH(bool, saved);
    QFETCH(QString, shownTitle);

    prepare(start);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    // Taken after prepare(), so the document's own file is part of the listing and a change to it
    // is noticed unless the row names it as written.
    const QStringList files = disk();

    Modals modals(steps, dir->path());
    for (const QString &command : commands)
        run(command);
    QCOMPARE(modals.seen(), steps);

    for (const QString &name : written)
        QCOMPARE(TestSupport::readBytes(path(name)), TypedText.toUtf8());
    // Nothing else is written: no stray file (a temporary one left behind,
    // a wrong name), the other files as they were.
    QCOMPARE(without(disk(), written), without(files, written));

    // An empty name must not go through path(), which would turn it into the path of the folder.
    QCOMPARE(record()->markdownPath(), markdownPath.isEmpty() ? QString() : path(markdownPath));
    QCOMPARE(record()->isSaved(), saved);
    QCOMPARE(record()->markdownContent(), TypedText);
    // A title without "%1", such as Untitled, comes back from arg() unchanged, so the same line
    // serves new documents too.
    QCOMPARE(title(), shownTitle.arg(dir->path()));
}

void TestFileCommands::saveToHtml_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("written");

    QTest::newRow("Ctrl+H writes the preview page")
        << Start::NewText << "key:Ctrl+H" << QStringList {"savehtml:page.html"} << "page.html";
    QTest::newRow("menu entry, .html added to a name without an extension")
        << Start::FileChanged << "menu:Save To Html" << QStringList {"savehtml:page"}
        << "page.html";
    QTest::newRow("another extension kept")
        << Start::NewText << "key:Ctrl+H" << QStringList {"savehtml:page.htm"} << "page.htm";
    // A new document has no page until its text first changes, and the save then writes an empty
    // file rather than refusing.
    QTest::newRow("before any change: an empty file")
        << Start::NewEmpty << "key:Ctrl+H" << QStringList {"savehtml:empty.html"} << "empty.html";
    QTest::newRow("cancelled") << Start::NewText << "key:Ctrl+H" << QStringList {"savehtml:"} << "";
}

// Saving the page is an export: the file must equal the record's page byte for byte, while the
// document's path, its saved flag and its title stay what they were.
void TestFileCommands::saveToHtml()
{
    QFETCH(Start, start);
    QFETCH(QString, command);
    QFETCH(QStringList, steps);
    QFETCH(QString, written);

    prepare(start);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QStringList state = recordState();
    const QString shownTitle = title();
    const QStringList files = disk();

    runAnswering(command, steps);

    if (!written.isEmpty()) {
        QVERIFY(QFile::exists(path(written)));
        const QByteArray page = TestSupport::readBytes(path(written));
        QCOMPARE(page, record()->htmlPage().toUtf8());
        // Ties the two cases together: the file is empty exactly for the untouched new document,
        // so an empty page from a document with text fails.
        QCOMPARE(page.isEmpty(), start == Start::NewEmpty);
        if (!page.isEmpty())
            QVERIFY(page.contains("<h1"));
    }
    // Compared with the unfiltered listing from before, so the written file must be a new one and
    // no other file may have changed.
    QCOMPARE(without(disk(), {written}), files);
    QCOMPARE(recordState(), state);
    QCOMPARE(title(), shownTitle);
}

// The same demand for different commands and places: a save that fails shows one notice with the
// system's reason and leaves the disk, the record and the title as they were.
void TestFileCommands::failedSavesChangeNothing_data()
{
    QTest::addColumn<Place>("place");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    // The system's reason, which the notice names.
    QTest::addColumn<QString>("reason");

    QTest::newRow("Save of a new document into a missing folder")
        << Place::MissingFolder << "key:Ctrl+S"
        << QStringList {"save:missing/notes.md", "notice:ok"} << "No such file or directory";
    QTest::newRow("Save As under a file used as a folder")
        << Place::FileAsFolder << "menu:Save As"
        << QStringList {"saveas:plain.txt/notes.md", "notice:ok"} << "Not a directory";
    QTest::newRow("Save To Html into a missing folder")
        << Place::MissingFolder << "key:Ctrl+H"
        << QStringList {"savehtml:missing/page.html", "notice:ok"} << "No such file or directory";
    QTest::newRow("Export To Pdf into a missing folder")
        << Place::MissingFolder << "key:Ctrl+Shift+E"
        << QStringList {"exportpdf:missing/doc.pdf", "notice:ok"} << "No such file or directory";
    QTest::newRow("Export To Pdf under a file used as a folder")
        << Place::FileAsFolder << "menu:Export To Pdf"
        << QStringList {"exportpdf:plain.txt/doc.pdf", "notice:ok"} << "Not a directory";
    // The document already has a path, so no file dialog comes first and the notice is the only
    // step.
    QTest::newRow("Save after the document's folder was removed")
        << Place::RemovedFolder << "key:Ctrl+S" << QStringList {"notice:ok"}
        << "No such file or directory";
    QTest::newRow("Save onto a read-only mount")
        << Place::ReadOnlyMount << "menu:Save" << QStringList {"notice:ok"}
        << "Read-only file system";
    // The file already exists on the mount, so the dialog asks about replacing it. The write fails
    // only after that has been allowed.
    QTest::newRow("Save As replacing a file on a read-only mount")
        << Place::ReadOnlyMount << "menu:Save As"
        << QStringList {"saveas:ro/doc.md", "overwrite:yes", "notice:ok"}
        << "Read-only file system";
    QTest::newRow("Save To Html onto a read-only mount")
        << Place::ReadOnlyMount << "key:Ctrl+H"
        << QStringList {"savehtml:ro/page.html", "notice:ok"} << "Read-only file system";
    QTest::newRow("Export To Pdf onto a read-only mount")
        << Place::ReadOnlyMount << "menu:Export To Pdf"
        << QStringList {"exportpdf:ro/doc.pdf", "notice:ok"} << "Read-only file system";
    QTest::newRow("Save onto a full device")
        << Place::FullDevice << "key:Ctrl+S" << QStringList {"notice:ok"}
        << "No space left on device";
    QTest::newRow("Save As a new file onto a full device")
        << Place::FullDevice << "menu:Save As" << QStringList {"saveas:full/copy.md", "notice:ok"}
        << "No space left on device";
}

void TestFileCommands::failedSavesChangeNothing()
{
    QFETCH(Place, place);
    QFETCH(QString, command);
    QFETCH(QStringList, steps);
    QFETCH(QString, reason);

    QString why;
    switch (place) {
    case Place::MissingFolder:
        prepare(Start::NewText);
        break;
    case Place::FileAsFolder:
        write(QStringLiteral("plain.txt"), "plain\n");
        prepare(Start::NewText);
        break;
    case Place::RemovedFolder:
        prepare(Start::FileChangedFolderGone);
        break;
    case Place::ReadOnlyMount:
        // Written before the mount makes the folder read-only. prepare() then finds the file in
        // place and only opens and changes it.
        write(QStringLiteral("ro/doc.md"), DocText.toUtf8());
        // The result goes into the list before it is checked, so cleanup() owns it on every way
        // out, the skip included.
        mounts.push_back(Mount::readOnlyBind(path(QStringLiteral("ro")), &why));
        if (!mounts.back())
            QSKIP(qPrintable(why));
        prepare(Start::FileChanged, QStringLiteral("ro/doc.md"));
        break;
    case Place::FullDevice:
        // The folder must exist to be mounted on.
        QVERIFY(QDir().mkpath(path(QStringLiteral("full"))));
        mounts.push_back(Mount::tmpfs(path(QStringLiteral("full")), "size=64k", &why));
        if (!mounts.back())
            QSKIP(qPrintable(why));
        // Here the order is the other way round: the file is written after mounting, because the
        // new file system hides what was in the folder, and before filling, because afterwards
        // there is no room for it.
        write(QStringLiteral("full/doc.md"), DocText.toUtf8());
        QVERIFY(fillDevice(path(QStringLiteral("full"))));
        // Opening the file needs only reading, so it works on the full device.
        prepare(Start::FileChanged, QStringLiteral("full/doc.md"));
        break;
    }
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QStringList files = disk();
    const QStringList state = recordState();
    const QString shownTitle = title();

    {
        Modals modals(steps, dir->path());
        // Not runAnswering(), which compares as soon as the command returns. That is too early for
        // an export, whose notice comes later.
        run(command);
        // An export's notice comes once the page is made.
        QTRY_VERIFY_WITH_TIMEOUT(modals.seen().size() >= steps.size(), 20000);
        QCOMPARE(modals.seen(), steps);
        // A second notice for the same failure would be a second entry here.
        QCOMPARE(modals.noticeDetails().size(), 1);
        // The detail ends with a line of its own that holds the reason, so the line break is part
        // of the comparison.
        QVERIFY2(modals.noticeDetails().first().endsWith(QLatin1Char('\n') + reason),
            qPrintable(modals.noticeDetails().first()));
    }
    // The old file whole, no new or temporary file, the record and the title
    // as they were.
    QCOMPARE(disk(), files);
    QCOMPARE(recordState(), state);
    QCOMPARE(title(), shownTitle);
    QCOMPARE(editor()->toPlainText(), TypedText);
}

void TestFileCommands::openReadOnly_data()
{
    QTest::addColumn<bool>("mounted");

    QTest::newRow("without write permission") << false;
    QTest::newRow("on a read-only mount") << true;
}

// A file that cannot be written must open like any other, without a notice, without being touched
// and without being asked about on the way out.
void TestFileCommands::openReadOnly()
{
    QFETCH(bool, mounted);

    const QString name = QStringLiteral("ro/doc.md");
    write(name, OtherText.toUtf8());
    // Done in both rows and before the mount, since permissions cannot be changed on a read-only
    // file system.
    QVERIFY(
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    if (mounted) {
        QString why;
        mounts.push_back(Mount::readOnlyBind(path(QStringLiteral("ro")), &why));
        if (!mounts.back())
            QSKIP(qPrintable(why));
    }
    showWindow();
    const QStringList files = disk();

    runAnswering(QStringLiteral("key:Ctrl+O"), {QStringLiteral("open:") + name});
    QCOMPARE(editor()->toPlainText(), OtherText);
    QCOMPARE(record()->markdownPath(), path(name));
    QVERIFY(record()->isSaved());
    // Opened counts as saved, and the title says so.
    QCOMPARE(title(), path(name) + QStringLiteral(" - Nodrel"));
    QVERIFY2(previewText().contains(QLatin1String("From elsewhere.")), qPrintable(previewText()));
    QCOMPARE(disk(), files);
    QVERIFY(!(QFileInfo(path(name)).permissions()
        & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)));

    // Nothing to save: Exit leaves at once.
    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    // Answers instead of `unexpected` from here on, so that a save question is reported at this
    // place and not only in cleanup().
    Modals none({}, dir->path());
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);
    QCOMPARE(none.seen(), QStringList());
    QCOMPARE(exitAnswers(exits), QList<bool> {true});
}

// The file named on the command line, opened into the fresh window.
void TestFileCommands::openPathAtStart_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opens");

    QTest::newRow("readable file") << "doc/doc.md" << true;
    QTest::newRow("missing file") << "doc/none.md" << false;
    QTest::newRow("missing folder") << "gone/none.md" << false;
    QTest::newRow("a folder") << "doc" << false;
    // The path goes through a file as if it were a folder, so it cannot exist.
    QTest::newRow("file used as a folder") << "doc/doc.md/x.md" << false;
}

void TestFileCommands::openPathAtStart()
{
    QFETCH(QString, name);
    QFETCH(bool, opens);

    write(QStringLiteral("doc/doc.md"), OtherText.toUtf8());
    showWindow();
    const QStringList files = disk();
    // A path that cannot be opened shows one notice and nothing else; a readable one opens without
    // a dialog.
    const QStringList steps = opens ? QStringList() : QStringList {QStringLiteral("notice:ok")};

    Modals modals(steps, dir->path());
    // The notice is shown and answered inside this call, so the steps can be compared right after
    // it.
    QCOMPARE(window->appProxy()->openPath(path(name)), opens);
    QCOMPARE(modals.seen(), steps);

    // After a refusal the window must still be the fresh one: no text, no path and the title of a
    // new document.
    QCOMPARE(editor()->toPlainText(), opens ? OtherText : QString());
    QCOMPARE(record()->markdownPath(), opens ? path(name) : QString());
    QCOMPARE(title(), opens ? path(name) + QStringLiteral(" - Nodrel") : Untitled);
    QCOMPARE(window->windowTitle(), title());
    if (opens) {
        QVERIFY(record()->isSaved());
        QVERIFY2(
            previewText().contains(QLatin1String("From elsewhere.")), qPrintable(previewText()));
    }
    // Nothing is created, not even for a name that does not exist.
    QCOMPARE(disk(), files);
    // disk() lists files only, so an empty folder created by mistake would escape it and is looked
    // for by name.
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("gone"))));
}

// The rows combine what the document is with the way the next one arrives. A new document with
// text is asked about. A changed document with a file is written back without the save question,
// but asks when another program has changed that file. With "drop" no Open dialog follows, so the
// steps lack the "open" entry.
void TestFileCommands::openAndDropSettleTheDocument_data()
{
    QTest::addColumn<Start>("start");
    // A shortcut or menu entry as run() takes it, or "drop".
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("opens");
    // A new document saved on the way, holding the typed text.
    QTest::addColumn<QString>("savedFirst");

    const QString open = QStringLiteral("open:other.md");

    QTest::newRow("Open, new empty document: no question")
        << Start::NewEmpty << "key:Ctrl+O" << QStringList {open} << true << "";
    QTest::newRow("Open, new text, No")
        << Start::NewText << "menu:Open" << QStringList {"question:no", open} << true << "";
    QTest::newRow("Open, new text, Yes: saved first")
        << Start::NewText << "key:Ctrl+O" << QStringList {"question:yes", "save:draft", open}
        << true << "draft.md";
    QTest::newRow("Open, new text, Yes, save cancelled")
        << Start::NewText << "menu:Open" << QStringList {"question:yes", "save:"} << false << "";
    QTest::newRow("Open, new text, Yes, save fails")
        << Start::NewText << "key:Ctrl+O"
        << QStringList {"question:yes", "save:missing/draft.md", "notice:ok"} << false << "";
    QTest::newRow("Open, new text, Cancel")
        << Start::NewText << "menu:Open" << QStringList {"question:cancel"} << false << "";
    QTest::newRow("Open, new text, question closed")
        << Start::NewText << "key:Ctrl+O" << QStringList {"question:close"} << false << "";
    // The test rewrites the document's file before the command, so a needless save here would
    // destroy those bytes and be noticed.
    QTest::newRow("Open, unchanged file: not rewritten")
        << Start::FileSaved << "key:Ctrl+O" << QStringList {open} << true << "";
    QTest::newRow("Open, dropped file left as it was: not rewritten")
        << Start::FileDropped << "menu:Open" << QStringList {open} << true << "";
    QTest::newRow("Open, changed file: written back over the other version when allowed")
        << Start::FileChanged << "menu:Open" << QStringList {"changed:yes", open} << true << "";
    // Writing back comes before the Open dialog, so cancelling that dialog does not undo it: the
    // document stays open and now counts as saved.
    QTest::newRow("Open, changed file, dialog cancelled: written back all the same")
        << Start::FileChanged << "key:Ctrl+O" << QStringList {"changed:yes", "open:"} << false
        << "";
    QTest::newRow("Open, changed file, the other version kept: stops")
        << Start::FileChanged << "menu:Open" << QStringList {"changed:no"} << false << "";
    // No "changed" question here: the file is gone, and the failed write leads straight to the
    // notice and keeps the document open.
    QTest::newRow("Open, changed file that cannot be written back: stops")
        << Start::FileChangedFolderGone << "menu:Open" << QStringList {"notice:ok"} << false << "";

    QTest::newRow("drop, new text, No")
        << Start::NewText << "drop" << QStringList {"question:no"} << true << "";
    QTest::newRow("drop, new text, Yes: saved first")
        << Start::NewText << "drop" << QStringList {"question:yes", "save:draft"} << true
        << "draft.md";
    QTest::newRow("drop, new text, Yes, save cancelled")
        << Start::NewText << "drop" << QStringList {"question:yes", "save:"} << false << "";
    QTest::newRow("drop, new text, Escape")
        << Start::NewText << "drop" << QStringList {"question:escape"} << false << "";
    QTest::newRow("drop, unchanged file: not rewritten")
        << Start::FileSaved << "drop" << QStringList() << true << "";
    QTest::newRow("drop, dropped file left as it was: not rewritten")
        << Start::FileDropped << "drop" << QStringList() << true << "";
    QTest::newRow("drop, changed file: written back over the other version when allowed")
        << Start::FileChanged << "drop" << QStringList {"changed:yes"} << true << "";
    QTest::newRow("drop, changed file, the other version kept: stops")
        << Start::FileChanged << "drop" << QStringList {"changed:no"} << false << "";
    QTest::newRow("drop, changed file that cannot be written back: stops")
        << Start::FileChangedFolderGone << "drop" << QStringList {"notice:ok"} << false << "";
}

void TestFileCommands::openAndDropSettleTheDocument()
{
    QFETCH(Start, start);
    QFETCH(QString, command);
    QFETCH(QStringList, steps);
    QFETCH(bool, opens);
    QFETCH(QString, savedFirst);

    write(QStringLiteral("other.md"), OtherText.toUtf8());
    prepare(start);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QString doc = path(QStringLiteral("doc/doc.md"));
    // Another program changes the document's file behind the editor's back.
    if (start == Start::FileSaved || start == Start::FileDropped || start == Start::FileChanged)
        write(QStringLiteral("doc/doc.md"), BehindTheBack);
    const QString text = editor()->toPlainText();
    // Not const: one case below has to expect a different saved flag.
    QStringList state = recordState();
    const QString shownTitle = title();

    Modals modals(steps, dir->path());
    const bool byDrop = command == QLatin1String("drop");
    // Separates the two outcomes for a changed document: allowed, the typed text replaces the
    // other program's bytes; refused, those bytes stay and the command stops.
    const bool keptOther = steps.contains(QStringLiteral("changed:no"));
    if (byDrop)
        dropOn(Pane::Editor, {QUrl::fromLocalFile(path(QStringLiteral("other.md")))});
    else
        run(command);
    QCOMPARE(modals.seen(), steps);

    if (opens) {
        const QString other = path(QStringLiteral("other.md"));
        QCOMPARE(editor()->toPlainText(), OtherText);
        QCOMPARE(record()->markdownContent(), OtherText);
        QCOMPARE(record()->markdownPath(), other);
        // Opened or dropped, the file's text counts as saved.
        QVERIFY(record()->isSaved());
        QCOMPARE(title(), other + QStringLiteral(" - Nodrel"));
        QVERIFY2(
            previewText().contains(QLatin1String("From elsewhere.")), qPrintable(previewText()));
    } else {
        QCOMPARE(editor()->toPlainText(), text);
        // A changed document that was written back counts as saved from then
        // on, and its title drops the mark.
        if (start == Start::FileChanged && !keptOther) {
            // The flag is the last entry of recordState(). The path, the text and the page must
            // still be the same.
            state.last() = QStringLiteral("saved");
            QCOMPARE(title(), doc + QStringLiteral(" - Nodrel"));
        } else {
            QCOMPARE(title(), shownTitle);
        }
        QCOMPARE(recordState(), state);
    }

    switch (start) {
    case Start::FileSaved:
    case Start::FileDropped:
        // An unchanged document has nothing to write back, so the bytes of the other program must
        // still be there.
        QCOMPARE(TestSupport::readBytes(doc), BehindTheBack);
        break;
    case Start::FileChanged:
        QCOMPARE(TestSupport::readBytes(doc), keptOther ? BehindTheBack : TypedText.toUtf8());
        break;
    case Start::FileChangedFolderGone:
        // A failed write must not bring the removed folder back either.
        QVERIFY(!QFileInfo::exists(QFileInfo(doc).absolutePath()));
        break;
    default:
        break;
    }
    if (!savedFirst.isEmpty())
        QCOMPARE(TestSupport::readBytes(path(savedFirst)), TypedText.toUtf8());
    // Opening a document must not rewrite it, whatever happened to the one before.
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("other.md"))), OtherText.toUtf8());
}

void TestFileCommands::drops_data()
{
    QTest::addColumn<Pane>("pane");
    // Names inside the test folder, or whole URLs.
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("opens");

    const QStringList three {"first.md", "second.md", "third.markdown"};
    // A web address is no local file. The program is expected to ignore it without a notice,
    // unlike a local path that cannot be opened.
    const QStringList link {"http://example.com/readme.md"};

    QTest::newRow("three files on the editor: the first opens")
        << Pane::Editor << three << QStringList() << "first.md";
    QTest::newRow("three files on the preview: the first opens")
        << Pane::Preview << three << QStringList() << "first.md";
    QTest::newRow("any extension opens")
        << Pane::Preview << QStringList {"notes.txt"} << QStringList() << "notes.txt";
    // Dropping the file that is already open just opens it again, without a question, because the
    // document is unchanged.
    QTest::newRow("the open document itself")
        << Pane::Editor << QStringList {"doc/doc.md"} << QStringList() << "doc/doc.md";
    QTest::newRow("web link on the editor: ignored") << Pane::Editor << link << QStringList() << "";
    QTest::newRow("web link on the preview: ignored")
        << Pane::Preview << link << QStringList() << "";
    QTest::newRow("a folder: the notice")
        << Pane::Editor << QStringList {"folder"} << QStringList {"notice:ok"} << "";
    QTest::newRow("a missing file: the notice, nothing created")
        << Pane::Preview << QStringList {"missing.md"} << QStringList {"notice:ok"} << "";
}

void TestFileCommands::drops()
{
    QFETCH(Pane, pane);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, steps);
    QFETCH(QString, opens);

    write(QStringLiteral("first.md"), "# First\n");
    write(QStringLiteral("second.md"), "# Second\n");
    write(QStringLiteral("third.markdown"), "# Third\n");
    write(QStringLiteral("notes.txt"), "Plain notes\n");
    QVERIFY(QDir().mkpath(path(QStringLiteral("folder"))));
    prepare(Start::FileSaved);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QStringList files = disk();
    const QStringList state = recordState();
    const QString shownTitle = title();

    QList<QUrl> urls;
    // An entry with "://" is taken as a whole URL; the others are names in the test folder and
    // become file URLs.
    for (const QString &name : dropped)
        urls << (name.contains(QLatin1String("://")) ? QUrl(name)
                                                     : QUrl::fromLocalFile(path(name)));
    {
        Modals modals(steps, dir->path());
        dropOn(pane, urls);
        QCOMPARE(modals.seen(), steps);
    }
    // Holds for each row: a drop reads files and writes none, whether or not something opened.
    QCOMPARE(disk(), files);

    // Nothing was opened, so the document from prepare() must still be there in full.
    if (opens.isEmpty()) {
        QCOMPARE(recordState(), state);
        QCOMPARE(editor()->toPlainText(), DocText);
        QCOMPARE(title(), shownTitle);
        return;
    }
    // The expected text is read from the file itself, so the rows need to name only the file.
    const QString content = QString::fromUtf8(TestSupport::readBytes(path(opens)));
    QCOMPARE(editor()->toPlainText(), content);
    QCOMPARE(record()->markdownPath(), path(opens));
    // An untouched dropped document is saved as it is: no mark, and Exit
    // neither asks nor writes.
    QVERIFY(record()->isSaved());
    QCOMPARE(title(), path(opens) + QStringLiteral(" - Nodrel"));
    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    Modals none({}, dir->path());
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);
    QCOMPARE(none.seen(), QStringList());
    QCOMPARE(exitAnswers(exits), QList<bool> {true});
    QCOMPARE(disk(), files);
}

void TestFileCommands::exitTable_data()
{
    QTest::addColumn<Start>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<bool>>("answers");
    // What the document's file holds afterwards: the typed text or the text
    // it had; a new document's file, when one is saved.
    QTest::addColumn<bool>("typedOnDisk");
    QTest::addColumn<QString>("savedNew");

    // `quit` and `stay` are the values exitSignals is expected to carry. Cancel, a cancelled
    // dialog and a failed save give one false; closing the question or pressing Escape emits
    // nothing, which is the empty list.
    const QList<bool> quit {true};
    const QList<bool> stay {false};

    QTest::newRow("changed file, Yes: saved, ends")
        << Start::FileChanged << QStringList {"question:yes"} << quit << true << "";
    QTest::newRow("changed file, No: ends unsaved")
        << Start::FileChanged << QStringList {"question:no"} << quit << false << "";
    QTest::newRow("changed file, Cancel: stays")
        << Start::FileChanged << QStringList {"question:cancel"} << stay << false << "";
    QTest::newRow("changed file, question closed: no answer")
        << Start::FileChanged << QStringList {"question:close"} << QList<bool>() << false << "";
    QTest::newRow("changed file, Escape: no answer")
        << Start::FileChanged << QStringList {"question:escape"} << QList<bool>() << false << "";
    // The notice follows the Yes, and the program stays open, so the text is not lost with the
    // window.
    QTest::newRow("changed file, Yes, save fails: stays")
        << Start::FileChangedFolderGone << QStringList {"question:yes", "notice:ok"} << stay
        << false << "";
    QTest::newRow("saved file: ends unasked")
        << Start::FileSaved << QStringList() << quit << false << "";
    QTest::newRow("new empty document: ends unasked")
        << Start::NewEmpty << QStringList() << quit << false << "";
    // `typedOnDisk` speaks of doc/doc.md, which a new document does not have; the file saved on
    // the way out is checked through `savedNew`.
    QTest::newRow("new text, Yes: saved through the dialog, ends")
        << Start::NewText << QStringList {"question:yes", "save:draft"} << quit << false
        << "draft.md";
    QTest::newRow("new text, Yes, dialog cancelled: stays")
        << Start::NewText << QStringList {"question:yes", "save:"} << stay << false << "";
    QTest::newRow("new text, Yes, save fails: stays")
        << Start::NewText << QStringList {"question:yes", "save:missing/draft.md", "notice:ok"}
        << stay << false << "";
    QTest::newRow("new text, No: ends unsaved")
        << Start::NewText << QStringList {"question:no"} << quit << false << "";
    QTest::newRow("new text, Cancel: stays")
        << Start::NewText << QStringList {"question:cancel"} << stay << false << "";
    QTest::newRow("new text, question closed: no answer")
        << Start::NewText << QStringList {"question:close"} << QList<bool>() << false << "";
}

// Runs Exit in a main loop and checks three results against each other: the dialogs seen, the
// signal emitted and the way the loop ended. Then it makes sure that only the expected file was
// written.
void TestFileCommands::exitTable()
{
    QFETCH(Start, start);
    QFETCH(QStringList, steps);
    QFETCH(QList<bool>, answers);
    QFETCH(bool, typedOnDisk);
    QFETCH(QString, savedNew);

    prepare(start);
    if (QTest::currentTestFailed())
        return;
    const QString text = editor()->toPlainText();
    const QString shownTitle = title();
    const QStringList files = disk();

    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    Modals modals(steps, dir->path());
    const int code = runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); });
    QCOMPARE(modals.seen(), steps);
    QCOMPARE(exitAnswers(exits), answers);
    // The loop may end with 0 only after a single true. For false and for no signal at all the
    // program must still be running, which gives 77.
    QCOMPARE(code, answers == QList<bool> {true} ? 0 : StillRunning);

    QCOMPARE(editor()->toPlainText(), text);
    // A save on the way out shows in the title like any other.
    if (typedOnDisk)
        QCOMPARE(title(), path(QStringLiteral("doc/doc.md")) + QStringLiteral(" - Nodrel"));
    else if (!savedNew.isEmpty())
        QCOMPARE(title(), path(savedNew) + QStringLiteral(" - Nodrel"));
    else
        QCOMPARE(title(), shownTitle);
    // Only these two starts still have the file on disk; in the others it was not created or its
    // folder was removed.
    if (start == Start::FileSaved || start == Start::FileChanged) {
        QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/doc.md"))),
            (typedOnDisk ? TypedText : DocText).toUtf8());
    }
    if (!savedNew.isEmpty()) {
        QCOMPARE(TestSupport::readBytes(path(savedNew)), TypedText.toUtf8());
        QCOMPARE(record()->markdownPath(), path(savedNew));
    }
    // These two files have been checked by content above. The rest of the disk must be the same,
    // so a file at "missing/draft.md" would be found here.
    const QStringList changed {QStringLiteral("doc/doc.md"), savedNew};
    QCOMPARE(without(disk(), changed), without(files, changed));
}

void TestFileCommands::everyWayOfClosingAsks_data()
{
    QTest::addColumn<Way>("way");

    QTest::newRow("title bar close button") << Way::CloseButton;
    QTest::newRow("menu Exit") << Way::MenuExit;
    QTest::newRow("Ctrl+Alt+X") << Way::Shortcut;
    QTest::newRow("close request of the window system") << Way::WindowSystem;
}

// Asks twice in the same window: first Cancel, which must keep everything, then No, which must end
// the program. The second round also shows that a cancelled close does not stop a later one.
void TestFileCommands::everyWayOfClosingAsks()
{
    QFETCH(Way, way);

    prepare(Start::FileChanged);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    // Used by both rounds and run inside the main loop, where the question's dialog can be
    // answered.
    auto close = [this, way]() {
        switch (way) {
        case Way::CloseButton:
            QTest::mouseClick(part<QToolButton>("app_dock_bar_name_close_button"), Qt::LeftButton);
            break;
        case Way::MenuExit:
            run(QStringLiteral("menu:Exit"));
            break;
        case Way::Shortcut:
            run(QStringLiteral("key:Ctrl+Alt+X"));
            break;
        case Way::WindowSystem:
            // The window refuses the close itself; the controller decides.
            QVERIFY(!window->windowHandle()->close());
            break;
        }
    };

    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    {
        Modals modals({QStringLiteral("question:cancel")}, dir->path());
        QCOMPARE(runInMainLoop(close), StillRunning);
        QCOMPARE(modals.seen(), QStringList {"question:cancel"});
    }
    // The spy keeps counting through both rounds, so the later check expects false followed by
    // true.
    QCOMPARE(exitAnswers(exits), QList<bool> {false});
    QVERIFY(window->isVisible());
    QCOMPARE(editor()->toPlainText(), TypedText);

    Modals modals({QStringLiteral("question:no")}, dir->path());
    QCOMPARE(runInMainLoop(close), 0);
    QCOMPARE(modals.seen(), QStringList {"question:no"});
    QCOMPARE(exitAnswers(exits), (QList<bool> {false, true}));
    // The answer was No, so the file still holds the text it was opened with.
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/doc.md"))), DocText.toUtf8());
}

// The whole way through the shown window: typing, Save through the menu
// opened with the mouse and the Save dialog, more typing, Ctrl+Alt+X
// answered Yes, and the program ends.
void TestFileCommands::typeSaveChangeExit()
{
    showWindow();
    // The click puts the focus into the editor as a user would do it.
    QTest::mouseClick(editor()->viewport(), Qt::LeftButton);
    // Holds characters outside ASCII, so the comparison with the file also covers the encoding of
    // a new document.
    const QString first = QStringLiteral("# Journal\n\nA naïve entry, 中文 too.");
    type(first);
    QCOMPARE(title(), Untitled);

    // The menu runs its own loop while it is open.
    auto *button = part<QToolButton>("app_dock_bar_name_setup_button");
    // The timer has to be running before the button is clicked, because the click does not return
    // while the menu is open.
    QTimer picker;
    QElapsedTimer waited;
    waited.start();
    connect(&picker, &QTimer::timeout, this, [&]() {
        AppSetupMenu *setup = menu();
        // Until the menu is up there is nothing to click. After five seconds the timer gives up,
        // and the checks that follow then fail.
        if (!setup->isVisible()) {
            if (waited.hasExpired(5000))
                picker.stop();
            return;
        }
        // Stopped before the click: Save opens a dialog with a loop of its own, in which the timer
        // would otherwise fire again.
        picker.stop();
        for (QAction *action : setup->actions()) {
            if (action->text() == QLatin1String("Save"))
                QTest::mouseClick(
                    setup, Qt::LeftButton, Qt::NoModifier, setup->actionGeometry(action).center());
        }
        // Closes a menu that is still open, for instance when no entry was called "Save", so that
        // its loop ends and the test can report the failure.
        if (setup->isVisible())
            setup->close();
    });
    picker.start(20);
    const QStringList saveSteps {QStringLiteral("save:journal")};
    {
        Modals modals(saveSteps, dir->path());
        QTest::mouseClick(button, Qt::LeftButton);
        QTRY_VERIFY(!menu()->isVisible());
        QCOMPARE(modals.seen(), saveSteps);
    }
    // "journal" was typed into the dialog, and Save completes the name with .md.
    const QString file = path(QStringLiteral("journal.md"));
    QCOMPARE(TestSupport::readBytes(file), first.toUtf8());
    QCOMPARE(title(), file + QStringLiteral(" - Nodrel"));

    // The new text has to follow the first entry, since the last check compares the file with both
    // joined in that order.
    editor()->moveCursor(QTextCursor::End);
    type(QStringLiteral("\n\nSecond entry."));
    QCOMPARE(title(), QStringLiteral("*") + file + QStringLiteral(" - Nodrel"));

    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    Modals modals({QStringLiteral("question:yes")}, dir->path());
    QCOMPARE(runInMainLoop([this]() { press(QStringLiteral("Ctrl+Alt+X")); }), 0);
    QCOMPARE(modals.seen(), QStringList {"question:yes"});
    QCOMPARE(exitAnswers(exits), QList<bool> {true});
    QCOMPARE(TestSupport::readBytes(file), (first + QStringLiteral("\n\nSecond entry.")).toUtf8());
    // One file in all: neither of the two saves left a temporary file next to it.
    QCOMPARE(QDir(dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList {"journal.md"});
}

void TestFileCommands::savesKeepTheFileFormat_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The line where "x" is typed at the start; -1 types "x" and erases it
    // again (the document counts as changed), -2 saves untouched.
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("saved");
    // The status band names an encoding that is not UTF-8.
    QTest::addColumn<bool>("note");

    // The byte E9 followed by a carriage return is no valid UTF-8, so the file is read as
    // Windows-1252 and the status band has to name that.
    const QByteArray latin("caf\xE9\r\nsecond\r\nthird");
    // The length is given because the text contains zero bytes, at which the constructor would
    // otherwise stop: two bytes of mark and four characters of two bytes make 10. The literal is
    // split so that the "a" is not read as a further hex digit of the escape before it.
    const QByteArray utf16("\xFF\xFE"
                           "a\0\r\0b\0\r\0",
        10);
    // Contains characters that a text editor easily turns into something else: a byte order mark,
    // a no-break space and a line separator. They have to come back from the editor unchanged.
    const QByteArray special = QStringLiteral("\uFEFFa\u00a0b\u2028c\n\n").toUtf8();
    // Two CRLF and one LF. Once the document has been changed, the save uses CRLF for the third
    // line end too; untouched, the file keeps its mixture.
    const QByteArray mixed("a\r\nb\r\nc\nd");

    QTest::newRow("Latin-1 with CRLF: one line changes")
        << latin << 1 << QByteArray("caf\xE9\r\nxsecond\r\nthird") << true;
    QTest::newRow("UTF-16 LE with lone CRs: one line changes") << utf16 << 1
                                                               << QByteArray("\xFF\xFE"
                                                                             "a\0\r\0x\0b\0\r\0",
                                                                      12)
                                                               << false;
    QTest::newRow("UTF-8 BOM, no-break space, line separator: changed and back")
        << special << -1 << special << false;
    QTest::newRow("Latin-1 changed and back") << latin << -1 << latin << true;
    QTest::newRow("mixed line ends, changed: the most frequent one everywhere")
        << mixed << 3 << QByteArray("a\r\nb\r\nc\r\nxd") << false;
    QTest::newRow("mixed line ends, untouched: not written") << mixed << -2 << mixed << false;
    // 2000 letters of two bytes each, used before and after the odd byte. So much valid UTF-8
    // outweighs a single FF, and the file must not be taken for Windows-1252.
    const QByteArray manyE = QString(2000, QChar(0xE9)).toUtf8();
    QTest::newRow("one byte not UTF-8 among many \u00e9: kept as it was")
        << QByteArray("first\n") + manyE + "\xFF" + manyE + "\n"
        << 0 << QByteArray("xfirst\n") + manyE + "\xFF" + manyE + "\n"
        << false;
    QTest::newRow("U+FDD0, U+FDD1 and U+2029 stay in their line")
        << QStringLiteral("a\uFDD0b\uFDD1c\u2029d\nsecond\n").toUtf8() << 1
        << QStringLiteral("a\uFDD0b\uFDD1c\u2029d\nxsecond\n").toUtf8() << false;
}

void TestFileCommands::savesKeepTheFileFormat()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QByteArray, saved);
    QFETCH(bool, note);

    write(QStringLiteral("doc.md"), bytes);
    showWindow();
    openDocument(QStringLiteral("doc.md"));
    auto *statusBar = part<QStatusBar>("app_window_name_status_bar");
    // Compared in both directions: the band has to name Windows-1252 for such a file and must not
    // name it for the others.
    QCOMPARE(statusBar->currentMessage().contains(QLatin1String("Windows-1252")), note);
    if (line >= 0) {
        // Lines count from 0, and a cursor made from a block stands at its start, so the "x"
        // becomes the first character of the line.
        QTextCursor cursor(editor()->document()->findBlockByNumber(line));
        editor()->setTextCursor(cursor);
        type(QStringLiteral("x"));
    } else if (line == -1) {
        // Typing and erasing leaves the same text but a document that counts as changed, so Save
        // really writes. The result shows whether loading and saving alone alter a byte.
        editor()->moveCursor(QTextCursor::End);
        type(QStringLiteral("x"));
        QTest::keyClick(editor(), Qt::Key_Backspace);
    }
    // Just the untouched case (-2) has no mark; for the others a missing mark would mean that the
    // save below has nothing to do.
    QCOMPARE(title().startsWith(QLatin1Char('*')), line != -2);
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))), saved);
    QCOMPARE(title(), path(QStringLiteral("doc.md")) + QStringLiteral(" - Nodrel"));
}

void TestFileCommands::bytesNotUtf8AreShownAndNoted()
{
    // Two valid two-byte letters and one lone E9, so the file is taken as UTF-8 with one byte that
    // does not fit.
    write(QStringLiteral("doc.md"), "caf\xC3\xA9 caf\xC3\xA9 caf\xE9\n");
    showWindow();
    openDocument(QStringLiteral("doc.md"));
    QCOMPARE(part<QStatusBar>("app_window_name_status_bar")->currentMessage(),
        QStringLiteral("1 bytes are not UTF-8: they show as \uFFFD and are saved unchanged"));
    // The odd byte is kept in the text as the lone surrogate DC00 + E9 = DCE9. That records its
    // value, so a save can write the same byte again, which the replacement character could not
    // do.
    QCOMPARE(editor()->toPlainText(),
        QStringLiteral("caf\u00e9 caf\u00e9 caf") + QChar(0xDCE9) + QLatin1Char('\n'));
    window->appProxy()->waitForPreview();
    // The preview has no use for the surrogate and shows the replacement character in its place.
    QTRY_VERIFY(browser()->page()->mainFrame()->toPlainText().contains(
        QStringLiteral("caf\u00e9 caf\u00e9 caf\uFFFD")));
}

void TestFileCommands::encodingChangesOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("saved");

    // In the file, E9 is the é and 80 the euro sign of Windows-1252. After Yes they become C3 A9
    // and E2 82 AC, with the typed arrow as E2 86 92 before them and the CRLF kept.
    QTest::newRow("Yes: the whole file as UTF-8") << "yes"
                                                  << QByteArray("\xE2\x86\x92"
                                                                "caf\xC3\xA9 \xE2\x82\xAC\r\n");
    QTest::newRow("No: nothing written") << "no" << QByteArray("caf\xE9 \x80\r\n");
}

// A typed character Windows-1252 has no byte for.
void TestFileCommands::encodingChangesOnlyWhenAsked()
{
    // The file can be kept in its encoding or the new character can be saved, not both, so the
    // program has to ask. No must leave the file alone and say why in the status band.
    QFETCH(QString, answer);
    QFETCH(QByteArray, saved);

    write(QStringLiteral("doc.md"), "caf\xE9 \x80\r\n");
    showWindow();
    openDocument(QStringLiteral("doc.md"));
    editor()->moveCursor(QTextCursor::Start);
    editor()->insertPlainText(QStringLiteral("\u2192"));
    runAnswering(QStringLiteral("key:Ctrl+S"), {QStringLiteral("encoding:") + answer});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))), saved);
    // The mark stays exactly when the answer was No, since then nothing was saved.
    QCOMPARE(title().startsWith(QLatin1Char('*')), answer == QLatin1String("no"));
    if (answer == QLatin1String("no")) {
        QCOMPARE(part<QStatusBar>("app_window_name_status_bar")->currentMessage(),
            QStringLiteral("Not saved: Windows-1252 cannot hold this text"));
        return;
    }
    // UTF-8 from now on: the next save asks nothing.
    editor()->moveCursor(QTextCursor::End);
    type(QStringLiteral("x"));
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    // The added "x" is one byte in UTF-8 as well, so the file is the one saved before plus that
    // byte.
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc.md"))), saved + "x");
}

void TestFileCommands::refusedFilesOpenNothing_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("named pipe") << "fifo"
                                << "Not a regular file";
    QTest::newRow("binary file named .md") << "binary"
                                           << "Not a text file";
}

// Dropped with nobody writing to the pipe: a read would wait forever.
void TestFileCommands::refusedFilesOpenNothing()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    // The explicit length of 21 keeps the zero bytes. The literal is split after the first byte
    // because "E" would be read as another digit of its hex escape.
    const QByteArray binary("\x7F"
                            "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\xFF",
        21);
    // The pipe cannot be made with write(), which creates ordinary files; opening it for writing
    // would itself wait for a reader.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("x.md"))).constData(), 0644), 0);
    else
        write(QStringLiteral("x.md"), binary);
    prepare(Start::FileSaved);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QStringList state = recordState();

    Modals modals({QStringLiteral("notice:ok")}, dir->path());
    dropOn(Pane::Editor, {QUrl::fromLocalFile(path(QStringLiteral("x.md")))});
    QCOMPARE(modals.seen(), QStringList {"notice:ok"});
    // The whole detail is compared here: the path on the first line, the reason on the second.
    QCOMPARE(modals.noticeDetails(),
        QStringList {path(QStringLiteral("x.md")) + QLatin1Char('\n') + reason});
    QCOMPARE(recordState(), state);
    QCOMPARE(editor()->toPlainText(), DocText);

    // Nothing is written to it, not even on the way out.
    QSignalSpy exits(window->appProxy(), &AppProxy::exitSignals);
    QCOMPARE(runInMainLoop([this]() { run(QStringLiteral("menu:Exit")); }), 0);
    struct stat info;
    // lstat() looks at the entry itself and does not open it, which matters for a pipe.
    QCOMPARE(::lstat(QFile::encodeName(path(QStringLiteral("x.md"))).constData(), &info), 0);
    // A save that replaced the pipe would have left a regular file. Its content cannot be
    // compared, since reading would wait, so its type is checked instead; the binary file is
    // compared byte by byte.
    if (kind == QLatin1String("fifo"))
        QVERIFY(S_ISFIFO(info.st_mode));
    else
        QCOMPARE(TestSupport::readBytes(path(QStringLiteral("x.md"))), binary);
}

void TestFileCommands::externalChangeReloadsAnUntouchedDocument()
{
    write(QStringLiteral("doc.md"), "line one\nline two\nline three\n");
    showWindow();
    openDocument(QStringLiteral("doc.md"));
    QTextCursor cursor = editor()->textCursor();
    // "line one\n" has 9 characters, so position 12 lies three characters into the second line.
    // The replacement changes the text behind it, and the cursor must still be at 12 afterwards.
    cursor.setPosition(12);
    editor()->setTextCursor(cursor);

    // Another program replaces the file the safe way: a new file renamed
    // over the old one, which ends a watch on the old file.
    write(QStringLiteral("next.md"), "line one\nline two, edited elsewhere\nline three\n");
    QCOMPARE(::rename(QFile::encodeName(path(QStringLiteral("next.md"))).constData(),
                 QFile::encodeName(path(QStringLiteral("doc.md"))).constData()),
        0);
    // The change is noticed by a watcher in the event loop, so the test retries instead of
    // comparing once.
    QTRY_COMPARE(editor()->toPlainText(),
        QStringLiteral("line one\nline two, edited elsewhere\nline three\n"));
    QCOMPARE(editor()->textCursor().position(), 12);
    QVERIFY(record()->isSaved());
    QCOMPARE(title(), path(QStringLiteral("doc.md")) + QStringLiteral(" - Nodrel"));
    QVERIFY2(previewText().contains(QLatin1String("edited elsewhere")), qPrintable(previewText()));

    // Still watched after the replacement: a write in place is seen too.
    write(QStringLiteral("doc.md"), "line one\nsecond change\n");
    // A file watch usually follows the file and not its name. This passes only if the watch was
    // set up again for the file that was renamed into place.
    QTRY_COMPARE(editor()->toPlainText(), QStringLiteral("line one\nsecond change\n"));
    QVERIFY(record()->isSaved());
}

// The counterpart with unsaved typing: the document may not be reloaded, since that would lose the
// text, and the file may not be overwritten without asking.
void TestFileCommands::externalChangeNeverSilentlyOverwritten()
{
    prepare(Start::FileChanged);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    const QString doc = path(QStringLiteral("doc/doc.md"));
    write(QStringLiteral("doc/doc.md"), BehindTheBack);
    auto *statusBar = part<QStatusBar>("app_window_name_status_bar");
    // The changed document stays; the band says what happened.
    QTRY_VERIFY(statusBar->currentMessage().contains(QLatin1String("Another program changed")));
    QCOMPARE(editor()->toPlainText(), TypedText);
    QVERIFY(!record()->isSaved());

    // After No both sides stay as they are: the other program's bytes on disk, the typed text with
    // its mark in the editor.
    runAnswering(QStringLiteral("key:Ctrl+S"), {QStringLiteral("changed:no")});
    QCOMPARE(TestSupport::readBytes(doc), BehindTheBack);
    QVERIFY(!record()->isSaved());
    QCOMPARE(title(), QStringLiteral("*") + doc + QStringLiteral(" - Nodrel"));

    // The same shortcut asks again, because the refusal settled nothing; this time the typed text
    // replaces the file.
    runAnswering(QStringLiteral("key:Ctrl+S"), {QStringLiteral("changed:yes")});
    QCOMPARE(TestSupport::readBytes(doc), TypedText.toUtf8());
    QVERIFY(record()->isSaved());
    // From then on our version is the known one: no more question.
    editor()->moveCursor(QTextCursor::End);
    // Needed so that there is something to save. The empty step list below then shows that the
    // question does not come back.
    type(QStringLiteral("!"));
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    QCOMPARE(TestSupport::readBytes(doc), (TypedText + QStringLiteral("!")).toUtf8());
}

// The watcher also sees the program's own writes. If it took one for a foreign change, the band
// would report it or the text typed since would be replaced; the checks below cover both.
void TestFileCommands::ownSavesDoNotReload()
{
    prepare(Start::FileChanged);
    showWindow();
    if (QTest::currentTestFailed())
        return;
    editor()->moveCursor(QTextCursor::End);
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    // Typed right after the save, so the document is changed again by the time the watcher reacts.
    type(QStringLiteral(" more"));
    // Long enough for the watcher to have looked at the file.
    QTest::qWait(500);
    auto *statusBar = part<QStatusBar>("app_window_name_status_bar");
    QVERIFY2(statusBar->currentMessage().isEmpty(), qPrintable(statusBar->currentMessage()));
    QCOMPARE(editor()->toPlainText(), TypedText + QStringLiteral(" more"));
    // The cursor must still stand behind the last typed character, where the typing left it.
    QCOMPARE(editor()->textCursor().position(), editor()->toPlainText().size());
    runAnswering(QStringLiteral("key:Ctrl+S"), {});
    QCOMPARE(TestSupport::readBytes(path(QStringLiteral("doc/doc.md"))),
        (TypedText + QStringLiteral(" more")).toUtf8());
}

QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
