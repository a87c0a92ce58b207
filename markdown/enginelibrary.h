#ifndef ENGINELIBRARY_H
#define ENGINELIBRARY_H

#include <QString>
#include <memory>

class EngineBackend;

// V8 and what drives it live in a library of their own, loaded when the
// first engine is made (on a converting thread): a start of the program
// does not wait for libnode to be loaded and relocated before the window
// shows.
class EngineLibrary
{
public:
    static constexpr const char *FileName = "libnodrel-engine.so";

    // A new engine, or none where the library cannot be loaded.
    static std::unique_ptr<EngineBackend> create();
    // Where an installed program in `programFolder` keeps the library.
    static QString pathFor(const QString &programFolder);

    // Engines made from now on wait until release(), or a second at most:
    // a window that has yet to show loads plug-ins of its own, and loading
    // libnode meanwhile holds the loader, and a core, for about 50 ms.
    static void hold();
    static void release();
};

#endif // ENGINELIBRARY_H
