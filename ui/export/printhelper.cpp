/*
 * Runs the print helper as a child process and reduces its end to a yes or no. start() hands over
 * the encoded request on standard input, not as arguments, and the answer is the exit code, which
 * ended() turns into finishedSignal. There is no time limit here, and one QProcess serves the
 * object, so a new start() has to wait for finishedSignal.
 */
#include "ui/export/printhelper.h"

#include "ui/export/printrequest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(exportLog, "nodrel.export", QtWarningMsg)

const QString HelperName = QStringLiteral("nodrel-print");

QString &chosenProgram()
{
    static QString path;
    return path;
}

} // namespace

PrintHelper::PrintHelper(QObject *parent)
    : QObject(parent)
    , process(new QProcess(this))
{
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
        &PrintHelper::ended);
    connect(process, &QProcess::errorOccurred, this, &PrintHelper::failedToStart);
}

// A helper still at work when the editor closes is stopped with it.
PrintHelper::~PrintHelper()
{
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(1000);
    }
}

void PrintHelper::start(const PrintRequest &request)
{
    process->start(program(), QStringList());
    process->write(request.encode());
    // The helper reads to the end of its input before it decodes the request, so it would go on
    // waiting with the channel open.
    process->closeWriteChannel();
}

QString PrintHelper::program()
{
    if (!chosenProgram().isEmpty())
        return chosenProgram();
    return programFor(QCoreApplication::applicationDirPath());
}

QString PrintHelper::programFor(const QString &editorFolder)
{
    const QString beside = editorFolder + QLatin1Char('/') + HelperName;
    if (QFileInfo(beside).isExecutable())
        return beside;
    // From /usr/bin this gives /usr/lib/nodrel/nodrel-print. The path is not checked here; if
    // nothing is there, failedToStart() reports it.
    return QDir::cleanPath(editorFolder + QStringLiteral("/../lib/nodrel/") + HelperName);
}

void PrintHelper::setProgram(const QString &path)
{
    chosenProgram() = path;
}

void PrintHelper::ended(int exitCode, QProcess::ExitStatus status)
{
    const bool ok = status == QProcess::NormalExit && exitCode == 0;
    if (!ok) {
        qCWarning(exportLog).noquote() << program() << "ended with" << exitCode
                                       << QString::fromLocal8Bit(process->readAllStandardError());
    }
    emit finishedSignal(ok);
}

void PrintHelper::failedToStart(QProcess::ProcessError error)
{
    // No finished() comes after FailedToStart. A crash raises both signals, so answering it here
    // would report the end twice.
    if (error != QProcess::FailedToStart)
        return;
    qCWarning(exportLog).noquote() << program() << process->errorString();
    emit finishedSignal(false);
}
