#include "stoppable_call.h"

#include "child_launcher.h"
#include "flint_access.h"
#include "stoppable_flint.h"

#include <fcntl.h>
#include <gmp.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

namespace {

thread_local const std::function<bool()>* t_stopRequested = nullptr;

// How often a running child's caller asks whether to stop: well inside the second that a
// cancel may take.
constexpr int kPollMs = 20;

// Calls of less weight (CallWeight) stay in place.
constexpr std::uint64_t kChildWeight = std::uint64_t{1} << 16;

// Orders and byte counts that come through a pipe are checked against these before use.
constexpr std::uint64_t kMaxOrder = std::uint64_t{1} << 20;
constexpr std::uint64_t kMaxMessageBytes = std::uint64_t{1} << 40;

// The calls a child can run.
enum class Operation : std::uint64_t {
    RationalDeterminant = 1,
    RationalInverse,
    RationalReducedEchelon,
    IntegerDeterminant,
};

enum ReplyStatus : std::uint64_t { kDone = 0, kOutOfMemory = 3, kFailed = 4 };

// A call's input: one of the matrices, by the operation.
struct Call {
    Operation operation;
    const fmpq_mat_struct* rationals = nullptr;
    const fmpz_mat_struct* integers = nullptr;
};

// Where its answer goes.
struct Answer {
    fmpq* rational = nullptr;
    fmpq_mat_struct* matrix = nullptr;
    fmpz* integer = nullptr;
    bool invertible = true;
};

void PutWord(std::string& bytes, std::uint64_t word)
{
    bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
}

// GMP's limbs are the encoding's words: integers are copied, not converted.
static_assert(sizeof(mp_limb_t) == 8 && GMP_NUMB_BITS == 64 &&
              std::endian::native == std::endian::little);

// The magnitude's 64-bit words, lowest first, after one word holding their count and the sign,
// read from FLINT's own integer without a copy.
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
    const std::size_t words = mpz_size(z);
    PutWord(bytes, (std::uint64_t{words} << 1) | (mpz_sgn(z) < 0 ? 1 : 0));
    bytes.append(reinterpret_cast<const char*>(mpz_limbs_read(z)), words * 8);
}

std::size_t EncodedBytes(const fmpz* value)
{
    if (!COEFF_IS_MPZ(*value))
        return *value == 0 ? 8 : 16;
    return 8 + 8 * mpz_size(COEFF_TO_PTR(*value));
}

void PutMatrix(std::string& bytes, const fmpq_mat_struct* matrix)
{
    std::size_t size = bytes.size();
    for (slong r = 0; r < fmpq_mat_nrows(matrix); ++r)
        for (slong c = 0; c < fmpq_mat_ncols(matrix); ++c)
            size += EncodedBytes(fmpq_numref(fmpq_mat_entry(matrix, r, c))) +
                    EncodedBytes(fmpq_denref(fmpq_mat_entry(matrix, r, c)));
    bytes.reserve(size);
    for (slong r = 0; r < fmpq_mat_nrows(matrix); ++r)
        for (slong c = 0; c < fmpq_mat_ncols(matrix); ++c) {
            PutInteger(bytes, fmpq_numref(fmpq_mat_entry(matrix, r, c)));
            PutInteger(bytes, fmpq_denref(fmpq_mat_entry(matrix, r, c)));
        }
}

void PutMatrix(std::string& bytes, const fmpz_mat_struct* matrix)
{
    std::size_t size = bytes.size();
    for (slong r = 0; r < fmpz_mat_nrows(matrix); ++r)
        for (slong c = 0; c < fmpz_mat_ncols(matrix); ++c)
            size += EncodedBytes(fmpz_mat_entry(matrix, r, c));
    bytes.reserve(size);
    for (slong r = 0; r < fmpz_mat_nrows(matrix); ++r)
        for (slong c = 0; c < fmpz_mat_ncols(matrix); ++c)
            PutInteger(bytes, fmpz_mat_entry(matrix, r, c));
}

