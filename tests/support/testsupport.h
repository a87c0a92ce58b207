#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QByteArray>
#include <QString>

class QWidget;

// Small helpers every test may use. Linking the support code also keeps
// what a test writes to its settings in a folder of the run.
namespace TestSupport {

// Types `text` into `widget` key by key: a line feed as Return, other
// characters as the key events a keyboard would send.
void typeInto(QWidget *widget, const QString &text);

// Reads a file's bytes; an empty QByteArray when it cannot be read.
QByteArray readBytes(const QString &path);

// Writes `bytes` to `path`, making its folder first; false when any step
// fails.
bool writeBytes(const QString &path, const QByteArray &bytes);

// A process id that no running process has, -1 when none is found: the
// owner of what a program that has ended left behind.
qint64 deadPid();

} // namespace TestSupport

#endif // TESTSUPPORT_H
