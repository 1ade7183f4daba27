#include "stoppable_call.h"

#include "stoppable_flint.h"

#include <fcntl.h>
#include <gmp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>
#include <string>

namespace {

thread_local const std::function<bool()>* t_stopRequested = nullptr;

// How often a running child's caller asks whether to stop: well inside the second that a
// cancel may take.
constexpr int kPollMs = 20;

// Starting a child costs a few milliseconds (more for a large program); lighter calls, such
// as the exact determinant of a 10 x 10 matrix of three-digit integers (weight 10 * 1000),
// end sooner than that in place.
constexpr std::uint64_t kChildWeight = std::uint64_t{1} << 16;

enum ChildExit { kChildDone = 0, kChildOutOfMemory = 3, kChildFailed = 4 };

void PutWord(std::string& bytes, std::uint64_t word)
{
    bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
}

// The magnitude's 64-bit words after one word holding their count and the sign, read from
// FLINT's own integer without a copy.
void PutInteger(std::string& bytes, const fmpz* value)
{
    if (!COEFF_IS_MPZ(*value)) {
        const slong small = *value;
        PutWord(bytes, (std::uint64_t{small != 0} << 1) | (small < 0 ? 1 : 0));
        if (small != 0)
            PutWord(bytes, small < 0 ? 0 - static_cast<std::uint64_t>(small)
                                     : static_cast<std::uint64_t>(small));
        return;
    }
    const __mpz_struct* z = COEFF_TO_PTR(*value);
    const std::size_t words = (mpz_sizeinbase(z, 2) + 63) / 64;
    PutWord(bytes, (std::uint64_t{words} << 1) | (mpz_sgn(z) < 0 ? 1 : 0));
    const std::size_t at = bytes.size();
    bytes.resize(at + words * 8);
    mpz_export(bytes.data() + at, nullptr, -1, 8, 0, 0, z);
}

class ByteReader {
public:
    explicit ByteReader(const std::string& bytes) : m_bytes(bytes) {}

    std::uint64_t Word()
    {
        Need(8);
        std::uint64_t word = 0;
        std::memcpy(&word, m_bytes.data() + m_at, 8);
        m_at += 8;
        return word;
    }

    // Straight into FLINT's integer: one word fits its small form (or is promoted by it),
    // more are imported into the multiword form in place.
    void Integer(fmpz* value)
    {
        const std::uint64_t head = Word();
        const std::size_t words = head >> 1;
        Need(words * 8);
        if (words == 0) {
            fmpz_zero(value);
        } else if (words == 1) {
            std::uint64_t magnitude = 0;
            std::memcpy(&magnitude, m_bytes.data() + m_at, 8);
            fmpz_set_ui(value, magnitude);
        } else {
            mpz_import(_fmpz_promote(value), words, -1, 8, 0, 0, m_bytes.data() + m_at);
        }
        if (head & 1)
            fmpz_neg(value, value);
        m_at += words * 8;
    }

private:
    void Need(std::size_t count) const
    {
        if (count > m_bytes.size() - m_at)
            throw std::runtime_error("the child's result is cut short");
    }

    const std::string& m_bytes;
    std::size_t m_at = 0;
};

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t put = write(fd, bytes.data() + at, bytes.size() - at);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += static_cast<std::size_t>(put);
    }
    return true;
}

// The child's end: killed unless it was already reaped, and its pipe closed.
class ChildProcess {
public:
    ChildProcess(pid_t pid, int pipe) : m_pid(pid), m_pipe(pipe) {}
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess()
    {
        close(m_pipe);
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            Reap();
        }
    }

    int Pipe() const { return m_pipe; }

    int Reap()
    {
        int status = 0;
        while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = 0;
        return status;
    }

private:
    pid_t m_pid;
    int m_pipe;
};