class ByteReader {
public:
    ByteReader(const char* bytes, std::size_t size) : m_bytes(bytes), m_size(size) {}

    std::uint64_t Word()
    {
        Need(8);
        std::uint64_t word = 0;
        std::memcpy(&word, m_bytes + m_at, 8);
        m_at += 8;
        return word;
    }

    // Straight into FLINT's integer: one word fits its small form (or is promoted by it),
    // more are imported into the multiword form in place.
    void Integer(fmpz* value)
    {
        const std::uint64_t head = Word();
        const std::uint64_t words = head >> 1;
        if (words > (m_size - m_at) / 8 || words > std::uint64_t{INT_MAX})
            throw std::runtime_error("a message cut short");
        if (words == 0) {
            fmpz_zero(value);
        } else if (words == 1) {
            std::uint64_t magnitude = 0;
            std::memcpy(&magnitude, m_bytes + m_at, 8);
            fmpz_set_ui(value, magnitude);
        } else {
            __mpz_struct* z = _fmpz_promote(value);
            const auto limbs = static_cast<mp_size_t>(words);
            std::memcpy(mpz_limbs_write(z, limbs), m_bytes + m_at, words * 8);
            mpz_limbs_finish(z, limbs);
            _fmpz_demote_val(value);
        }
        if (head & 1)
            fmpz_neg(value, value);
        m_at += words * 8;
    }

    void Rational(fmpq* value)
    {
        Integer(fmpq_numref(value));
        Integer(fmpq_denref(value));
        if (fmpz_sgn(fmpq_denref(value)) <= 0)
            throw std::runtime_error("a denominator that is not positive");
    }

    void Matrix(fmpq_mat_struct* matrix)
    {
        for (slong r = 0; r < fmpq_mat_nrows(matrix); ++r)
            for (slong c = 0; c < fmpq_mat_ncols(matrix); ++c)
                Rational(fmpq_mat_entry(matrix, r, c));
    }

    void Matrix(fmpz_mat_struct* matrix)
    {
        for (slong r = 0; r < fmpz_mat_nrows(matrix); ++r)
            for (slong c = 0; c < fmpz_mat_ncols(matrix); ++c)
                Integer(fmpz_mat_entry(matrix, r, c));
    }

private:
    void Need(std::uint64_t count) const
    {
        if (count > m_size - m_at)
            throw std::runtime_error("a message cut short");
    }

    const char* m_bytes;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The call itself, in whichever process runs it.
void Compute(const Call& call, Answer& answer)
{
    switch (call.operation) {
    case Operation::RationalDeterminant:
        fmpq_mat_det(answer.rational, call.rationals);
        return;
    case Operation::RationalInverse:
        answer.invertible = fmpq_mat_inv(answer.matrix, call.rationals) != 0;
        return;
    case Operation::RationalReducedEchelon:
        fmpq_mat_rref(answer.matrix, call.rationals);
        return;
    case Operation::IntegerDeterminant:
        fmpz_mat_det(answer.integer, call.integers);
        return;
    }
}

// A reply: its status and the length of what follows, then the answer.
constexpr std::size_t kReplyHead = 16;

std::string Reply(const Call& call)
{
    std::string bytes(kReplyHead, '\0');
    std::uint64_t status = kDone;
    try {
        const FlintFlagShield shield;
        const fmpq_mat_struct* in = call.rationals;
        switch (call.operation) {
        case Operation::RationalDeterminant: {
            ScopedFmpqMat det(1, 1);
            Answer answer;
            answer.rational = fmpq_mat_entry(det.get(), 0, 0);
            Compute(call, answer);
            PutMatrix(bytes, det.get());
            break;
        }
        case Operation::RationalInverse:
        case Operation::RationalReducedEchelon: {
            ScopedFmpqMat result(fmpq_mat_nrows(in), fmpq_mat_ncols(in));
            Answer answer;
            answer.matrix = result.get();
            Compute(call, answer);
            PutWord(bytes, answer.invertible ? 1 : 0);
            if (answer.invertible)
                PutMatrix(bytes, result.get());
            break;
        }
        case Operation::IntegerDeterminant: {
            ScopedFmpz det;
            Answer answer;
            answer.integer = det.get();
            Compute(call, answer);
            PutInteger(bytes, det.get());
            break;
        }
        }
    } catch (const std::bad_alloc&) {
        status = kOutOfMemory;
    } catch (...) {
        status = kFailed;
    }
    if (status != kDone)
        bytes.resize(kReplyHead);
    const std::uint64_t length = bytes.size() - kReplyHead;
    std::memcpy(bytes.data(), &status, 8);
    std::memcpy(bytes.data() + 8, &length, 8);
    return bytes;
}

// A reply as it arrives: the head, then the length it gives, read in place.
class ReplyBuffer {
public:
    // A reply cut short is a child that ended early, which FLINT does when an allocation
    // fails and the system when memory runs out.
    bool Complete() const { return m_filled == m_size && m_filled >= kReplyHead; }
    const char* Data() const { return m_bytes ? m_bytes.get() : m_head; }
    std::size_t Size() const { return m_size; }

