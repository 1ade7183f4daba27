#include "commands/worker_thread.h"
#include "rational.h"
#include "rational_matrix.h"
#include "stoppable_call.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>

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

bool NoChildLeft()
{
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

TEST(StoppableCall, ResultsFromTheChildEqualThoseInProcess)
{
    const int n = 9;
    const RationalMatrix a = Mixed(n);
    RationalMatrix singular(3, 3);
    singular.Set(0, 0, Quotient(1, 3));
    singular.Set(1, 0, Quotient(2, 3));

    const Rational det = a.Determinant();
    RationalMatrix inverse(n, n);
    ASSERT_EQ(a.Invert(inverse), RationalMatrix::Outcome::Done);

    const ScopedStopRequest neverStop([] { return false; });
    EXPECT_EQ(a.Determinant().Text(), det.Text());
    EXPECT_EQ(singular.Determinant().Text(), "0");
    RationalMatrix fromChild(n, n);
    ASSERT_EQ(a.Invert(fromChild), RationalMatrix::Outcome::Done);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            ASSERT_EQ(fromChild.At(i, j).Text(), inverse.At(i, j).Text()) << i << "," << j;
    RationalMatrix untouched(3, 3);
    untouched.Set(2, 2, Quotient(5, 7));
    EXPECT_EQ(singular.Invert(untouched), RationalMatrix::Outcome::Singular);
    EXPECT_EQ(untouched.At(2, 2).Text(), "5/7");
    EXPECT_TRUE(NoChildLeft());
}

// A stop that is already requested ends a call in a child before it starts, so a call that
// still answers ran in place: a determinant of integers of a machine word that FLINT ends
// sooner than a child would start (about order 100 of two-digit integers), nothing heavier.
TEST(StoppableCall, OnlyShortIntegerDeterminantsStayInPlace)
{
    constexpr std::int64_t kWord = (std::int64_t{1} << 62) - 1; // FLINT's largest one-word integer
    const struct {
        const char* name;
        int n;
        std::int64_t largest; // entries in -largest..largest
        int denominator;
        bool inPlace;
    } cases[] = {
        {"order 100, two digits", 100, 99, 1, true},
        {"order 64, a whole word", 64, kWord, 1, true},
        {"order 120, two digits", 120, 99, 1, false},
        {"order 100, 20-digit integers beyond a word", 100, -1, 1, false},
        {"order 100, halves", 100, 99, 2, false},
        {"order 90, a whole word", 90, kWord, 1, false},
    };
    for (const auto& c : cases) {
        std::mt19937_64 random(static_cast<unsigned>(c.n));
        RationalMatrix a(c.n, c.n);
        for (int i = 0; i < c.n; ++i)
            for (int j = 0; j < c.n; ++j) {
                const Rational value =
                    c.largest < 0
                        ? Rational::FromDecimal(random() & 1, std::to_string(random()) + "7", 0)
                        : Rational(static_cast<std::int64_t>(
                              random() % (2 * static_cast<std::uint64_t>(c.largest) + 1))) -
                              Rational(c.largest);
                a.Set(i, j, value / Rational(c.denominator));
            }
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
    const auto start = std::chrono::steady_clock::now();
    const ScopedStopRequest stopSoon(
        [&] { return std::chrono::steady_clock::now() - start > std::chrono::milliseconds(200); });
    EXPECT_THROW((void)a.Determinant(), CallStopped);
    RationalMatrix inverse(200, 200);
    inverse.Set(0, 0, Quotient(1, 2));
    EXPECT_EQ(a.Invert(inverse), RationalMatrix::Outcome::Stopped);
    EXPECT_EQ(inverse.At(0, 0).Text(), "1/2");
    EXPECT_TRUE(NoChildLeft());
}

// What both front ends rely on: a cancel during one long FLINT call ends the work as cancelled.
TEST(StoppableCall, CancelledWorkerEndsWithoutAFailure)
{
    const RationalMatrix a = Heavy(200);
    WorkerThread worker([&a](TaskProgress&) { (void)a.Determinant(); });
    EXPECT_FALSE(worker.WaitFor(std::chrono::milliseconds(200)));
    worker.Progress().Cancel();
    EXPECT_FALSE(worker.Finish());
    EXPECT_TRUE(NoChildLeft());
}

} // namespace
