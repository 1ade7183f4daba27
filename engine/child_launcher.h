#pragma once

#include <sys/types.h>

#include <optional>

// A small process started with the program, while it holds almost nothing, that forks the
// children of stoppable calls (stoppable_call.h) on request. Forking the program itself costs
// in proportion to the memory it holds (its page tables are copied, and the child then faults
// on every page it shares); a child of the launcher costs what a child of an empty program does.
//
// Each child gets one socket of its own: it first writes its pid as one 64-bit word, then
// serves the call (`serve`). The launcher kills and reaps a child once the program has closed
// its end of that socket, never before, so the pid still names the child when the program
// opens a pidfd on it.
namespace ChildLauncher {

// What a child does with its socket; it ends the child on return.
using Serve = void (*)(int socket);

// Once, early in main: later calls, and calls in a process the program forked, start a
// launcher of their own only where the one in force belongs to another process.
void Start(Serve serve);

struct Child {
    pid_t pid;
    int pidfd; // readable once the child has ended; signal it through this, not the pid
    int socket;
};

// A new child, or nothing when there is no launcher (never started, or gone): the caller then
// forks the child itself.
std::optional<Child> Launch();

// The launcher's pid, 0 when there is none in this process.
pid_t Pid();

// A close-on-exec socket pair kept off the standard descriptors: a program started with one of
// them closed would otherwise write its output into the socket.
bool SocketPair(int type, int (&fds)[2]);

} // namespace ChildLauncher
