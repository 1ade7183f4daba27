#include "matrix_file.h"

#include "errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The system's text for the reason, without the trailing blanks and full stops, because the
// error box adds its own full stop.
std::string Reason(int error)
{
    std::string text = std::strerror(error);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

[[noreturn]] void ThrowOpenError(const std::string& fileName, int error)
{
    throw EFOpenError("Cannot open file \"" + FullFileName(fileName) + "\". " + Reason(error));
}

[[noreturn]] void ThrowCreateError(const std::string& fileName, int error)
{
    throw EFCreateError("Cannot create file \"" + FullFileName(fileName) + "\". " + Reason(error));
}

[[noreturn]] void ThrowWriteError()
{
    throw EWriteError("Stream write error");
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return m_fd; }
    // Closing can report a delayed write failure, so the writer asks for the result.
    bool Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Devices, pipes and the like cannot be replaced by renaming; they get the bytes directly.
void WriteInPlace(const std::string& fileName, const std::string& path, const std::string& bytes)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        ThrowCreateError(fileName, errno);
    if (!WriteAll(file.Get(), bytes) || !file.Close())
        ThrowWriteError();
}

// Creates a fresh file beside the target; the mode 0666 lets the umask decide as for any new
// file.
int CreateTemporary(const fs::path& folder, std::string& tempPath)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (folder / (".tabulon-" + std::to_string(::getpid()) + "-" +
                              std::to_string(++counter) + ".tmp"))
                       .string();
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

std::string FullFileName(const std::string& fileName)
{
    std::error_code error;
    const fs::path full = fs::absolute(fs::path(fileName), error);
    return error ? fileName : full.string();
}

std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    const std::size_t end = std::min(bytes.find('\0'), bytes.size());
    std::size_t p = 0;
    while (p < end) {
        const std::size_t start = p;
        while (p < end && bytes[p] != '\r' && bytes[p] != '\n')
            ++p;
        lines.emplace_back(bytes, start, p - start);
        if (p < end && bytes[p] == '\r' && p + 1 < end && bytes[p + 1] == '\n')
            p += 2;
        else if (p < end)
            ++p;
    }
    return lines;
}

std::vector<std::string> ReadLines(const std::string& fileName)
{
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowOpenError(fileName, errno);
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ThrowOpenError(fileName, errno);
    if (S_ISDIR(info.st_mode))
        ThrowOpenError(fileName, EISDIR);

    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOpenError(fileName, errno);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return SplitLines(bytes);
}

void WriteLines(const std::string& fileName, const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }

    // A link stays a link: the file it points to is the one replaced.
    std::string target = fileName;
    std::error_code error;
    if (fs::is_symlink(fs::path(fileName), error)) {
        const fs::path resolved = fs::weakly_canonical(fs::path(fileName), error);
        if (!error)
            target = resolved.string();
    }

    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        WriteInPlace(fileName, target, bytes);
        return;
    }
    // Renaming over a file needs only the folder's permission; the file's own must count too.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        ThrowCreateError(fileName, errno);

    fs::path folder = fs::path(target).parent_path();
    if (folder.empty())
        folder = ".";
    std::string tempPath;
    FileDescriptor file(CreateTemporary(folder, tempPath));
    if (file.Get() < 0)
        ThrowCreateError(fileName, errno);

    try {
        if (exists) {
            // Ownership can only be kept where the system allows it; the mode always can.
            [[maybe_unused]] const int ignored =
                ::fchown(file.Get(), existing.st_uid, existing.st_gid);
            if (::fchmod(file.Get(), existing.st_mode & 07777) != 0)
                ThrowCreateError(fileName, errno);
        }
        if (!WriteAll(file.Get(), bytes) || ::fsync(file.Get()) != 0 || !file.Close())
            ThrowWriteError();
        if (::rename(tempPath.c_str(), target.c_str()) != 0)
            ThrowCreateError(fileName, errno);
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }

    // The new name must survive a crash as well as the content does.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
}
