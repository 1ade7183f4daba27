#pragma once

#include "dialogs.h"

#include <QString>

class QDialog;
class QWidget;

// The real dialogs of the main window: message boxes, the one open and the one save dialog
// (each remembering its last name and filter), and the progress dialog of long work.
class QtDialogs : public Dialogs {
public:
    void SetOwner(QWidget* owner) { m_owner = owner; }

    void ShowMessageBox(const std::string& text, const std::string& caption, Icon icon) override;
    void ShowMessage(const std::string& text) override;
    bool ShowYesNoBox(const std::string& text, const std::string& caption) override;
    bool ExecuteOpenDialog(std::string& fileName) override;
    bool ExecuteSaveDialog(std::string& fileName) override;
    bool RunLong(const std::function<void(TaskProgress&)>& work,
                 std::chrono::milliseconds quiet) override;

private:
    struct FileDialogMemory {
        QString fileName;
        int filterIndex = 0;
    };
    bool ExecuteFileDialog(bool save, FileDialogMemory& memory, std::string& fileName);
    // The window a dialog belongs to. Before the main window is shown there is none: a box
    // tied to a window not yet placed would open at the screen's corner instead of its middle.
    QWidget* Owner() const;
    // Shows a box modally where it belongs; its answer.
    int Exec(QDialog& box) const;

    QWidget* m_owner = nullptr;
    FileDialogMemory m_open;
    FileDialogMemory m_save;
};
