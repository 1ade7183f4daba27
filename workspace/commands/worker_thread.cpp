#include "commands/worker_thread.h"

WorkerThread::WorkerThread(std::function<void(TaskProgress&)> work, std::function<void()> onEnded)
    // The thread owns its copies: the caller's may be gone before the work ends.
    : m_thread([this, work = std::move(work), onEnded = std::move(onEnded)] {
          try {
              work(m_progress);
          } catch (...) {
              m_failure = std::current_exception();
          }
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
