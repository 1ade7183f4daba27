#include "commands/worker_thread.h"

#include "rational.h"
#include "stoppable_call.h"

WorkerThread::WorkerThread(std::function<void(TaskProgress&)> work, std::function<void()> onEnded)
    // The thread owns its copies: the caller's may be gone before the work ends.
    : m_thread([this, work = std::move(work), onEnded = std::move(onEnded)] {
          // A cancel ends even a single long FLINT call of the work.
          const ScopedStopRequest stop([this] { return m_progress.Cancelled(); });
          try {
              work(m_progress);
          } catch (const CallStopped&) {
              // The cancel that asked for it is the outcome.
          } catch (...) {
              m_failure = std::current_exception();
          }
          ReleaseExactArithmeticCaches();
          {
              const std::lock_guard lock(m_mutex);
              m_ended = true;
          }
          m_endedSignal.notify_all();
          if (onEnded)
              onEnded();
      })
{
}

WorkerThread::~WorkerThread()
{
    if (m_thread.joinable()) {
        m_progress.Cancel();
        Join();
    }
}

bool WorkerThread::Ended() const
{
    const std::lock_guard lock(m_mutex);
    return m_ended;
}

bool WorkerThread::WaitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(m_mutex);
    return m_endedSignal.wait_for(lock, timeout, [this] { return m_ended; });
}

void WorkerThread::Join()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool WorkerThread::Finish()
{
    Join();
    if (m_failure)
        std::rethrow_exception(m_failure);
    return !m_progress.Cancelled();
}
