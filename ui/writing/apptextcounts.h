#ifndef APPTEXTCOUNTS_H
#define APPTEXTCOUNTS_H

#include "ui/writing/textstatistics.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

class AppSplitter;
class AppStatusBar;
class QLabel;

// Words, characters and reading time of the document, and of the selection
// when there is one, at the right of the status band. Typing only restarts
// a timer; the counting runs once typing pauses, off the GUI thread.
class AppTextCounts : public QObject
{
    Q_OBJECT

public:
    AppTextCounts(AppSplitter *splitter, AppStatusBar *statusBar, QObject *parent = nullptr);
    ~AppTextCounts() override;

    QString text() const;
    // Counts now, for checks that cannot wait for the pause.
    void refresh();

    static constexpr int PauseMs = 400;

private:
    struct Result
    {
        TextStatistics::Counts document;
        TextStatistics::Counts selection;
        bool hasSelection = false;
    };

    void start();
    void show();

    AppSplitter *splitter;
    QLabel *label;
    QTimer pause;
    QFutureWatcher<Result> counter;
};

#endif // APPTEXTCOUNTS_H
