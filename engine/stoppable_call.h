#pragma once

#include <functional>
#include <stdexcept>

// A single FLINT call cannot be interrupted, and the long ones (an exact determinant or inverse
// of a large or digit-heavy matrix) run for minutes. While a stop request is in force on a
// thread, such calls on it run in a child process instead, which a stop ends at once: the
// caller then gets CallStopped instead of a result.

class CallStopped : public std::runtime_error {
public:
    CallStopped() : std::runtime_error("stopped") {}
};

// Puts `requested` in force on the calling thread for the life of the object; it is asked a
// few times a second while a stoppable call runs.
class ScopedStopRequest {
public:
    explicit ScopedStopRequest(std::function<bool()> requested);
    ScopedStopRequest(const ScopedStopRequest&) = delete;
    ScopedStopRequest& operator=(const ScopedStopRequest&) = delete;
    ~ScopedStopRequest();

private:
    std::function<bool()> m_requested;
    const std::function<bool()>* m_previous;
};

// Starts the process that forks those children (child_launcher.h). Call it first in main,
// before anything large is allocated or any thread started; without it each child is forked
// from the program, which costs more as the program grows.
void StartCallLauncher();
