/*
 * Converts an HTML page in a child process that reads it from standard input. start() launches
 * pandoc and the time limit; a normal end, a failed start and a timeout all lead to end(), which
 * emits finishedSignal. The running flag lets the first of these count and drops what the process
 * reports after it. One QProcess serves the object, so a new start() has to wait for
 * finishedSignal. The chosen program and the time limit are static and so shared by all
 * converters.
 */
#include "ui/export/pandocconverter.h"

#include <QStandardPaths>
#include <QTimer>

namespace {

QString &chosenProgram()
{
    static QString path;
    return path;
}

// A book of a thousand pages takes pandoc well under a minute here.
std::chrono::milliseconds &timeLimit()
{
    static std::chrono::milliseconds limit {120000};
    return limit;
}

// What pandoc said last: its error, without the lines that came before.
QString lastLines(const QByteArray &errors)
{
    // Nine lines of output are cut to mid(3), the last six. Empty output splits into one empty
    // string and joins back to an empty one, which ended() tests for.
    QStringList lines = QString::fromLocal8Bit(errors).trimmed().split(QLatin1Char('\n'));
    if (lines.size() > 6)
        lines = lines.mid(lines.size() - 6);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

PandocConverter::PandocConverter(QObject *parent)
    : QObject(parent)
    , process(new QProcess(this))
    , limit(new QTimer(this))
{
    limit->setSingleShot(true);
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
        &PandocConverter::ended);
    connect(process, &QProcess::errorOccurred, this, &PandocConverter::failedToStart);
    connect(limit, &QTimer::timeout, this, &PandocConverter::timedOut);
}

// A pandoc still at work when the editor closes is stopped with it.
PandocConverter::~PandocConverter()
{
    // Disconnected first, because waitForFinished() would otherwise deliver the killed process's
    // end to an object that is being destroyed.
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000);
    }
}

void PandocConverter::start(const QString &page, const QString &format,
    const QString &resourceFolder, const QString &output)
{
    const QString pandoc = program();
    if (pandoc.isEmpty()) {
        // Queued: the caller hears of the end after it has started.
        QTimer::singleShot(0, this, [this] {
            end(false,
                QObject::tr("pandoc is not installed. Install it with: sudo apt install pandoc"));
        });
        return;
    }
    QStringList arguments {QStringLiteral("--from=html"), QStringLiteral("--to=") + format,
        QStringLiteral("--standalone"), QStringLiteral("--output=") + output};
    if (!resourceFolder.isEmpty())
        arguments << QStringLiteral("--resource-path=") + resourceFolder;
    // ended() and failedToStart() ignore what they hear while this is false, so it is set before
    // the process can report.
    running = true;
    process->start(pandoc, arguments);
    process->write(page.toUtf8());
    // pandoc reads its input to the end; with the channel left open it would wait for more until
    // the time limit stopped it.
    process->closeWriteChannel();
    limit->start(timeLimit());
}

QString PandocConverter::program()
{
    if (!chosenProgram().isEmpty())
        return chosenProgram();
    return QStandardPaths::findExecutable(QStringLiteral("pandoc"));
}

void PandocConverter::setProgram(const QString &path)
{
    chosenProgram() = path;
}

void PandocConverter::setTimeLimit(std::chrono::milliseconds limit)
{
    timeLimit() = limit;
}

void PandocConverter::ended(int exitCode, QProcess::ExitStatus status)
{
    if (!running)
        return;
    if (status == QProcess::NormalExit && exitCode == 0) {
        end(true, QString());
        return;
    }
    const QString said = lastLines(process->readAllStandardError());
    end(false,
        said.isEmpty() ? QObject::tr("pandoc failed.")
                       : QObject::tr("pandoc failed: %1").arg(said));
}

void PandocConverter::failedToStart(QProcess::ProcessError error)
{
    // A crash raises errorOccurred too, but finished() follows it, and ended() gives the reason
    // then.
    if (!running || error != QProcess::FailedToStart)
        return;
    end(false, QObject::tr("pandoc could not be started: %1").arg(process->errorString()));
}

// The end of the killed process that follows is no news.
void PandocConverter::timedOut()
{
    running = false;
    process->kill();
    process->waitForFinished(1000);
    // The default of 120000 ms reads as 120 seconds; a fraction of a second is cut off.
    end(false,
        QObject::tr("pandoc took longer than %n seconds and was stopped.", nullptr,
            int(std::chrono::duration_cast<std::chrono::seconds>(timeLimit()).count())));
}

void PandocConverter::end(bool ok, const QString &reason)
{
    running = false;
    limit->stop();
    emit finishedSignal(ok, reason);
}
