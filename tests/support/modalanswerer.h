#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class QFileDialog;
class QWidget;

// Answers the modal dialogs of the program as a user would, so that no
// exec() waits for a person.
//
// An object answers the dialogs that a command opens, in order, one step per
// dialog: "<kind>:<answer>". Kinds: question (the save question), open,
// save, saveas, savehtml (the file dialogs of Open, Save, Save As and Save
// To Html), notice (the file error box), overwrite (the file dialog's
// "replace?" box), changed (overwrite another program's version?), restore
// (bring back kept text?), encoding (save as UTF-8?), about, picture (the
// picture command's file dialog) and table (the table's size). Answers: yes,
// no, cancel, close (the title's close button) and escape for the questions;
// a file name for the file dialogs, taken inside `folder` unless absolute,
// empty to cancel; yes or no for overwrite; ok for the notice and About;
// "<rows>x<columns>" for the table, empty to cancel. A
// dialog of another kind than the next step, one too many, or one that does
// not take its answer is rejected and shows up in seen(), so no dialog can
// hang a test and a test that compares seen() with its steps sees it. Only
// the latest ModalAnswerer alive answers; the ones before wait until it goes.
//
// The static functions answer just the next modal, whatever it is.
class ModalAnswerer
{
public:
    ModalAnswerer(const QStringList &steps, const QString &folder);
    ~ModalAnswerer();
    Q_DISABLE_COPY(ModalAnswerer)

    QStringList seen() const { return m_seen; }
    // The detail line of each file notice answered: which file, and why.
    QStringList noticeDetails() const { return m_details; }
    // The text of each question answered.
    QStringList questions() const { return m_questions; }

    // Runs `act` on the next application-modal widget that appears. A modal
    // that is still open after `timeoutMs` is rejected, so no exec() can
    // hang a test.
    static void onNext(std::function<void(QWidget *)> act, int timeoutMs = 5000);
    // Closes the next modal with the Escape key.
    static void escapeNext();
    // Clicks `button` ("yes", "no", "cancel", or "close" for the title's
    // close button) of the next question box; `asked`, when given, gets the
    // question's text.
    static void clickNext(const QString &button, QString *asked = nullptr);
    // Chooses the file `path` in the next file dialog.
    static void chooseNext(const QString &path);

    // Types `text` into the file dialog's name field as it stands and
    // presses Return.
    static void typeFileName(QFileDialog *dialog, const QString &text);
    // Chooses the file at the absolute `path` the way a user does: in its own
    // folder wherever that folder exists.
    static void chooseFile(QFileDialog *dialog, const QString &path);

private:
    static QString kindOf(QWidget *modal, bool metBefore);
    static void reject(QWidget *modal);
    void poll();
    void answer(QWidget *modal, const QString &reply);

    QStringList m_steps;
    const QString m_folder;
    QStringList m_seen;
    QStringList m_details;
    QStringList m_questions;
    QTimer m_timer;
    QPointer<QWidget> m_current;
    QList<QPointer<QWidget>> m_met;
    QElapsedTimer m_since;
    QPointer<QWidget> m_returning;
    QElapsedTimer m_returningSince;
    static QList<ModalAnswerer *> s_alive;
};

#endif // MODALANSWERER_H
