/*
 * Backs MemoryFile with an anonymous memfd whose /proc path lets code that opens files by name
 * read the fuzz bytes.
 */
#include "fuzz_support.h"

#include <sys/mman.h>
#include <unistd.h>

MemoryFile::MemoryFile() : m_fd(::memfd_create("tabulon-fuzz", MFD_CLOEXEC))
{
    Require(m_fd >= 0, "memfd_create");
    m_path = "/proc/self/fd/" + std::to_string(m_fd);
}

MemoryFile::~MemoryFile()
{
    ::close(m_fd);
}

void MemoryFile::Set(const std::uint8_t* data, std::size_t size)
{
    // Emptying first drops the tail of a longer previous input.
    Require(::ftruncate(m_fd, 0) == 0, "ftruncate");
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
        Require(n > 0, "pwrite");
        done += static_cast<std::size_t>(n);
    }
}
