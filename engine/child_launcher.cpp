#include "child_launcher.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct Launcher {
    std::mutex mutex;
    pid_t pid = 0;
    pid_t owner = 0; // the process that started it: a fork of the program does not share it
    int control = -1;
};

Launcher& TheLauncher()
{
    static Launcher launcher;
    return launcher;
}

struct RunningChild {
    pid_t pid;
    int socket;
};

void EndChild(const RunningChild& child)
{
    kill(child.pid, SIGKILL);
    while (waitpid(child.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    close(child.socket);
}

// The socket of a new child, sent over `control`, or -1 when the program is gone.
int ReceiveSocket(int control)
{
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int))];
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = space;
    message.msg_controllen = sizeof space;
    ssize_t got = 0;
    while ((got = recvmsg(control, &message, MSG_CMSG_CLOEXEC)) < 0 && errno == EINTR) {
    }
    if (got <= 0)
        return -1;
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    if (header == nullptr || header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS ||
        header->cmsg_len != CMSG_LEN(sizeof(int)))
        return -2; // nothing usable in this message, the launcher goes on
    int socket = -1;
    std::memcpy(&socket, CMSG_DATA(header), sizeof socket);
    return socket;
}

// A child's heap is fresh, so each 4 KB page it touches faults once: some 4000 times for an
// order-100 inverse, a tenth of FLINT's time. The heap grown once by a generous pad and asked
// for huge pages (which this system gives to memory that asks for them) faults a few hundred
// times instead. Memory the call does not touch costs nothing.
void PrepareHeap()
{
    constexpr int kPad = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the largest glibc takes: big blocks in the heap too
    mallopt(M_TRIM_THRESHOLD, 2 * kPad);
    mallopt(M_TOP_PAD, kPad);
    const auto start = reinterpret_cast<std::uintptr_t>(sbrk(0));
    void* volatile grown = malloc(1 << 20);
    free(grown);
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    const std::uintptr_t first = (start + kHuge - 1) & ~(kHuge - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (start != std::uintptr_t(-1) && end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

[[noreturn]] void ServeChild(ChildLauncher::Serve serve, int socket, pid_t launcher)
{
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != launcher)
        _exit(1);
    prctl(PR_SET_NAME, "tabulon-call");
    const std::uint64_t pid = static_cast<std::uint64_t>(getpid());
    if (send(socket, &pid, sizeof pid, MSG_NOSIGNAL) != sizeof pid)
        _exit(1);
    PrepareHeap();
    serve(socket);
    _exit(0);
}

[[noreturn]] void RunLauncher(ChildLauncher::Serve serve, int control, pid_t program)
{
    // Nothing outlives the program: the launcher ends with it, and each child with the launcher.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != program)
        _exit(0);
    prctl(PR_SET_NAME, "tabulon-calls");
    signal(SIGINT, SIG_IGN); // Ctrl+C is the program's to answer; its end ends this process
    // Nothing to read or print: a pipe on the program's output ends with the program.
    if (const int nothing = open("/dev/null", O_RDWR | O_CLOEXEC); nothing >= 0) {
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDOUT_FILENO);
        close(nothing);
    }
    const pid_t self = getpid();
    std::vector<RunningChild> children;
    std::vector<pollfd> watched;
    for (;;) {
        watched.assign(1, pollfd{control, POLLIN, 0});
        // No events asked: only the hang-up, when the program has closed its end.
        for (const RunningChild& child : children)
            watched.push_back(pollfd{child.socket, 0, 0});
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        for (std::size_t i = watched.size() - 1; i >= 1; --i)
            if (watched[i].revents != 0) {
                EndChild(children[i - 1]);
                children.erase(children.begin() + static_cast<std::ptrdiff_t>(i - 1));
            }
        if (watched[0].revents == 0)
            continue;
        const int socket = ReceiveSocket(control);
        if (socket == -2)
            continue;
        if (socket < 0)
            break;
        const pid_t pid = fork();
        if (pid == 0) {
            close(control);
            for (const RunningChild& child : children)
                close(child.socket);
            ServeChild(serve, socket, self);
        }
        if (pid < 0)
            close(socket); // the program sees the socket end without a pid and forks itself
        else
            children.push_back({pid, socket});
    }
    for (const RunningChild& child : children)
        EndChild(child);
    _exit(0);
}

void Forget(Launcher& launcher)
{
    if (launcher.control >= 0)
        close(launcher.control);
    if (launcher.pid > 0 && launcher.owner == getpid()) {
        kill(launcher.pid, SIGKILL);
        while (waitpid(launcher.pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    launcher.control = -1;
    launcher.pid = 0;
}

bool SendSocket(int control, int socket)
{
    char byte = 0;
    iovec data{&byte, 1};
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = space;
    message.msg_controllen = sizeof space;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &socket, sizeof socket);
    ssize_t sent = 0;
    while ((sent = sendmsg(control, &message, MSG_NOSIGNAL)) < 0 && errno == EINTR) {
    }
    return sent == 1;
}

// The child's first word, its pid; 0 when the launcher closed the socket instead, or gave no
// answer within a second (it is then of no use: the caller forks the child itself).
pid_t ReadPid(int socket)
{
    std::uint64_t word = 0;
    std::size_t got = 0;
    while (got < sizeof word) {
        pollfd ready{socket, POLLIN, 0};
        const int polled = poll(&ready, 1, 1000);
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            return 0;
        const ssize_t part =
            recv(socket, reinterpret_cast<char*>(&word) + got, sizeof word - got, 0);
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return 0;
        got += static_cast<std::size_t>(part);
    }
    return word > 0 && word < (std::uint64_t{1} << 31) ? static_cast<pid_t>(word) : 0;
}

} // namespace

namespace ChildLauncher {

bool SocketPair(int type, int (&fds)[2])
{
    if (socketpair(AF_UNIX, type | SOCK_CLOEXEC, 0, fds) != 0)
        return false;
    for (int& fd : fds)
        if (fd <= STDERR_FILENO) {
            const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
            close(fd);
            fd = moved;
        }
    if (fds[0] >= 0 && fds[1] >= 0)
        return true;
    for (const int fd : fds)
        if (fd >= 0)
            close(fd);
    return false;
}

void Start(Serve serve)
{
    Launcher& launcher = TheLauncher();
    const std::lock_guard lock(launcher.mutex);
    const pid_t program = getpid();
    if (launcher.pid > 0 && launcher.owner == program)
        return;
    Forget(launcher);
    int pair[2];
    if (!SocketPair(SOCK_SEQPACKET, pair))
        return;
    const pid_t pid = fork();
    if (pid == 0) {
        close(pair[0]);
        RunLauncher(serve, pair[1], program);
    }
    close(pair[1]);
    if (pid < 0) {
        close(pair[0]);
        return;
    }
    launcher.pid = pid;
    launcher.owner = program;
    launcher.control = pair[0];
}

std::optional<Child> Launch()
{
    Launcher& launcher = TheLauncher();
    int pair[2];
    {
        const std::lock_guard lock(launcher.mutex);
        if (launcher.pid <= 0 || launcher.owner != getpid())
            return std::nullopt;
        if (!SocketPair(SOCK_STREAM, pair))
            return std::nullopt;
        const bool sent = SendSocket(launcher.control, pair[1]);
        close(pair[1]);
        if (!sent) {
            Forget(launcher);
            close(pair[0]);
            return std::nullopt;
        }
    }
    const pid_t pid = ReadPid(pair[0]);
    // Through syscall: this glibc declares pidfd_open for C only.
    const int pidfd = pid > 0 ? static_cast<int>(syscall(SYS_pidfd_open, pid, 0)) : -1;
    if (pidfd < 0) {
        // The launcher could not fork, is gone or does not answer; closing the socket ends a
        // child it started, and from now on the program forks its children itself.
        close(pair[0]);
        const std::lock_guard lock(launcher.mutex);
        if (launcher.owner == getpid())
            Forget(launcher);
        return std::nullopt;
    }
    return Child{pid, pidfd, pair[0]};
}

pid_t Pid()
{
    Launcher& launcher = TheLauncher();
    const std::lock_guard lock(launcher.mutex);
    return launcher.owner == getpid() ? launcher.pid : 0;
}

} // namespace ChildLauncher
