#include "testsupport.h"

#include "ui/export/printhelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>

namespace {

// What the code under test keeps in its settings (the file dialogs' last
// folder) goes to a folder of this run, never into the user's configuration,
// also when a test program runs on its own.
void isolateSettings()
{
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}
Q_CONSTRUCTOR_FUNCTION(isolateSettings)

// Exports and prints go through the print helper of this build; the test
// programs live in a folder of their own, not beside it.
void useBuiltPrintHelper()
{
    PrintHelper::setProgram(QStringLiteral(NODREL_BUILD_DIR "/nodrel-print"));
}
Q_CONSTRUCTOR_FUNCTION(useBuiltPrintHelper)

} // namespace

namespace TestSupport {

void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c == QLatin1Char('\n'))
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

qint64 deadPid()
{
    for (qint64 pid = 4000000; pid > 1000; --pid) {
        if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            return pid;
    }
    return -1;
}

} // namespace TestSupport
