#pragma once

#include "texts.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// Shared by a worker thread and the GUI thread while long work runs.
class TaskProgress {
public:
    void SetTotal(std::uint64_t total) { m_total.store(total); }
    void SetDone(std::uint64_t done) { m_done.store(done, std::memory_order_relaxed); }
    std::uint64_t Done() const { return m_done.load(std::memory_order_relaxed); }
    std::uint64_t Total() const { return m_total.load(); }
    void Cancel() { m_cancelled.store(true); }
    bool Cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> m_total{0};
    std::atomic<std::uint64_t> m_done{0};
    std::atomic<bool> m_cancelled{false};
};

// How long long work runs before the progress dialog shows.
inline constexpr std::chrono::milliseconds kQuietBeforeProgress{500};

// Everything the Workspace asks of the user goes through this interface, so each behaviour
// runs without a window in tests (a recording fake) and with real dialogs in the program.
class Dialogs {
public:
    enum class Icon { Information, Warning };

    // Every box is captioned after its icon.
    static constexpr char InformationCaption[] = TR_TEXT("Tabulon", "Informacja");
    static constexpr char WarningCaption[] = TR_TEXT("Tabulon", "Ostrzeżenie");
    static std::string CaptionOf(Icon icon)
    {
        return Tr(icon == Icon::Warning ? WarningCaption : InformationCaption);
    }

    virtual ~Dialogs() = default;

    // A modal box with one OK button.
    void MessageBox(const std::string& text, Icon icon)
    {
        ShowMessageBox(text, CaptionOf(icon), icon);
    }
    // A warning box with the buttons "Tak" and "Nie"; true for "Tak".
    bool AskYesNo(const std::string& text) { return ShowYesNoBox(text, Tr(WarningCaption)); }
    // The plain message dialog: the application title as caption, no icon, one OK button.
    virtual void ShowMessage(const std::string& text) = 0;

    // The one open and the one save dialog of the main window. Each remembers the last name
    // and filter choice; true and the chosen name when the user confirmed.
    virtual bool ExecuteOpenDialog(std::string& fileName) = 0;
    virtual bool ExecuteSaveDialog(std::string& fileName) = 0;

    // Runs work off the GUI thread while the window keeps repainting; a modal progress dialog
    // with "Przerwij" appears once the work has run for `quiet` (input waits until then). An
    // exception thrown by the work is rethrown here. False when the user cancelled. The work
    // must not touch the Workspace: read the grids before, write the results after. Both front
    // ends run it on a WorkerThread (worker_thread.h).
    virtual bool RunLong(const std::function<void(TaskProgress&)>& work,
                         std::chrono::milliseconds quiet) = 0;

protected:
    // How a front end shows the two boxes above, their captions given.
    virtual void ShowMessageBox(const std::string& text, const std::string& caption, Icon icon) = 0;
    virtual bool ShowYesNoBox(const std::string& text, const std::string& caption) = 0;
};
