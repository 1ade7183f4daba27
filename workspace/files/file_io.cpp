#include "files/file_io.h"

#include "errors.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr char NotRegularReason[] = "Not a regular file";
// Linux gives up on longer chains with ELOOP as well.
constexpr int MaxLinkHops = 40;

// The system's text for the reason, without the trailing blanks and full stops, because the
// error box adds its own full stop.
std::string Reason(int error)
{
    std::string text = std::strerror(error);
    while (!text.empty() && (text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    return text;
}

[[noreturn]] void ThrowOpenError(const std::string& fileName, const std::string& reason)
{
    throw EFOpenError("Cannot open file \"" + FullFileName(fileName) + "\". " + reason);
}

[[noreturn]] void ThrowCreateError(const std::string& fileName, const std::string& reason)
{
    throw EFCreateError("Cannot create file \"" + FullFileName(fileName) + "\". " + reason);
}

[[noreturn]] void ThrowWriteError()
{
    throw EWriteError("Stream write error");
}

// The reason a file of this kind is refused, or empty for a regular file.
std::string KindReason(const struct stat& info)
{
    if (S_ISREG(info.st_mode))
        return {};
    return S_ISDIR(info.st_mode) ? Reason(EISDIR) : NotRegularReason;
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

// Asked between the chunks of a write that may be stopped: a chunk takes some milliseconds.
constexpr std::size_t kStoppableChunk = std::size_t{8} << 20;

// False with errno set when the write failed; a stop leaves errno 0.
bool WriteAll(int fd, std::string_view bytes, const std::function<bool()>& stopRequested = {})
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        if (stopRequested && stopRequested()) {
            errno = 0;
            return false;
        }
        const std::size_t chunk =
            stopRequested ? std::min(kStoppableChunk, bytes.size() - done) : bytes.size() - done;
        const ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

fs::path FolderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

// The place a save meant: every link followed, also to a target that does not exist yet.
std::string ResolveLinks(const std::string& fileName)
{
    std::string path = fileName;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return path;
            ThrowCreateError(fileName, Reason(errno));
        }
        if (!S_ISLNK(info.st_mode))
            return path;
        std::error_code error;
        const fs::path target = fs::read_symlink(path, error);
        if (error)
            ThrowCreateError(fileName, Reason(error.value()));
        path = target.is_absolute() ? target.string() : (FolderOf(path) / target).string();
    }
    ThrowCreateError(fileName, Reason(ELOOP));
}

// A fresh file beside the target; the mode 0666 lets the umask decide as for any new file.
int CreateTemporary(const fs::path& folder, std::string& tempPath)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = (folder / (".tabulon-" + std::to_string(::getpid()) + "-" +
                              std::to_string(++counter) + ".tmp"))
                       .string();
        const int fd =
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// S4: the same file, truncated to the new length after the new bytes are in.
void WriteInPlace(const std::string& fileName, const std::string& target,
                  const struct stat& expected, std::string_view bytes)
{
    FileDescriptor file(
        ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowCreateError(fileName, Reason(errno));
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        ThrowCreateError(fileName, Reason(errno));
    // Something else took the name between the look and the open.
    if (!S_ISREG(info.st_mode) || info.st_ino != expected.st_ino || info.st_dev != expected.st_dev)
        ThrowCreateError(fileName, NotRegularReason);

    const auto length = static_cast<off_t>(bytes.size());
    if (length > 0 && ::fallocate(file.Get(), FALLOC_FL_KEEP_SIZE, 0, length) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        ThrowCreateError(fileName, Reason(errno));
    if (!WriteAll(file.Get(), bytes) || ::ftruncate(file.Get(), length) != 0 ||
        ::fsync(file.Get()) != 0 || !file.Close())
        ThrowWriteError();
}

// S3 and S5. False, with nothing changed, when the old file's owner, group or mode cannot be
// given to the copy, or when no temporary file can be made where the file is.
// The outcome of a replace through a temporary file.
enum class Replaced { Done, CannotReplace, Stopped };

Replaced ReplaceThroughTemporary(const std::string& fileName, const std::string& target,
                                 const struct stat* existing, std::string_view bytes,
                                 const std::function<bool()>& stopRequested)
{
    const fs::path folder = FolderOf(target);
    std::string tempPath;
    FileDescriptor file(CreateTemporary(folder, tempPath));
    if (file.Get() < 0) {
        if (existing && (errno == EACCES || errno == EPERM))
            return Replaced::CannotReplace;
        ThrowCreateError(fileName, Reason(errno));
    }
    struct TemporaryFile {
        const std::string& path;
        bool keep = false;
        ~TemporaryFile()
        {
            if (!keep)
                ::unlink(path.c_str());
        }
    } temporary{tempPath};

    if (existing) {
        struct stat made {};
        if (::fstat(file.Get(), &made) != 0)
            return Replaced::CannotReplace;
        if ((made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
            ::fchown(file.Get(), existing->st_uid, existing->st_gid) != 0)
            return Replaced::CannotReplace;
        // After the owner: changing the owner may clear the set-id bits.
        if (::fchmod(file.Get(), existing->st_mode & 07777) != 0)
            return Replaced::CannotReplace;
    }
    if (!WriteAll(file.Get(), bytes, stopRequested)) {
        if (errno == 0)
            return Replaced::Stopped;
        ThrowCreateError(fileName, Reason(errno));
    }
    if (::fsync(file.Get()) != 0)
        ThrowCreateError(fileName, Reason(errno));
    if (!file.Close())
        ThrowCreateError(fileName, Reason(errno));
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
        ThrowCreateError(fileName, Reason(errno));
    temporary.keep = true;

    // The new name must survive a crash as well as the content does.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
    return Replaced::Done;
}

} // namespace

std::string FullFileName(const std::string& fileName)
{
    std::error_code error;
    const fs::path full = fs::absolute(fs::path(fileName), error);
    return error ? fileName : full.string();
}

void ReadRegularFile(const std::string& fileName, std::uint64_t maxBytes,
                     const std::function<bool(std::string_view chunk)>& consume)
{
    // R1: look before opening, because opening a FIFO or a device can block or act.
    struct stat info {};
    if (::stat(fileName.c_str(), &info) != 0)
        ThrowOpenError(fileName, Reason(errno));
    if (const std::string refused = KindReason(info); !refused.empty())
        ThrowOpenError(fileName, refused);
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0)
        ThrowOpenError(fileName, Reason(errno));
    if (::fstat(file.Get(), &info) != 0)
        ThrowOpenError(fileName, Reason(errno));
    if (const std::string refused = KindReason(info); !refused.empty())
        ThrowOpenError(fileName, refused);
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes)
        ThrowOpenError(fileName, Reason(EFBIG));

    // R2; a file that grows while it is read still stops at the cap.
    std::uint64_t total = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(file.Get(), buffer, sizeof buffer);
        if (n == 0)
            return;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOpenError(fileName, Reason(errno));
        }
        total += static_cast<std::uint64_t>(n);
        if (total > maxBytes)
            ThrowOpenError(fileName, Reason(EFBIG));
        if (!consume(std::string_view(buffer, static_cast<std::size_t>(n))))
            return;
    }
}

