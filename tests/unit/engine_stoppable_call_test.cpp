#include "bounded_child.h"
#include "child_launcher.h"
#include "commands/worker_thread.h"
#include "linear_system.h"
#include "rational.h"
#include "rational_matrix.h"
#include "stoppable_call.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

Rational Quotient(std::int64_t p, std::int64_t q)
{
    return Rational(p) / Rational(q);
}

// Entries of both signs, several machine words long, and fractions: heavy enough for a child.
RationalMatrix Mixed(int n)
{
    RationalMatrix a(n, n);
    const Rational big = Rational::FromDecimal(false, std::string(150, '7'), 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a.Set(i, j,
                  (i + j) % 3 == 0 ? big * Quotient(i - j, 1 + i * j) : Quotient(i - 2 * j, j + 3));
    return a;
}

// Integers of a few thousand bits: an exact determinant of order 200 takes minutes.
RationalMatrix Heavy(int n)
{
    RationalMatrix a(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a.Set(i, j,
                  Rational::FromDecimal((i * 7 + j) % 5 == 0,
                                        std::to_string(i * 131 + j * 17 + 1) +
                                            std::string(900, static_cast<char>('1' + (i + j) % 9)),
                                        0));
    return a;
}

std::vector<pid_t> ChildrenOf(pid_t pid)
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& task :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream list(task.path() / "children");
        for (pid_t child = 0; list >> child;)
            children.push_back(child);
    }
    return children;
}

// The children computing for this process: its own but the launcher, and the launcher's.
std::vector<pid_t> ComputingChildren()
{
    const pid_t launcher = ChildLauncher::Pid();
    std::vector<pid_t> children = launcher > 0 ? ChildrenOf(launcher) : std::vector<pid_t>{};
    for (const pid_t child : ChildrenOf(getpid()))
        if (child != launcher)
            children.push_back(child);
    return children;
}

