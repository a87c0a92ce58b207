/*
 * Runs the program as a child process and looks at it from outside with X command line tools.
 * Settings such as the environment are collected first and take effect at the next start(). The
 * window functions are static and ask the display, not the process: they list every window of the
 * program's class, whichever object started it.
 */
#include "realprogram.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <csignal>

namespace {

// Each of the program's top-level windows: id, title and geometry.
QList<QRegularExpressionMatch> listedWindows()
{
    // Reads the window tree that xwininfo prints. A line such as 0x1c00007 "Notes": ("nodrel"
    // "Nodrel") 800x600+10+20 gives the id as part 1, the title as part 2 and the geometry as part
    // 3; an offset may be negative, as in +-5. If the tool fails to finish in time the list is
    // empty, just as with no windows.
    QProcess xwininfo;
    xwininfo.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    QList<QRegularExpressionMatch> windows;
    if (!xwininfo.waitForFinished(5000))
        return windows;
    const QRegularExpression window(
        QStringLiteral("^\\s*(0x[0-9a-f]+) \"(.*)\": \\(\"nodrel\" "
                       "\"Nodrel\"\\)\\s+(\\d+x\\d+\\+-?\\d+\\+-?\\d+)"),
        QRegularExpression::MultilineOption);
    auto it = window.globalMatch(QString::fromLocal8Bit(xwininfo.readAllStandardOutput()));
    while (it.hasNext())
        windows << it.next();
    return windows;
}

// Title to the part of the listing at `index`; the first window of a title
// counts.
QMap<QString, QString> byTitle(int index)
{
    QMap<QString, QString> windows;
    for (const QRegularExpressionMatch &match : listedWindows()) {
        // insert() would replace the earlier entry, so a title already present is skipped.
        if (!windows.contains(match.captured(2)))
            windows.insert(match.captured(2), match.captured(index));
    }
    return windows;
}

} // namespace

RealProgram::RealProgram(const QString &program)
    : m_program(program)
    , m_environment(QProcessEnvironment::systemEnvironment())
{ }

QString RealProgram::builtProgram()
{
    // The macro has to be a string literal, as it is joined with the name when compiled.
    return QStringLiteral(NODREL_BUILD_DIR "/nodrel");
}

RealProgram::~RealProgram()
{
    // Killed rather than asked to end, since a program that hangs may not react to SIGTERM. The
    // wait lets it finish before the QProcess is destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

QString RealProgram::cannotRun(const QStringList &tools)
{
    // The window tools speak to an X server, so another Qt platform would leave them nothing to
    // find.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("xcb"))
        return QStringLiteral("needs an X display (scripts/run-tests.sh starts one)");
    for (const QString &tool : tools) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return QStringLiteral("needs %1 to drive the program").arg(tool);
    }
    return QString();
}

void RealProgram::setEnvironment(const QString &name, const QString &value)
{
    if (value.isNull())
        m_environment.remove(name);
    else
        m_environment.insert(name, value);
}

void RealProgram::withoutDisplay()
{
    // The platform goes too, or the choice made for the test would be passed on to the program.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        m_environment.remove(QLatin1String(name));
}

void RealProgram::setWorkingDirectory(const QString &folder)
{
    m_process.setWorkingDirectory(folder);
}

void RealProgram::forwardErrors()
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

bool RealProgram::start(const QStringList &arguments)
{
    // Handed over here, so a variable set after this call reaches only a later start.
    m_process.setProcessEnvironment(m_environment);
    m_process.start(m_program, arguments);
    return m_process.waitForStarted();
}

// False when it could not start as well as when time ran out; in the second case it is still
// running.
bool RealProgram::run(const QStringList &arguments, int timeoutMs)
{
    return start(arguments) && m_process.waitForFinished(timeoutMs);
}

bool RealProgram::waitForFinished(int timeoutMs)
{
    return m_process.waitForFinished(timeoutMs);
}

QString RealProgram::standardOutput()
{
    return QString::fromLocal8Bit(m_process.readAllStandardOutput());
}

QString RealProgram::standardError()
{
    return QString::fromLocal8Bit(m_process.readAllStandardError());
}

// After false the program is still running, and the destructor kills it.
bool RealProgram::stop()
{
    m_process.terminate();
    return m_process.waitForFinished(10000);
}

bool RealProgram::sendSignal(int number)
{
    return ::kill(pid_t(m_process.processId()), number) == 0;
}

QMap<QString, QString> RealProgram::windows()
{
    return byTitle(1);
}

QMap<QString, QString> RealProgram::windowGeometries()
{
    return byTitle(3);
}

// The exit code is not looked at: an unknown window gives whatever xprop wrote to its standard
// output.
QString RealProgram::xprop(const QString &id, const QStringList &properties)
{
    QProcess process;
    process.start(QStringLiteral("xprop"), QStringList {QStringLiteral("-id"), id} + properties);
    return process.waitForFinished(5000) ? QString::fromLocal8Bit(process.readAllStandardOutput())
                                         : QString();
}

// A command that succeeds without printing also gives an empty string, so the result alone does
// not prove a failure.
QString RealProgram::xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0
        ? QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed()
        : QString();
}
