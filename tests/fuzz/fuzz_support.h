#pragma once

#include "dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// What the fuzz targets share: a failed check stops the run with the reason, and a dialogs
// stand-in that answers the open dialog with one name and says no to every question.
inline void Require(bool condition, const char* what, const std::string& detail = {})
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s [%s]\n", what, detail.c_str());
    std::abort();
}

class FuzzDialogs : public Dialogs {
public:
    std::string openAnswer;
    int messages = 0;

    void ShowMessageBox(const std::string&, const std::string&, Icon) override { ++messages; }
    void ShowMessage(const std::string&) override { ++messages; }
    bool ShowYesNoBox(const std::string&, const std::string&) override { return false; }
    bool ExecuteOpenDialog(std::string& fileName) override
    {
        fileName = openAnswer;
        return true;
    }
    bool ExecuteSaveDialog(std::string&) override { return false; }
    bool RunLong(const std::function<void(TaskProgress&)>& work) override
    {
        TaskProgress progress;
        work(progress);
        return true;
    }
};

// A regular file in memory, named through /proc, so a run costs no disk.
class MemoryFile {
public:
    MemoryFile();
    ~MemoryFile();
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    void Set(const std::uint8_t* data, std::size_t size);
    const std::string& Path() const { return m_path; }

private:
    int m_fd;
    std::string m_path;
};
