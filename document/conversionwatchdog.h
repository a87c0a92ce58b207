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

    void arm(std::chrono::milliseconds budget);
    // Returns true when the deadline passed and execution was terminated; the
    // caller must then cancel the termination before running script again.
    bool disarm();

private:
    void run();

    v8::Isolate *m_isolate;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_armed = false;
    bool m_fired = false;
    bool m_stopping = false;
    std::thread m_thread;
};

#endif // CONVERSIONWATCHDOG_H
