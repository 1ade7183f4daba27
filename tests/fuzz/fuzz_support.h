#pragma once

#include "silent_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// What the fuzz targets share: a failed check stops the run with the reason, a file in memory,
// and the dialogs stand-in that asks nothing (silent_dialogs.h).
inline void Require(bool condition, const char* what, const std::string& detail = {})
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s [%s]\n", what, detail.c_str());
    std::abort();
}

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
