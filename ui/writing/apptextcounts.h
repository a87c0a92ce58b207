#ifndef APPTEXTCOUNTS_H
#define APPTEXTCOUNTS_H

#include "ui/writing/textstatistics.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>
#include <memory>

class QPlainTextEdit;
class SharedText;

// Words, characters and reading time of the document, and of the selection
// when there is one, told as one line of text (the status band shows it at
// its right). Typing only restarts a timer; the counting runs once typing
// pauses, off the GUI thread.
class AppTextCounts : public QObject
{
    Q_OBJECT

public:
    // `text` is the editor's whole text as it is now; the count takes its
    // own copy of it on its worker thread.
    AppTextCounts(
        QPlainTextEdit *editor, std::shared_ptr<const SharedText> text, QObject *parent = nullptr);
    ~AppTextCounts() override;

    QString text() const { return m_text; }
    // Counts now, for checks that cannot wait for the pause.
    void refresh();

    static constexpr int PauseMs = 400;

signals:
    // The counts as they are to be shown: "6 words · 21 characters · …".
    void countsSignal(const QString &text);

private:
    struct Result
    {
        TextStatistics::Counts document;
        TextStatistics::Counts selection;
        bool hasSelection = false;
    };

    void start();
    void show();

    QPlainTextEdit *editor;
    std::shared_ptr<const SharedText> source;
    QString m_text;
    QTimer pause;
    QFutureWatcher<Result> counter;
};

#endif // APPTEXTCOUNTS_H
