#ifndef STDERRSIEVE_H
#define STDERRSIEVE_H

#include <QByteArray>
#include <QList>
#include <functional>

// Runs a piece of work with the process's standard error caught, then
// passes on every line caught but those known to be noise. For libraries
// that print to standard error on their own, where nothing else can stop
// them; a line of any other part of the program is only delayed.
class StderrSieve
{
public:
    // Drops the lines that contain one of `noise`.
    static void run(const std::function<void()> &work, const QList<QByteArray> &noise);
    // All that `work` writes to standard error, kept from it; nothing when
    // it cannot be caught.
    static QByteArray caughtFrom(const std::function<void()> &work);
};

#endif // STDERRSIEVE_H