// A launcher reaps its children once the caller has let go of them: give it a moment.
bool NoChildLeft()
{
    for (int wait = 0; wait < 100; ++wait) {
        if (ComputingChildren().empty())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

char ProcessState(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const auto end = line.rfind(')');
    return end == std::string::npos || end + 2 >= line.size() ? '?' : line[end + 2];
}

// Children from the launcher, or, with the launcher killed, forked from this process.
enum class Path { Launcher, Fork };
const Path kPaths[] = {Path::Launcher, Path::Fork};

const char* Name(Path path)
{
    return path == Path::Launcher ? "from the launcher" : "forked, the launcher killed";
}

void Use(Path path)
{
    if (path == Path::Launcher) {
        StartCallLauncher();
        ASSERT_GT(ChildLauncher::Pid(), 0);
        return;
    }
    const pid_t launcher = ChildLauncher::Pid();
    if (launcher <= 0)
        return;
    kill(launcher, SIGKILL);
    while (ProcessState(launcher) != 'Z')
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// A stop request that never stops and notes whether a child of the given path was computing.
class Watch {
public:
    explicit Watch(Path path) : m_path(path) {}
    std::function<bool()> Never()
    {
        return [this] {
            const pid_t launcher = ChildLauncher::Pid();
            if (m_path == Path::Launcher)
                m_sawChild |= launcher > 0 && !ChildrenOf(launcher).empty();
            else
                m_sawChild |= launcher == 0 && !ComputingChildren().empty();
            return false;
        };
    }
    bool SawChild() const { return m_sawChild; }

private:
    Path m_path;
    bool m_sawChild = false;
};

std::string Texts(const ExactMatrix& m)
{
    std::string texts;
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c)
            texts += m.At(r, c).Text() + (c + 1 < m.Cols() ? " " : ";");
    return texts;
}

// Each call a child can run, as its caller sees the answer.
struct NamedCall {
    const char* name;
    std::function<std::string()> answer;
};

std::vector<NamedCall> NamedCalls()
{
    const int n = 9;
    const auto a = std::make_shared<const RationalMatrix>(Mixed(n));
    auto lastRowDependent = std::make_shared<RationalMatrix>(Mixed(n));
    for (int j = 0; j < n; ++j)
        lastRowDependent->Set(n - 1, j, lastRowDependent->At(0, j) * Quotient(3, 7));
    const std::shared_ptr<const RationalMatrix> singular = lastRowDependent;
    std::vector<std::int64_t> integers(40 * 40);
    std::mt19937_64 random(7);
    // The full 64 bits: beyond FLINT's one-word integers, so that the call goes to a child.
    for (std::int64_t& value : integers)
        value = static_cast<std::int64_t>(random());
    const auto inverse = [](const RationalMatrix& m) {
        RationalMatrix result(m.Rows(), m.Cols());
        switch (m.Invert(result)) {
        case RationalMatrix::Outcome::Done:
            return Texts(ExactMatrix::From(result));
        case RationalMatrix::Outcome::Singular:
            return std::string("singular");
        case RationalMatrix::Outcome::Stopped:
            break;
        }
        return std::string("stopped");
    };
    const ExactMatrix wide =
        ExactMatrix::Beside(ExactMatrix::From(*singular), ExactMatrix::From(*a).Columns(0, 3));
    return {
        {"rational determinant", [a] { return a->Determinant().Text(); }},
        {"inverse", [a, inverse] { return inverse(*a); }},
        {"inverse of a singular matrix", [singular, inverse] { return inverse(*singular); }},
        {"reduced row echelon form", [wide] { return Texts(ReducedEchelon(wide)->reduced); }},
        {"integer determinant",
         [integers] { return ExactDeterminant(40, integers.data()).Text(); }},
    };
}

TEST(StoppableCall, EveryNamedCallAnswersInAChildAsInPlace)
{
    const std::vector<NamedCall> calls = NamedCalls();
    std::vector<std::string> inPlace;
    for (const NamedCall& call : calls)
        inPlace.push_back(call.answer());
    EXPECT_EQ(inPlace[2], "singular");
    for (const Path path : kPaths) {
        Use(path);
        for (std::size_t i = 0; i < calls.size(); ++i) {
            Watch watch(path);
            const ScopedStopRequest neverStop(watch.Never());
            EXPECT_EQ(calls[i].answer(), inPlace[i]) << calls[i].name << ", " << Name(path);
            EXPECT_TRUE(watch.SawChild()) << calls[i].name << ", " << Name(path);
        }
        EXPECT_TRUE(NoChildLeft()) << Name(path);
    }
}

// A stop that is already requested ends a call in a child before it starts, so a call that
// still answers ran in place: a determinant that FLINT takes prime by prime (integers, or rows
// that their denominators' multiple turns into integers, of a machine word) and ends within
// some 20 ms (about order 200 of two-digit integers), nothing heavier.
TEST(StoppableCall, OnlyShortDeterminantsStayInPlace)
{
    using Entry = std::function<Rational(std::mt19937_64&, int, int)>;
    const auto within = [](std::int64_t largest, std::int64_t denominator) -> Entry {
        return [=](std::mt19937_64& random, int, int) {
            const auto span = 2 * static_cast<std::uint64_t>(largest) + 1;
            return (Rational(static_cast<std::int64_t>(random() % span)) - Rational(largest)) /
                   Rational(denominator);
        };
    };
    constexpr std::int64_t kWord = (std::int64_t{1} << 62) - 1; // FLINT's largest one-word integer
    constexpr std::int64_t kTenPlaces = 10'000'000'000;
    const struct {
        const char* name;
        int n;
        Entry entry;
        bool inPlace;
    } cases[] = {
        {"order 200, two digits", 200, within(99, 1), true},
        {"order 220, two digits", 220, within(99, 1), false},
        {"order 120, a whole word", 120, within(kWord, 1), true},
        {"order 150, a whole word", 150, within(kWord, 1), false},
        {"order 100, halves", 100, within(99, 2), true},
        {"order 100, decimals of ten places", 100, within(100 * kTenPlaces - 1, kTenPlaces), true},
        {"order 200, decimals of ten places", 200, within(100 * kTenPlaces - 1, kTenPlaces), false},
        {"order 100, 20-digit integers beyond a word", 100,
         [](std::mt19937_64& random, int, int) {
             return Rational::FromDecimal(random() & 1, std::to_string(random()) + "7", 0);
         },
         false},
        {"order 30, denominators whose multiple is beyond a word", 30,
         [](std::mt19937_64& random, int i, int j) {
             return Rational(static_cast<std::int64_t>(random() % 99)) /
                    Rational((std::int64_t{1} << 20) + 7 * (i + j * 31) + 1);
         },
         false},
    };
    for (const auto& c : cases) {
        std::mt19937_64 random(static_cast<unsigned>(c.n));
        RationalMatrix a(c.n, c.n);
        for (int i = 0; i < c.n; ++i)
            for (int j = 0; j < c.n; ++j)
                a.Set(i, j, c.entry(random, i, j));
        const std::string det = a.Determinant().Text();
        const ScopedStopRequest stopAtOnce([] { return true; });
        if (c.inPlace)
            EXPECT_EQ(a.Determinant().Text(), det) << c.name;
        else
            EXPECT_THROW((void)a.Determinant(), CallStopped) << c.name;
    }
    EXPECT_TRUE(NoChildLeft());
}

// Without the child these would run for minutes: a hang here is the fault.
TEST(StoppableCall, AStopEndsTheCallAndItsChild)
{
    const RationalMatrix a = Heavy(200);
    for (const Path path : kPaths) {
        Use(path);
        const auto start = std::chrono::steady_clock::now();
        const ScopedStopRequest stopSoon([&] {
            return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200);
        });
        EXPECT_THROW((void)a.Determinant(), CallStopped) << Name(path);
        RationalMatrix inverse(200, 200);
        inverse.Set(0, 0, Quotient(1, 2));
        EXPECT_EQ(a.Invert(inverse), RationalMatrix::Outcome::Stopped) << Name(path);
        EXPECT_EQ(inverse.At(0, 0).Text(), "1/2");
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
        EXPECT_TRUE(NoChildLeft()) << Name(path);
        if (path == Path::Launcher) {
            EXPECT_EQ(kill(ChildLauncher::Pid(), 0), 0) << "the launcher ended with the call";
        }
    }
}

// Killed from outside, or by the system when memory runs out, a child leaves no answer: that
// is reported as out of memory, as FLINT's own abort on a failed allocation is.
TEST(StoppableCall, AChildThatDiesIsOutOfMemory)
{
    const RationalMatrix a = Heavy(200);
    for (const Path path : kPaths) {
        Use(path);
        const ScopedStopRequest killTheChild([] {
            for (const pid_t child : ComputingChildren())
                kill(child, SIGKILL);
            return false;
        });
        EXPECT_THROW((void)a.Determinant(), std::bad_alloc) << Name(path);
        EXPECT_TRUE(NoChildLeft()) << Name(path);
    }
}

// In a process of its own, its address space capped 16 MB above what it holds when it starts
// the launcher: the inverse's entries (some 60 x 1000 bits each) need several times that.
TEST(StoppableCall, AChildUnderAnAddressSpaceCapIsOutOfMemory)
{
#ifdef TABULON_NO_ADDRESS_LIMIT
    GTEST_SKIP() << "this build cannot cap its address space";
#endif
    ChildLimits limits;
    limits.seconds = 60;
    limits.extraAddressSpace = rlim_t{16} << 20;
    const ChildOutcome outcome = RunInChild(limits, [] {
        RationalMatrix a(60, 60);
        std::mt19937_64 random(60);
        for (int i = 0; i < 60; ++i)
            for (int j = 0; j < 60; ++j) {
                std::string digits = "1";
                while (digits.size() < 300)
                    digits += std::to_string(random());
                a.Set(i, j, Rational::FromDecimal(random() & 1, digits, 0));
            }
        StartCallLauncher();
        if (ChildLauncher::Pid() <= 0)
            return std::string("no launcher");
        const ScopedStopRequest neverStop([] { return false; });
        try {
            RationalMatrix inverse(60, 60);
            (void)a.Invert(inverse);
            return std::string("answered");
        } catch (const std::bad_alloc&) {
        }
        // The failure was the child's: this process has room left.
        std::vector<char> room(std::size_t{8} << 20, '\1');
        return std::string("out of memory");
    });
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.text, "out of memory");
}

// What both front ends rely on: a cancel during one long FLINT call ends the work as cancelled.
TEST(StoppableCall, CancelledWorkerEndsWithoutAFailure)
{
    Use(Path::Launcher);
    const RationalMatrix a = Heavy(200);
    WorkerThread worker([&a](TaskProgress&) { (void)a.Determinant(); });
    EXPECT_FALSE(worker.WaitFor(std::chrono::milliseconds(200)));
    worker.Progress().Cancel();
    EXPECT_FALSE(worker.Finish());
    EXPECT_TRUE(NoChildLeft());
}

} // namespace