    // One read from fd; false at its end or on an error.
    bool ReadFrom(int fd, int flags)
    {
        char* into = m_bytes ? m_bytes.get() : m_head;
        const ssize_t got = recv(fd, into + m_filled, m_size - m_filled, flags);
        if (got < 0 && errno == EINTR)
            return true;
        if (got <= 0)
            return false;
        m_filled += static_cast<std::size_t>(got);
        if (m_filled == kReplyHead && !m_bytes) {
            std::uint64_t length = 0;
            std::memcpy(&length, m_head + 8, 8);
            if (length > kMaxMessageBytes)
                throw std::runtime_error("a reply longer than any answer");
            if (length > 0) {
                // Not cleared first: the reply is written over it.
                m_size = kReplyHead + static_cast<std::size_t>(length);
                m_bytes.reset(new char[m_size]);
                std::memcpy(m_bytes.get(), m_head, kReplyHead);
            }
        }
        return true;
    }

private:
    char m_head[kReplyHead] = {};
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size = kReplyHead;
    std::size_t m_filled = 0;
};

// The caller's side of a reply: the answer into `answer`, or the child's failure thrown.
void TakeReply(const ReplyBuffer& reply, const Call& call, Answer& answer)
{
    ByteReader in(reply.Data(), reply.Size());
    const std::uint64_t status = in.Word();
    (void)in.Word();
    if (status == kOutOfMemory)
        throw std::bad_alloc();
    if (status != kDone)
        throw std::runtime_error("the computation failed");
    switch (call.operation) {
    case Operation::RationalDeterminant:
        in.Rational(answer.rational);
        return;
    case Operation::RationalInverse:
    case Operation::RationalReducedEchelon:
        answer.invertible = in.Word() != 0;
        if (answer.invertible)
            in.Matrix(answer.matrix);
        return;
    case Operation::IntegerDeterminant:
        in.Integer(answer.integer);
        return;
    }
}

bool SendAll(int fd, const char* bytes, std::size_t size)
{
    std::size_t at = 0;
    while (at < size) {
        const ssize_t put = send(fd, bytes + at, size - at, MSG_NOSIGNAL);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += static_cast<std::size_t>(put);
    }
    return true;
}

// A child forked from the program, killed unless it was already reaped, and its socket closed.
class ForkedChild {
public:
    ForkedChild(pid_t pid, int socket) : m_pid(pid), m_socket(socket) {}
    ForkedChild(const ForkedChild&) = delete;
    ForkedChild& operator=(const ForkedChild&) = delete;
    ~ForkedChild()
    {
        close(m_socket);
        kill(m_pid, SIGKILL);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    int Socket() const { return m_socket; }

private:
    pid_t m_pid;
    int m_socket;
};

// The reply of a child forked from the program: the fallback when there is no launcher.
// Nothing when no child could be started (the caller then does the work itself).
std::optional<ReplyBuffer> ReplyOfForkedChild(const Call& call, const std::function<bool()>& stop)
{
    int fds[2];
    if (!ChildLauncher::SocketPair(SOCK_STREAM, fds))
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
            _exit(1);
        const std::string reply = Reply(call);
        _exit(SendAll(fds[1], reply.data(), reply.size()) ? 0 : 1);
    }
    close(fds[1]);
    const ForkedChild child(pid, fds[0]);
    ReplyBuffer reply;
    while (!reply.Complete()) {
        if (stop())
            throw CallStopped();
        pollfd ready{child.Socket(), POLLIN, 0};
        if (poll(&ready, 1, kPollMs) <= 0)
            continue;
        if (!reply.ReadFrom(child.Socket(), 0))
            break;
    }
    if (!reply.Complete())
        throw std::bad_alloc();
    return reply;
}

std::string Request(const Call& call)
{
    const bool integers = call.operation == Operation::IntegerDeterminant;
    std::string bytes;
    PutWord(bytes, static_cast<std::uint64_t>(call.operation));
    PutWord(bytes, static_cast<std::uint64_t>(integers ? fmpz_mat_nrows(call.integers)
                                                       : fmpq_mat_nrows(call.rationals)));
    PutWord(bytes, static_cast<std::uint64_t>(integers ? fmpz_mat_ncols(call.integers)
                                                       : fmpq_mat_ncols(call.rationals)));
    PutWord(bytes, 0);
    const std::size_t head = bytes.size();
    if (integers)
        PutMatrix(bytes, call.integers);
    else
        PutMatrix(bytes, call.rationals);
    const std::uint64_t length = bytes.size() - head;
    std::memcpy(bytes.data() + head - 8, &length, 8);
    return bytes;
}

bool ReceiveAll(int fd, char* bytes, std::size_t size)
{
    std::size_t at = 0;
    while (at < size) {
        const ssize_t got = recv(fd, bytes + at, size - at, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += static_cast<std::size_t>(got);
    }
    return true;
}

// A launched child's work: the request read from its socket (every size checked), the reply
// written back.
void ServeRequest(int socket)
{
    std::uint64_t head[4];
    if (!ReceiveAll(socket, reinterpret_cast<char*>(head), sizeof head))
        return;
    const std::uint64_t operation = head[0];
    const std::uint64_t rows = head[1];
    const std::uint64_t cols = head[2];
    const std::uint64_t length = head[3];
    if (operation < static_cast<std::uint64_t>(Operation::RationalDeterminant) ||
        operation > static_cast<std::uint64_t>(Operation::IntegerDeterminant) || rows > kMaxOrder ||
        cols > kMaxOrder || length > kMaxMessageBytes)
        return;
    std::string reply;
    try {
        std::string bytes(length, '\0');
        if (!ReceiveAll(socket, bytes.data(), bytes.size()))
            return;
        ByteReader in(bytes.data(), bytes.size());
        Call call{static_cast<Operation>(operation)};
        const auto r = static_cast<slong>(rows);
        const auto c = static_cast<slong>(cols);
        if (call.operation == Operation::IntegerDeterminant) {
            ScopedFmpzMat input(r, c);
            in.Matrix(input.get());
            call.integers = input.get();
            reply = Reply(call);
        } else {
            ScopedFmpqMat input(r, c);
            in.Matrix(input.get());
            call.rationals = input.get();
            reply = Reply(call);
        }
    } catch (const std::bad_alloc&) {
        reply.assign(kReplyHead, '\0');
        reply[0] = static_cast<char>(kOutOfMemory);
    } catch (...) {
        reply.assign(kReplyHead, '\0');
        reply[0] = static_cast<char>(kFailed);
    }
    SendAll(socket, reply.data(), reply.size());
}

// A child of the launcher, ended with its socket: the launcher then reaps it. Killed through
// its pidfd, which cannot name another process even if the launcher died and the pid was
// reused.
class LaunchedChild {
public:
    explicit LaunchedChild(const ChildLauncher::Child& child) : m_child(child) {}
    LaunchedChild(const LaunchedChild&) = delete;
    LaunchedChild& operator=(const LaunchedChild&) = delete;
    ~LaunchedChild()
    {
        syscall(SYS_pidfd_send_signal, m_child.pidfd, SIGKILL, nullptr, 0);
        close(m_child.pidfd);
        close(m_child.socket);
    }
    int Socket() const { return m_child.socket; }
    int Pidfd() const { return m_child.pidfd; }

private:
    ChildLauncher::Child m_child;
};

// The reply of a child of the launcher; nothing when there is no launcher.
std::optional<ReplyBuffer> ReplyOfLaunchedChild(const Call& call, const std::function<bool()>& stop)
{
    const std::optional<ChildLauncher::Child> launched = ChildLauncher::Launch();
    if (!launched)
        return std::nullopt;
    const LaunchedChild child(*launched);
    {
        // A child that cannot take it has ended, which the reply below shows.
        const std::string request = Request(call);
        SendAll(child.Socket(), request.data(), request.size());
    }
    ReplyBuffer reply;
    pollfd ready[2] = {{child.Socket(), POLLIN, 0}, {child.Pidfd(), POLLIN, 0}};
    while (!reply.Complete()) {
        if (stop())
            throw CallStopped();
        if (poll(ready, 2, kPollMs) <= 0)
            continue;
        if (ready[0].revents != 0 && !reply.ReadFrom(child.Socket(), 0))
            break;
        if (ready[1].revents != 0) {
            // Ended: what it wrote before is all in the socket.
            while (!reply.Complete() && reply.ReadFrom(child.Socket(), MSG_DONTWAIT)) {
            }
            break;
        }
    }
    if (!reply.Complete())
        throw std::bad_alloc();
    return reply;
}

// Runs the call in place, or with a stop request in force and a call that may not end soon, in
// a child: of the launcher where there is one, else forked from the program.
void StoppableCall(const Call& call, bool endsSoon, Answer& answer)
{
    const FlintFlagShield shield;
    if (t_stopRequested == nullptr || endsSoon) {
        Compute(call, answer);
        return;
    }
    std::optional<ReplyBuffer> reply = ReplyOfLaunchedChild(call, *t_stopRequested);
    if (!reply)
        reply = ReplyOfForkedChild(call, *t_stopRequested);
    if (!reply) {
        Compute(call, answer);
        return;
    }
    TakeReply(*reply, call, answer);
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

// Other calls weigh their rows times the bits of all their entries: lighter than this, such as
// an inverse of a 10 x 10 matrix of three-digit integers (weight 10 * 1000), they end within
// a few milliseconds.
bool EndsSoon(const fmpq_mat_struct* input)
{
    return CallWeight(input) < kChildWeight;
}

std::uint64_t CallWeight(const fmpz_mat_struct* input)
{
    std::uint64_t bits = 0;
    for (slong r = 0; r < fmpz_mat_nrows(input); ++r)
        for (slong c = 0; c < fmpz_mat_ncols(input); ++c)
            bits += fmpz_bits(fmpz_mat_entry(input, r, c));
    return bits * static_cast<std::uint64_t>(fmpz_mat_nrows(input));
}

// FLINT's determinant of integers of a machine word works prime by prime, and its time follows
// the order and the bits closely: about order x (bits + log2 order) / 64 primes (Hadamard's
// bound), an elimination of order^3 steps for each. On this scale an order-200 matrix of
// two-digit integers weighs 979 000 and takes 18 ms on an AMD EPYC core.
std::uint64_t PrimeWeight(slong n, std::uint64_t bits)
{
    const auto order = static_cast<std::uint64_t>(n);
    const std::uint64_t primes = order * (bits + std::bit_width(order)) / 64 + 1;
    return primes * order * order * order / 384;
}

// Determinants that weigh less end within some 20 ms here, a fifth of the tenth of a second a
// cancel may wait even on a core five times slower: they stay in place.
constexpr std::uint64_t kShortDeterminant = std::uint64_t{1} << 20;

bool DeterminantEndsSoon(const fmpz_mat_struct* input)
{
    std::uint64_t bits = 0;
    for (slong r = 0; r < fmpz_mat_nrows(input); ++r)
        for (slong c = 0; c < fmpz_mat_ncols(input); ++c) {
            const fmpz* entry = fmpz_mat_entry(input, r, c);
            if (COEFF_IS_MPZ(*entry))
                return CallWeight(input) < kChildWeight;
            bits = std::max<std::uint64_t>(bits, fmpz_bits(entry));
        }
    return PrimeWeight(fmpz_mat_nrows(input), bits) < kShortDeterminant;
}

// FLINT takes a determinant of fractions as that of the integers each row times the least
// common multiple of its denominators (decimals of ten places stay within a word), divided
// after: weighed as that.
bool DeterminantEndsSoon(const fmpq_mat_struct* input)
{
    const slong n = fmpq_mat_nrows(input);
    std::uint64_t bits = 0;
    ScopedFmpz multiple;
    for (slong r = 0; r < n; ++r) {
        fmpz_one(multiple.get());
        for (slong c = 0; c < n; ++c) {
            const fmpz* denominator = fmpq_denref(fmpq_mat_entry(input, r, c));
            if (fmpz_is_one(denominator))
                continue;
            fmpz_lcm(multiple.get(), multiple.get(), denominator);
            if (fmpz_bits(multiple.get()) > FLINT_BITS - 2)
                return CallWeight(input) < kChildWeight;
        }
        const std::uint64_t scale = fmpz_bits(multiple.get());
        for (slong c = 0; c < n; ++c) {
            const fmpq* entry = fmpq_mat_entry(input, r, c);
            // The bits of numerator x multiple / denominator, at most one too many.
            const std::uint64_t entryBits =
                fmpz_bits(fmpq_numref(entry)) + (fmpz_equal(fmpq_denref(entry), multiple.get())
                                                     ? 0
                                                     : scale + 1 - fmpz_bits(fmpq_denref(entry)));
            if (entryBits > FLINT_BITS - 2)
                return CallWeight(input) < kChildWeight;
            bits = std::max(bits, entryBits);
        }
    }
    return PrimeWeight(n, bits) < kShortDeterminant;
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

void StartCallLauncher()
{
    ChildLauncher::Start(ServeRequest);
}

void StoppableDeterminant(fmpq* det, const fmpq_mat_struct* input)
{
    Answer answer;
    answer.rational = det;
    StoppableCall({Operation::RationalDeterminant, input}, DeterminantEndsSoon(input), answer);
}

bool StoppableInverse(fmpq_mat_struct* inverse, const fmpq_mat_struct* input)
{
    Answer answer;
    answer.matrix = inverse;
    StoppableCall({Operation::RationalInverse, input}, EndsSoon(input), answer);
    return answer.invertible;
}

void StoppableReducedEchelon(fmpq_mat_struct* matrix)
{
    Answer answer;
    answer.matrix = matrix;
    StoppableCall({Operation::RationalReducedEchelon, matrix}, EndsSoon(matrix), answer);
}

void StoppableDeterminant(fmpz* det, const fmpz_mat_struct* input)
{
    Answer answer;
    answer.integer = det;
    StoppableCall({Operation::IntegerDeterminant, nullptr, input}, DeterminantEndsSoon(input),
                  answer);
}
