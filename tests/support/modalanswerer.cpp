/*
 * Closes modal dialogs from timers, which keep firing inside the event loop of the exec() that
 * blocks the test. An object works through its steps: poll() finds the active modal, kindOf()
 * names it, and if the name fits the first step that step is used up and answer() carries it out
 * in a later call. The static functions skip the steps and run one action on the next modal. In
 * both ways a dialog that cannot be answered is rejected, so the blocked exec() returns.
 */
#include "modalanswerer.h"

#include "ui/dialogs/aboutdialog.h"
#include "ui/dialogs/messagebox.h"
#include "ui/dialogs/tabledialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>

// The living objects in the order they were made. Each one's timer keeps ticking, but just the
// last in the list polls.
QList<ModalAnswerer *> ModalAnswerer::s_alive;

ModalAnswerer::ModalAnswerer(const QStringList &steps, const QString &folder)
    : m_steps(steps)
    , m_folder(folder)
{
    s_alive.append(this);
    // The connection has no context object of its own; it ends with `m_timer`, which is a member,
    // so the captured `this` stays valid.
    QObject::connect(&m_timer, &QTimer::timeout, [this]() {
        if (s_alive.last() == this)
            poll();
    });
    m_timer.start(20);
}

ModalAnswerer::~ModalAnswerer()
{
    // Removed by value, not from the end, so objects may go in another order than they came.
    s_alive.removeOne(this);
}

// Returns at once; the caller opens its dialog afterwards. The timer belongs to the application,
// not to a ModalAnswerer, and deletes itself once it has acted or run out of time, so whatever
// `act` captures must live until then.
void ModalAnswerer::onNext(std::function<void(QWidget *)> act, int timeoutMs)
{
    auto *timer = new QTimer(qApp);
    const QDeadlineTimer deadline(timeoutMs);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, deadline, act]() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            // Stopped before `act` runs: `act` may open another dialog with its own event loop,
            // where a running timer would fire again and act on that one too.
            timer->stop();
            timer->deleteLater();
            act(modal);
            return;
        }
        if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            // The cast gives null when there is no modal or it is no dialog, and then running out
            // of time just ends the waiting.
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        }
    });
    timer->start();
}

void ModalAnswerer::escapeNext()
{
    onNext([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
}

// `asked` is written when the box appears, not during this call, so the string must still exist
// then.
void ModalAnswerer::clickNext(const QString &button, QString *asked)
{
    onNext([button, asked](QWidget *modal) {
        auto *label = modal->findChild<QLabel *>(QStringLiteral("dialog_message_text_label"));
        if (label && asked)
            *asked = label->text();
        // "yes" becomes dialog_message_yes_button; the title's close button has a name outside
        // that pattern.
        const QString name = button == QLatin1String("close")
            ? QStringLiteral("dialog_message_title_close_button")
            : QStringLiteral("dialog_message_%1_button").arg(button);
        if (auto *target = modal->findChild<QAbstractButton *>(name))
            target->click();
        else
            reject(modal);
    });
}

void ModalAnswerer::chooseNext(const QString &path)
{
    onNext([path](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal))
            chooseFile(dialog, path);
        else
            reject(modal);
    });
}

// Needs Qt's own file dialog rather than the platform's, because the name field is looked up as a
// child widget. The Return key takes the path a user's would, including the check for an existing
// file.
void ModalAnswerer::typeFileName(QFileDialog *dialog, const QString &text)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

void ModalAnswerer::chooseFile(QFileDialog *dialog, const QString &path)
{
    // For /tmp/a/b.md the dialog goes to /tmp/a and gets "b.md" typed; if /tmp/a does not exist,
    // the full path is typed instead.
    const QFileInfo target(path);
    // Typed as a bare name in its own folder wherever that folder exists:
    // the dialog may replace a typed path by the name of the file it
    // selects, which it would then take in its start folder.
    if (target.absoluteDir().exists()) {
        dialog->setDirectory(target.absolutePath());
        typeFileName(dialog, target.fileName());
    } else {
        typeFileName(dialog, target.absoluteFilePath());
    }
}

