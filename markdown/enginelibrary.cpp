/*
 * Makes conversion engines through a factory found in a shared library. create() waits at a
 * process-wide gate, opens the library on the first call, then calls the factory for each engine.
 * hold() and release() work the gate under the mutex that create() waits on, and its deadline
 * frees waiters even if release() never comes.
 */
#include "markdown/enginelibrary.h"

#include "markdown/enginebackend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>

#include <chrono>
#include <condition_variable>
#include <dlfcn.h>
#include <mutex>

Q_LOGGING_CATEGORY(lcEngineLibrary, "nodrel.engine", QtInfoMsg)

namespace {

using Factory = EngineBackend *(*)();

// Opened once and never closed: engines live as long as their threads.
// Beside the installed program first; then by name alone, which the loader
// looks for along the program's run path (a build tree's own folder).
Factory openFactory()
{
    QStringList tried;
    // Without an application object there is no program folder to ask for, so this name stays
    // empty and is skipped.
    const QByteArray installed = QCoreApplication::instance()
        ? QFile::encodeName(EngineLibrary::pathFor(QCoreApplication::applicationDirPath()))
        : QByteArray();
    for (const QByteArray &name : {installed, QByteArray(EngineLibrary::FileName)}) {
        if (name.isEmpty())
            continue;
        if (void *library = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL)) {
            if (auto factory = reinterpret_cast<Factory>(dlsym(library, "nodrel_create_engine_1")))
                return factory;
        }
        // Reached when the open or the symbol lookup failed; dlerror() describes whichever came
        // last.
        tried << QString::fromLocal8Bit(dlerror());
    }
    qCWarning(lcEngineLibrary, "The conversion engine cannot be loaded: %s",
        qPrintable(tried.join(QStringLiteral("; "))));
    return nullptr;
}

struct Gate
{
    std::mutex mutex;
    std::condition_variable opened;
    bool held = false;
    std::chrono::steady_clock::time_point until;
};

Gate &gate()
{
    static Gate gate;
    return gate;
}

void waitForGate()
{
    Gate &g = gate();
    std::unique_lock<std::mutex> lock(g.mutex);
    // Before any hold() the flag is false, so this returns at once and the unset deadline does not
    // matter.
    g.opened.wait_until(lock, g.until, [&g]() { return !g.held; });
}

} // namespace

void EngineLibrary::hold()
{
    std::lock_guard<std::mutex> lock(gate().mutex);
    gate().held = true;
    gate().until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
}

void EngineLibrary::release()
{
    {
        std::lock_guard<std::mutex> lock(gate().mutex);
        gate().held = false;
    }
    gate().opened.notify_all();
}

std::unique_ptr<EngineBackend> EngineLibrary::create()
{
    waitForGate();
    static std::once_flag opened;
    static Factory factory = nullptr;
    // A failure is final too: factory stays null and later calls return no engine without trying
    // again.
    std::call_once(opened, [] { factory = openFactory(); });
    return std::unique_ptr<EngineBackend>(factory ? factory() : nullptr);
}

QString EngineLibrary::pathFor(const QString &programFolder)
{
    // For example, /usr/bin gives /usr/lib/nodrel/libnodrel-engine.so.
    return QDir::cleanPath(
        programFolder + QStringLiteral("/../lib/nodrel/") + QLatin1String(FileName));
}
