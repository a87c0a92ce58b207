#ifndef PRINTHELPER_H
#define PRINTHELPER_H

#include <QObject>
#include <QProcess>
#include <QString>

class PrintRequest;

// The print helper as the editor sees it: a program of its own that lays
// out and prints, or writes as an ODF file, one request, while the window
// goes on answering.
class PrintHelper : public QObject
{
    Q_OBJECT

public:
    explicit PrintHelper(QObject *parent = nullptr);
    ~PrintHelper() override;

    // Starts the helper on `request`; its end comes as finishedSignal.
    void start(const PrintRequest &request);

    // The helper of the editor running.
    static QString program();
    // The helper of an editor in `editorFolder`: beside it in a build tree,
    // else where the installed layout puts it.
    static QString programFor(const QString &editorFolder);
    // For programs that are not the editor and live elsewhere: the tests.
    static void setProgram(const QString &path);

signals:
    void finishedSignal(bool ok);

private:
    void ended(int exitCode, QProcess::ExitStatus status);
    void failedToStart(QProcess::ProcessError error);

    QProcess *process;
};

#endif // PRINTHELPER_H
