#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs an action in a child process under limits, so a hang or a runaway read fails the test
// instead of stopping or exhausting the test run. The action's text comes back to the parent.
struct ChildLimits {
    unsigned seconds = 10;
    rlim_t extraAddressSpace = 0; // bytes above what the child has at the start; 0: no limit
    rlim_t fileSize = 0;          // largest file the child may write; 0: no limit
    bool unprivileged = false;    // as the user "nobody" when the test runs as root
};

struct ChildOutcome {
    bool finished = false; // false: killed, e.g. by the time limit
    std::string text;
};

// Address-space limits break the sanitizers' shadow memory; those builds skip the memory limit.
#if defined(__SANITIZE_ADDRESS__)
#define TABULON_NO_ADDRESS_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TABULON_NO_ADDRESS_LIMIT 1
#endif
#endif

inline rlim_t CurrentAddressSpace()
{
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    return static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

inline ChildOutcome RunInChild(const ChildLimits& limits,
                               const std::function<std::string()>& action)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        ::alarm(limits.seconds);
        std::signal(SIGXFSZ, SIG_IGN);
        if (limits.fileSize) {
            const rlimit size{limits.fileSize, limits.fileSize};
            ::setrlimit(RLIMIT_FSIZE, &size);
        }
#ifndef TABULON_NO_ADDRESS_LIMIT
        if (limits.extraAddressSpace) {
            const rlim_t total = CurrentAddressSpace() + limits.extraAddressSpace;
            const rlimit space{total, total};
            ::setrlimit(RLIMIT_AS, &space);
        }
#endif
        if (limits.unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        std::string text;
        try {
            text = action();
        } catch (const std::exception& error) {
            text = std::string("exception: ") + error.what();
        } catch (...) {
            text = "exception";
        }
        const bool sent =
            ::write(pipeEnds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    ChildOutcome outcome;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        outcome.text.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "no child";
        return outcome;
    }
    outcome.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!outcome.finished)
        outcome.text = WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                                           : "exit " + std::to_string(WEXITSTATUS(status));
    return outcome;
}
