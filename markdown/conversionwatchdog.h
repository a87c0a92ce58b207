#ifndef CONVERSIONWATCHDOG_H
#define CONVERSIONWATCHDOG_H

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace v8 {
class Isolate;
}

// Stops script execution in an isolate that runs past its deadline. marked's
// emphasis rules backtrack exponentially on some short inputs; without this a
// few dozen typed characters could freeze the editor for hours.
class ConversionWatchdog
{
public:
    explicit ConversionWatchdog(v8::Isolate *isolate);
    ~ConversionWatchdog();

    ConversionWatchdog(const ConversionWatchdog &) = delete;
    ConversionWatchdog &operator=(const ConversionWatchdog &) = delete;

    enum class Stop
    {
        None,
        DeadlinePassed,
        Interrupted
    };

    void arm(std::chrono::milliseconds budget);
    // Moves the armed run's deadline `more` later: for work whose size is
    // only known once the run has begun.
    void extend(std::chrono::milliseconds more);
    // Terminates the armed run at once; callable from any thread. When no
    // run is armed, the next one to be armed ends at once, unless
    // withdraw() comes first.
    void interrupt();
    void withdraw();
    // Anything but Stop::None means execution was terminated; the caller
    // must then cancel the termination before running script again.
    Stop disarm();

private:
    void run();

    v8::Isolate *m_isolate;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_pending = false;
    bool m_armed = false;
    Stop m_fired = Stop::None;
    bool m_stopping = false;
    std::thread m_thread;
};

#endif // CONVERSIONWATCHDOG_H
