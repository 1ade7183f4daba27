#include "console_dialogs.h"

#include "commands/worker_thread.h"
#include "texts.h"

#include <csignal>

#include <atomic>
#include <chrono>
#include <ostream>
#include <string>

namespace {

// Set by the SIGINT handler while long work runs; a lock-free atomic is safe to store there.
std::atomic<bool> g_interruptRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void OnInterrupt(int)
{
    g_interruptRequested.store(true);
}

// Ctrl+C cancels the work instead of killing the process, for as long as this object lives.
class InterruptCatcher {
public:
    InterruptCatcher()
    {
        g_interruptRequested.store(false);
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &m_previous);
    }
    ~InterruptCatcher() { sigaction(SIGINT, &m_previous, nullptr); }
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

private:
    struct sigaction m_previous {};
};

constexpr auto kPollInterval = std::chrono::milliseconds(50);
constexpr auto kProgressInterval = std::chrono::milliseconds(250);
constexpr char kProgressText[] = TR_TEXT("Tabulon", "Trwa obliczanie… ");

} // namespace

void ConsoleDialogs::ShowMessageBox(const std::string& text, const std::string&, Icon)
{
    m_err << text << '\n';
}

void ConsoleDialogs::ShowMessage(const std::string& text)
{
    m_err << text << '\n';
}

bool ConsoleDialogs::ShowYesNoBox(const std::string&, const std::string&)
{
    return true;
}

bool ConsoleDialogs::ExecuteOpenDialog(std::string&)
{
    return false;
}

bool ConsoleDialogs::ExecuteSaveDialog(std::string&)
{
    return false;
}

bool ConsoleDialogs::RunLong(const std::function<void(TaskProgress&)>& work,
                             std::chrono::milliseconds)
{
    InterruptCatcher catcher;
    WorkerThread worker(work);
    TaskProgress& progress = worker.Progress();

    auto lastShown = std::chrono::steady_clock::now() - kProgressInterval;
    std::string lastText;
    while (!worker.WaitFor(kPollInterval)) {
        if (g_interruptRequested.load())
            progress.Cancel();
        const auto now = std::chrono::steady_clock::now();
        if (m_showProgress && now - lastShown >= kProgressInterval && progress.Total() > 0) {
            // Tenths of a percent: the longest expansions move a whole percent in minutes.
            const auto tenths = progress.Done() * 1000 / progress.Total();
            const std::string text = Tr(kProgressText) + std::to_string(tenths / 10) + "." +
                                     std::to_string(tenths % 10) + "%";
            if (text != lastText)
                m_err << '\r' << text << std::flush;
            lastText = text;
            lastShown = now;
        }
    }
    if (!lastText.empty())
        m_err << "\r\033[K" << std::flush; // the result starts on a clean line
    return worker.Finish();
}