// What `work` puts into its bytes, run in a child process that ends as soon as `stop` says so;
// nothing when no child could be started (the caller then does the work itself).
std::optional<std::string> RunInChild(const std::function<void(std::string&)>& work,
                                      const std::function<bool()>& stop)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        close(fds[0]);
        // Nobody would read the result of an orphan.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(kChildFailed);
        int exitCode = kChildDone;
        try {
            std::string bytes;
            work(bytes);
            if (!WriteAll(fds[1], bytes))
                exitCode = kChildFailed;
        } catch (const std::bad_alloc&) {
            exitCode = kChildOutOfMemory;
        } catch (...) {
            exitCode = kChildFailed;
        }
        _exit(exitCode);
    }
    close(fds[1]);
    ChildProcess child(pid, fds[0]);
    std::string bytes;
    char buffer[1 << 16];
    for (;;) {
        if (stop())
            throw CallStopped();
        pollfd ready{child.Pipe(), POLLIN, 0};
        if (poll(&ready, 1, kPollMs) <= 0)
            continue;
        const ssize_t got = read(child.Pipe(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    const int status = child.Reap();
    if (WIFEXITED(status) && WEXITSTATUS(status) == kChildDone)
        return bytes;
    if (WIFEXITED(status) && WEXITSTATUS(status) == kChildFailed)
        throw std::runtime_error("the computation failed");
    // Out of memory, whether the child said so, FLINT aborted on a failed allocation or the
    // system ended it.
    throw std::bad_alloc();
}

} // namespace

ScopedStopRequest::ScopedStopRequest(std::function<bool()> requested)
    : m_requested(std::move(requested)), m_previous(t_stopRequested)
{
    t_stopRequested = &m_requested;
}

ScopedStopRequest::~ScopedStopRequest()
{
    t_stopRequested = m_previous;
}

std::uint64_t CallWeight(const fmpq_mat_struct* input)
{
    std::uint64_t bits = 0;
    for (slong r = 0; r < fmpq_mat_nrows(input); ++r)
        for (slong c = 0; c < fmpq_mat_ncols(input); ++c) {
            const fmpq* entry = fmpq_mat_entry(input, r, c);
            bits += fmpz_bits(fmpq_numref(entry)) + fmpz_bits(fmpq_denref(entry));
        }
    return bits * static_cast<std::uint64_t>(fmpq_mat_nrows(input));
}

std::uint64_t CallWeight(const fmpz_mat_struct* input)
{
    std::uint64_t bits = 0;
    for (slong r = 0; r < fmpz_mat_nrows(input); ++r)
        for (slong c = 0; c < fmpz_mat_ncols(input); ++c)
            bits += fmpz_bits(fmpz_mat_entry(input, r, c));
    return bits * static_cast<std::uint64_t>(fmpz_mat_nrows(input));
}

std::uint64_t DeterminantWeight(const fmpq_mat_struct* input)
{
    const slong n = fmpq_mat_nrows(input);
    std::uint64_t bits = 0;
    for (slong r = 0; r < n; ++r)
        for (slong c = 0; c < fmpq_mat_ncols(input); ++c) {
            const fmpq* entry = fmpq_mat_entry(input, r, c);
            if (!fmpz_is_one(fmpq_denref(entry)) || COEFF_IS_MPZ(*fmpq_numref(entry)))
                return CallWeight(input);
            bits = std::max<std::uint64_t>(bits, fmpz_bits(fmpq_numref(entry)));
        }
    // About order x (bits + log2 order) / 64 primes (Hadamard's bound), an elimination of
    // order^3 steps for each: an order-100 matrix of two-digit integers takes some 5-10 ms, what
    // starting and ending a child costs, and weighs just under kChildWeight.
    const auto order = static_cast<std::uint64_t>(n);
    const std::uint64_t primes = order * (bits + std::bit_width(order)) / 64 + 1;
    return primes * order * order * order / 384;
}

bool StoppableCall(fmpq_mat_struct* result, std::uint64_t weight,
                   const std::function<bool(fmpq_mat_struct*)>& compute)
{
    if (t_stopRequested == nullptr || weight < kChildWeight)
        return compute(result);
    const slong rows = fmpq_mat_nrows(result);
    const slong cols = fmpq_mat_ncols(result);
    const auto bytes = RunInChild(
        [&](std::string& out) {
            const bool answer = compute(result);
            PutWord(out, answer ? 1 : 0);
            if (!answer)
                return;
            for (slong r = 0; r < rows; ++r)
                for (slong c = 0; c < cols; ++c) {
                    PutInteger(out, fmpq_numref(fmpq_mat_entry(result, r, c)));
                    PutInteger(out, fmpq_denref(fmpq_mat_entry(result, r, c)));
                }
        },
        *t_stopRequested);
    if (!bytes)
        return compute(result);
    ByteReader in(*bytes);
    if (in.Word() == 0)
        return false;
    for (slong r = 0; r < rows; ++r)
        for (slong c = 0; c < cols; ++c) {
            in.Integer(fmpq_numref(fmpq_mat_entry(result, r, c)));
            in.Integer(fmpq_denref(fmpq_mat_entry(result, r, c)));
        }
    return true;
}

void StoppableCall(fmpz* result, std::uint64_t weight, const std::function<void(fmpz*)>& compute)
{
    if (t_stopRequested == nullptr || weight < kChildWeight) {
        compute(result);
        return;
    }
    const auto bytes = RunInChild(
        [&](std::string& out) {
            compute(result);
            PutInteger(out, result);
        },
        *t_stopRequested);
    if (!bytes) {
        compute(result);
        return;
    }
    ByteReader(*bytes).Integer(result);
}
