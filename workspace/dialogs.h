#pragma once

#include <string>

// Everything the Workspace asks of the user goes through this interface, so each behaviour
// runs without a window in tests (a recording fake) and with real dialogs in the program.
class Dialogs {
public:
    enum class Icon { Information, Warning, Error };

    virtual ~Dialogs() = default;

    // A modal box with one OK button.
    virtual void MessageBox(const std::string& text, const std::string& caption, Icon icon) = 0;
    // The plain message dialog: the application title as caption, no icon, one OK button.
    virtual void ShowMessage(const std::string& text) = 0;
    // A warning box with the buttons "Tak" and "Nie"; true for "Tak".
    virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;

    // The one open and the one save dialog of the main window. Each remembers the last name
    // and filter choice; true and the chosen name when the user confirmed.
    virtual bool ExecuteOpenDialog(std::string& fileName) = 0;
    virtual bool ExecuteSaveDialog(std::string& fileName) = 0;
};
