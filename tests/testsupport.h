#ifndef TESTSUPPORT_H
#define TESTSUPPORT_H

#include <QString>
#include <functional>

class QWidget;

namespace TestSupport {

// Runs `act` on the next application-modal widget that appears. A modal that
// is still open after `timeoutMs` is rejected, so no exec() can hang a test.
void onNextModal(std::function<void(QWidget *)> act, int timeoutMs = 5000);

// Closes the next modal with the Escape key.
void escapeNextModal();

// Types `text` into `widget` key by key: a line feed as Return, other
// characters as the key events a keyboard would send.
void typeInto(QWidget *widget, const QString &text);

// Reads a file's bytes; an empty QByteArray when it cannot be read.
QByteArray readBytes(const QString &path);

} // namespace TestSupport

#endif // TESTSUPPORT_H
