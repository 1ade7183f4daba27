#pragma once

#include "dialogs.h"

#include <iosfwd>

// What the Workspace asks of the user, answered on a terminal: every message goes to standard
// error as the window would word it, the question before a long expansion is answered yes (the
// command line asked for the result), and long work shows its progress when standard error is
// a terminal. Ctrl+C during long work cancels it; the command then ends without a result.
class ConsoleDialogs : public Dialogs {
public:
    ConsoleDialogs(std::ostream& err, bool showProgress) : m_err(err), m_showProgress(showProgress)
    {
    }

    void ShowMessageBox(const std::string& text, const std::string& caption, Icon icon) override;
    void ShowMessage(const std::string& text) override;
    bool ShowYesNoBox(const std::string& text, const std::string& caption) override;
    bool ExecuteOpenDialog(std::string& fileName) override;
    bool ExecuteSaveDialog(std::string& fileName) override;
    // The progress line shows from the start: no quiet time.
    bool RunLong(const std::function<void(TaskProgress&)>& work,
                 std::chrono::milliseconds quiet) override;

private:
    std::ostream& m_err;
    bool m_showProgress;
};
