/*
 * Carries signals into the event loop through a pipe: handle() writes the number as one byte, the
 * notifier wakes readPipe(), and that emits receivedSignal for each byte. The pipe is static
 * because a signal handler gets no object, so only one instance may exist at a time.
 */
#include "ui/app/terminationsignals.h"

#include <QDebug>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

int TerminationSignals::s_pipe[2] = {-1, -1};

namespace {
const int Handled[] = {SIGTERM, SIGHUP};
} // namespace

TerminationSignals::TerminationSignals(QObject *parent)
    : QObject(parent)
{
    // Non-blocking at both ends: a full pipe cannot stall the handler, and readPipe() stops once
    // the pipe is empty.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "No pipe for termination signals:" << qt_error_string(errno);
        return;
    }
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);

    struct sigaction action = {};
    action.sa_handler = &TerminationSignals::handle;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : Handled)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // The notifier goes before its descriptor is closed below.
    delete m_notifier;
    // Back to the default: a signal after this point ends the program.
    for (const int number : Handled)
        ::signal(number, SIG_DFL);
    for (int &fd : s_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::handle(int number)
{
    // write() may change errno under the code that was interrupted.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    (void)!::write(s_pipe[1], &byte, 1);
    errno = saved;
}

void TerminationSignals::readPipe()
{
    unsigned char byte = 0;
    while (::read(s_pipe[0], &byte, 1) == 1) {
        qDebug() << "Ending on signal" << int(byte);
        emit receivedSignal(int(byte));
    }
}
