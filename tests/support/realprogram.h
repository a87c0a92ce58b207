#ifndef REALPROGRAM_H
#define REALPROGRAM_H

#include <QMap>
#include <QProcess>
#include <QStringList>

// The built program (or another build of it, such as an installed one),
// started as a process the way a shell starts it, and what the X server of
// the test display shows of it.
class RealProgram
{
public:
    explicit RealProgram(const QString &program = builtProgram());
    // Whatever still runs is ended, so a failed test leaves nothing behind.
    ~RealProgram();
    Q_DISABLE_COPY(RealProgram)

    static QString builtProgram();
    // Why the program cannot be driven here, empty when it can: it needs the
    // test display (scripts/run-tests.sh starts one) and each of `tools`.
    static QString cannotRun(const QStringList &tools = {});

    // Sets (or, with a null value, removes) a variable of the program's
    // environment, which starts as the test's own.
    void setEnvironment(const QString &name, const QString &value);
    // Runs it without any display.
    void withoutDisplay();
    void setWorkingDirectory(const QString &folder);
    // What it writes to its error output goes to the test's; by default it
    // is kept for standardError().
    void forwardErrors();

    bool start(const QStringList &arguments = {});
    // Starts it and waits until it ends by itself.
    bool run(const QStringList &arguments, int timeoutMs = 30000);
    QProcess &process() { return m_process; }
    qint64 processId() const { return m_process.processId(); }
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    bool waitForFinished(int timeoutMs);
    QString standardOutput();
    QString standardError();
    // Ends it with SIGTERM; false when it does not end in time.
    bool stop();
    bool sendSignal(int number);

    // The program's top-level windows as the X server lists them: title to
    // id, and title to geometry ("1920x1080+0+0").
    static QMap<QString, QString> windows();
    static QMap<QString, QString> windowGeometries();
    static QString xprop(const QString &id, const QStringList &properties);
    // Runs xdotool; its output when it succeeds, empty otherwise.
    static QString xdotool(const QStringList &arguments);

private:
    QString m_program;
    QProcess m_process;
    QProcessEnvironment m_environment;
};

#endif // REALPROGRAM_H
