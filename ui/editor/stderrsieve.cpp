/*
 * Points the standard error descriptor at a memory file while the work runs, then puts it back and
 * passes on the lines that are not noise.
 */
#include "ui/editor/stderrsieve.h"

#include "document/descriptor.h"

#include <cstdio>
#include <sys/mman.h>
#include <unistd.h>

namespace {

bool isNoise(const QByteArray &line, const QList<QByteArray> &noise)
{
    for (const QByteArray &part : noise) {
        if (line.contains(part))
            return true;
    }
    return false;
}

} // namespace

QByteArray StderrSieve::caughtFrom(const std::function<void()> &work)
{
    // A file, not a pipe: a pipe nobody reads until the work ends would
    // stop a writer once full.
    const int caught = memfd_create("nodrel-stderr", MFD_CLOEXEC);
    // Text buffered before the work must reach the real standard error, not the memory file.
    std::fflush(stderr);
    const int saved = caught < 0 ? -1 : dup(STDERR_FILENO);
    if (saved < 0 || dup2(caught, STDERR_FILENO) < 0) {
        if (saved >= 0)
            close(saved);
        if (caught >= 0)
            close(caught);
        work();
        return QByteArray();
    }
    work();
    // What the work left in the buffer has to go out before the descriptor is restored, or it
    // would escape the catch.
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    QByteArray all;
    // Writing left the shared file offset at the end.
    if (lseek(caught, 0, SEEK_SET) == 0)
        Descriptor::readAll(caught, &all);
    close(caught);
    return all;
}

void StderrSieve::run(const std::function<void()> &work, const QList<QByteArray> &noise)
{
    QByteArray kept;
    for (const QByteArray &line : caughtFrom(work).split('\n')) {
        if (!line.isEmpty() && !isNoise(line, noise))
            kept += line + '\n';
    }
    Descriptor::writeAll(STDERR_FILENO, kept);
}