std::string ReadRegularFile(const std::string& fileName, std::uint64_t maxBytes)
{
    std::string bytes;
    ReadRegularFile(fileName, maxBytes, [&bytes](std::string_view chunk) {
        bytes.append(chunk);
        return true;
    });
    return bytes;
}

void SaveFile(const std::string& fileName, std::string_view bytes)
{
    SaveFileUnlessStopped(fileName, bytes, {});
}

bool SaveFileUnlessStopped(const std::string& fileName, std::string_view bytes,
                           const std::function<bool()>& stopRequested)
{
    const std::string target = ResolveLinks(fileName);
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            ThrowCreateError(fileName, Reason(errno));
        return ReplaceThroughTemporary(fileName, target, nullptr, bytes, stopRequested) !=
               Replaced::Stopped;
    }
    if (const std::string refused = KindReason(existing); !refused.empty())
        ThrowCreateError(fileName, refused); // S1
    // Renaming over a file needs only the folder's permission; the file's own must count too.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        ThrowCreateError(fileName, Reason(errno)); // S2
    const Replaced replaced =
        existing.st_nlink > 1
            ? Replaced::CannotReplace
            : ReplaceThroughTemporary(fileName, target, &existing, bytes, stopRequested);
    if (replaced == Replaced::Stopped)
        return false;
    if (replaced == Replaced::CannotReplace)
        WriteInPlace(fileName, target, existing, bytes);
    return true;
}
