#ifndef DESCRIPTOR_H
#define DESCRIPTOR_H

#include <QByteArray>

// A file descriptor that closes on every way out of a function, and the
// whole reads and writes the file layer makes on descriptors: interrupted
// calls are taken up again, short ones go on.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    { }
    ~Descriptor();
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_fd; }
    // close() reports write-back errors some file systems only find then.
    bool close();

    // False with errno set when a write fails.
    static bool writeAll(int fd, const QByteArray &bytes);
    // Appends what is left to read to `bytes`; false with errno set when a
    // read fails.
    static bool readAll(int fd, QByteArray *bytes);

private:
    int m_fd;
};

#endif // DESCRIPTOR_H
