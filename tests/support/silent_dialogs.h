#pragma once

// A dialogs stand-in for runs that nobody watches (the benches and the fuzz targets): it shows
// nothing and counts what it would have shown, answers the open dialog with openAnswer, says no
// to every question and to the save dialog, and runs long work in place, as the worker would.

#include "dialogs.h"

#include <functional>
#include <string>

class SilentDialogs : public Dialogs {
public:
    std::string openAnswer;
    int messages = 0; // message boxes and plain messages shown

    void ShowMessageBox(const std::string&, const std::string&, Icon) override { ++messages; }
    void ShowMessage(const std::string&) override { ++messages; }
    bool ShowYesNoBox(const std::string&, const std::string&) override { return false; }
    bool ExecuteOpenDialog(std::string& fileName) override
    {
        fileName = openAnswer;
        return true;
    }
    bool ExecuteSaveDialog(std::string&) override { return false; }
    bool RunLong(const std::function<void(TaskProgress&)>& work, std::chrono::milliseconds) override
    {
        TaskProgress progress;
        work(progress);
        return true;
    }
};