// Gives the kind that steps are written with, or a description of what was found when a dialog is
// not quite as expected. The description matches no ordinary step, so poll() rejects the dialog
// and seen() tells what was different. This makes every answered file dialog a check of its title,
// filters and mode as well.
QString ModalAnswerer::kindOf(QWidget *modal, bool metBefore)
{
    if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        const QString markdown = QStringLiteral("Markdown file(*.md *.markdown)");
        // An entry counts only when title, filter and mode all agree, so a changed wording in the
        // program has to be changed here too.
        const struct
        {
            const char *kind;
            QString title;
            QString filter;
            QFileDialog::AcceptMode mode;
        } known[] = {
            {"open", QStringLiteral("Open"),
                QStringLiteral("Markdown files (*.md *.markdown *.mdown *.mkd);;Text files "
                               "(*.txt);;All files (*)"),
                QFileDialog::AcceptOpen},
            {"save", QStringLiteral("Save as markdown file"), markdown, QFileDialog::AcceptSave},
            {"saveas", QStringLiteral("Save as"), QStringLiteral("All file(*.*)"),
                QFileDialog::AcceptSave},
            {"savehtml", QStringLiteral("Save as html file"),
                QStringLiteral("Html file(*.htm *.html)"), QFileDialog::AcceptSave},
            {"exportpdf", QStringLiteral("Export to pdf file"), QStringLiteral("Pdf file(*.pdf)"),
                QFileDialog::AcceptSave},
            {"exportodt", QStringLiteral("Export to ODT file"), QStringLiteral("ODT file(*.odt)"),
                QFileDialog::AcceptSave},
            {"exportdocx", QStringLiteral("Export to DOCX file"),
                QStringLiteral("DOCX file(*.docx)"), QFileDialog::AcceptSave},
            {"picture", QStringLiteral("Insert picture"),
                QStringLiteral("Pictures(*.png *.jpg *.jpeg *.gif *.svg *.webp)"),
                QFileDialog::AcceptOpen},
        };
        // The dialog holds its filters as a list; joined with ";;" they compare with the single
        // string of the table.
        const QString filters = dialog->nameFilters().join(QStringLiteral(";;"));
        // Every dialog starts in a folder that is there, with no path typed
        // into its name field (a dialog met again was moved by its earlier
        // answer).
        const auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const bool startFolder = metBefore
            || (dialog->directory().exists() && edit && !edit->text().contains(QLatin1Char('/'))
                && !edit->text().contains(QLatin1Char('\\')));
        for (const auto &entry : known) {
            if (dialog->windowTitle() == entry.title && filters == entry.filter
                && dialog->acceptMode() == entry.mode && startFolder)
                return QLatin1String(entry.kind);
        }
        return QStringLiteral("file dialog '%1' '%2' in %3")
            .arg(dialog->windowTitle(), filters, dialog->directory().absolutePath());
    }
    if (qobject_cast<MessageBox *>(modal)) {
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents. A button that does not exist counts as not shown.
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
        // The widest single line decides: lines of 120 and 340 pixels in a label 300 wide make
        // 340, and the box is reported as cut off. This comes before the wording is looked at, so
        // a known question that does not fit is no longer answered.
        int widest = 0;
        for (const QString &line : label ? label->text().split(QLatin1Char('\n')) : QStringList())
            widest = qMax(widest, label->fontMetrics().horizontalAdvance(line));
        if (label && widest > label->contentsRect().width())
            return QStringLiteral("cut off '%1'").arg(label->text());
        if (text("dialog_message_title_label") == QLatin1String("Note")
            && text("dialog_message_text_label").startsWith(QLatin1String("Save the changes to "))
            && shown("dialog_message_yes_button") && shown("dialog_message_no_button")
            && shown("dialog_message_cancel_button") && !shown("dialog_message_check_box"))
            return QStringLiteral("question");
        const QString message = text("dialog_message_text_label");
        // The three questions below offer exactly Yes and No; with a Cancel button the same text
        // falls through to "other question".
        const bool yesNo = shown("dialog_message_yes_button") && shown("dialog_message_no_button")
            && !shown("dialog_message_cancel_button");
        if (yesNo && message == QLatin1String("Overwrite another program's changes?"))
            return QStringLiteral("changed");
        if (yesNo && message.startsWith(QLatin1String("Restore the unsaved text?\n")))
            return QStringLiteral("restore");
        if (yesNo && message == QLatin1String("The text needs UTF-8. Save as UTF-8?"))
            return QStringLiteral("encoding");
        return QStringLiteral("other question '%1'").arg(text("dialog_message_text_label"));
    }
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        if ((box->text().startsWith(QLatin1String("Cannot open "))
                || box->text().startsWith(QLatin1String("Cannot save ")))
            && box->windowTitle() == QLatin1String("Note") && box->icon() == QMessageBox::Critical
            && box->standardButtons() == QMessageBox::Ok)
            return QStringLiteral("notice");
        // Only part of the text is compared, since the rest names the file.
        if (box->text().contains(QLatin1String("already exists")))
            return QStringLiteral("overwrite");
        return QStringLiteral("message box '%1'").arg(box->text());
    }
    if (qobject_cast<AboutDialog *>(modal))
        return QStringLiteral("about");
    if (qobject_cast<TableDialog *>(modal))
        return QStringLiteral("table");
    // The class name serves as the kind of any other modal.
    return QLatin1String(modal->metaObject()->className());
}

// A dialog is rejected so that its exec() returns the rejected result; a modal of another type can
// only be closed.
void ModalAnswerer::reject(QWidget *modal)
{
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}

