#include "markdown/conversionwatchdog.h"

#include <v8.h>

ConversionWatchdog::ConversionWatchdog(v8::Isolate *isolate)
    : m_isolate(isolate)
    , m_thread(&ConversionWatchdog::run, this)
{ }

ConversionWatchdog::~ConversionWatchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void ConversionWatchdog::arm(std::chrono::milliseconds budget)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deadline = std::chrono::steady_clock::now() + budget;
        m_armed = true;
        m_fired = Stop::None;
        if (m_pending) {
            m_pending = false;
            m_isolate->TerminateExecution();
            m_fired = Stop::Interrupted;
        }
    }
    m_wake.notify_one();
}

void ConversionWatchdog::extend(std::chrono::milliseconds more)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_deadline += more;
    }
    m_wake.notify_one();
}

void ConversionWatchdog::interrupt()
{
    // Under the lock: a run that has already been disarmed is not hit, so
    // the termination can never leak into the next one.
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_armed) {
        // Between runs, or before the first: the conversion asked to stop
        // has not reached marked yet.
        m_pending = true;
        return;
    }
    if (m_fired != Stop::None)
        return;
    m_isolate->TerminateExecution();
    m_fired = Stop::Interrupted;
}

void ConversionWatchdog::withdraw()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending = false;
}

ConversionWatchdog::Stop ConversionWatchdog::disarm()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_armed = false;
    const Stop fired = m_fired;
    m_fired = Stop::None;
    return fired;
}

void ConversionWatchdog::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        if (!m_armed || m_fired != Stop::None) {
            m_wake.wait(lock);
            continue;
        }
        if (m_wake.wait_until(lock, m_deadline) == std::cv_status::timeout && m_armed
            && m_fired == Stop::None && std::chrono::steady_clock::now() >= m_deadline) {
            // Holding the lock keeps disarm() from returning before the
            // termination request is on record.
            m_isolate->TerminateExecution();
            m_fired = Stop::DeadlinePassed;
        }
    }
}
