#ifndef PANDOCCONVERTER_H
#define PANDOCCONVERTER_H

#include <QObject>
#include <QProcess>
#include <QString>
#include <chrono>

class QTimer;

// Runs pandoc, when it is installed, on an exported HTML page: the output
// matches the preview because pandoc reads the page, not the Markdown. It
// runs as a child process with a time limit, so a pandoc that hangs is
// stopped and the window never waits for it.
class PandocConverter : public QObject
{
    Q_OBJECT

public:
    explicit PandocConverter(QObject *parent = nullptr);
    ~PandocConverter() override;

    // Converts `page` into pandoc's output `format` ("docx", "epub", "latex",
    // "rst") in the file `output`. Pictures are looked for in
    // `resourceFolder`. The end comes as finishedSignal.
    void start(const QString &page, const QString &format, const QString &resourceFolder,
        const QString &output);

    // pandoc on the PATH; empty when it is not installed.
    static QString program();
    static bool isInstalled() { return !program().isEmpty(); }
    // For the tests: a stand-in program and a shorter limit.
    static void setProgram(const QString &path);
    static void setTimeLimit(std::chrono::milliseconds limit);

signals:
    // `reason` says why pandoc made nothing; empty when it did.
    void finishedSignal(bool ok, const QString &reason);

private:
    void ended(int exitCode, QProcess::ExitStatus status);
    void failedToStart(QProcess::ProcessError error);
    void timedOut();
    void end(bool ok, const QString &reason);

    QProcess *process;
    QTimer *limit;
    bool running = false;
};

#endif // PANDOCCONVERTER_H