// Runs every 20 ms and handles a dialog once: later ticks find it in `m_current` and merely watch
// how long it stays. The members are updated before the answer is given, because the answer can
// lead to further polls before it returns.
void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (modal == m_current) {
        // A file dialog that refused the name it was given stays open.
        if (m_since.hasExpired(5000)) {
            m_seen << kindOf(modal, true) + QStringLiteral(":stuck");
            // Forgotten before it is rejected, so that the next tick does not report it as stuck
            // again.
            m_current = nullptr;
            reject(modal);
        }
        return;
    }
    // The list holds guarded pointers, which become null when their dialog is deleted. A new
    // dialog at the same address is therefore not taken for an old one.
    const bool metBefore = m_met.contains(modal);
    // A dialog under a box that was just answered is active again for the
    // moment until it closes too (the "replace?" box answered Yes): only
    // one that stays open is a new question.
    if (metBefore) {
        // The first tick that sees the dialog again starts the clock, and ticks in the next 300 ms
        // leave it alone. If it closes in that time it costs no step; if not, it is handled below
        // like a new dialog.
        if (m_returning != modal) {
            m_returning = modal;
            m_returningSince.start();
            return;
        }
        if (!m_returningSince.hasExpired(300))
            return;
    }
    m_returning = nullptr;
    m_met << modal;
    m_current = modal;
    m_since.start();

    const QString kind = kindOf(modal, metBefore);
    // The kind is what stands before the first colon: "save:notes.md" gives "save".
    if (m_steps.isEmpty() || m_steps.first().section(QLatin1Char(':'), 0, 0) != kind) {
        // The step is not used up here, so the next dialog is compared with the same one.
        m_seen << kind + QStringLiteral(":unexpected");
        reject(modal);
        return;
    }
    // Taken before the answer is given, so a dialog opened by that answer meets the following
    // step.
    const QString step = m_steps.takeFirst();
    m_seen << step;
    // The kind "notice" is only given to a QMessageBox, so the casts cannot be null here.
    if (kind == QLatin1String("notice"))
        m_details << qobject_cast<QMessageBox *>(modal)->informativeText() + QLatin1Char('\n')
                + qobject_cast<QMessageBox *>(modal)->text();
    // Read now, as the label may be gone once the box is answered.
    if (auto *label = modal->findChild<QLabel *>(QStringLiteral("dialog_message_text_label")))
        m_questions << label->text();
    // Answered from a fresh call: the answer may open the next dialog
    // (the "replace?" box inside the file dialog's accept), and this poll
    // has to be free to run in its loop.
    QPointer<QWidget> target(modal);
    // Everything after the first colon, so a file name may itself contain colons.
    const QString reply = step.section(QLatin1Char(':'), 1);
    // Two guards cover the delay: with `m_timer` as context the call is dropped if this object
    // goes first, and `target` is null if the dialog does.
    QTimer::singleShot(0, &m_timer, [this, target, reply]() {
        if (target)
            answer(target, reply);
    });
}

// Chooses by the dialog's type, not by the step's kind, which poll() has already compared. An
// answer that names no existing button ends in a rejection.
void ModalAnswerer::answer(QWidget *modal, const QString &reply)
{
    auto click = [modal](QAbstractButton *button) {
        if (button)
            button->click();
        else
            reject(modal);
    };
    if (qobject_cast<MessageBox *>(modal)) {
        if (reply == QLatin1String("escape"))
            QTest::keyClick(modal, Qt::Key_Escape);
        else if (reply == QLatin1String("close"))
            click(modal->findChild<QAbstractButton *>(
                QStringLiteral("dialog_message_title_close_button")));
        else
            click(modal->findChild<QAbstractButton *>(
                QStringLiteral("dialog_message_%1_button").arg(reply)));
    } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
        if (reply.isEmpty())
            dialog->reject();
        else
            chooseFile(
                dialog, QDir::isAbsolutePath(reply) ? reply : m_folder + QLatin1Char('/') + reply);
    } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // Any reply other than yes or no means Ok. button() gives null for a button the box lacks,
        // and click() then rejects the box.
        click(box->button(reply == QLatin1String("yes") ? QMessageBox::Yes
                : reply == QLatin1String("no")          ? QMessageBox::No
                                                        : QMessageBox::Ok));
    } else if (auto *table = qobject_cast<TableDialog *>(modal)) {
        if (reply.isEmpty()) {
            table->reject();
            return;
        }
        // "3x4" sets 3 rows and 4 columns. A part that is no number reads as 0, which the spin box
        // moves into its own range.
        modal->findChild<QSpinBox *>(QStringLiteral("dialog_table_rows"))
            ->setValue(reply.section(QLatin1Char('x'), 0, 0).toInt());
        modal->findChild<QSpinBox *>(QStringLiteral("dialog_table_columns"))
            ->setValue(reply.section(QLatin1Char('x'), 1, 1).toInt());
        table->accept();
    } else {
        // About has a single button, so the reply is not looked at. Any other modal lacks that
        // button and is rejected.
        click(modal->findChild<QAbstractButton *>(QStringLiteral("dialog_about_ok_button")));
    }
}
