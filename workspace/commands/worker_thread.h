#pragma once

#include "dialogs.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

// The thread behind both front ends' RunLong: it runs the work once with its own TaskProgress
// and keeps what the work throws, for Finish to rethrow on the caller's thread. The caller
// shows progress and passes on a cancel meanwhile.
class WorkerThread {
public:
    // onEnded, if given, is called on the worker's thread once Ended() is true.
    explicit WorkerThread(std::function<void(TaskProgress&)> work,
                          std::function<void()> onEnded = {});
    // A worker still running when its owner leaves early is cancelled and waited for.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    TaskProgress& Progress() { return m_progress; }
    bool Ended() const;
    // Waits at most `timeout` for the work to end; true once it has.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Waits for the end.
    void Join();
    // Waits for the end and rethrows the work's exception; false when the work was cancelled.
    bool Finish();

private:
    TaskProgress m_progress;
    std::exception_ptr m_failure;
    mutable std::mutex m_mutex;
    std::condition_variable m_endedSignal;
    bool m_ended = false;
    std::thread m_thread;
};
