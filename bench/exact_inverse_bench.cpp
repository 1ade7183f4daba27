// The inverse's zero test by a determinant modulo a prime against the rounded exact
// determinant it replaced, at orders 100 and 400, on integer and on long-fraction matrices
// (same answer required); then the exact inverse against one bare fmpq_mat_inv of the same
// matrix, at orders 50, 100 and 200, on integers and two-figure decimals. CPU seconds of this
// thread, best of a few rounds taken in turns.

#include "bench_support.h"
#include "determinant_zero_test.h"
#include "rational.h"
#include "rational_matrix.h"

#include <flint/fmpq_mat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Integers -99 .. 99, or full 64-bit significands in (-1/2, 1/2) as the inverse command's
// decimals mostly are.
std::vector<Extended> RandomElements(int n, bool fractions, std::mt19937_64& random)
{
    std::vector<Extended> a(static_cast<std::size_t>(n) * n);
    for (Extended& x : a)
        x = fractions ? std::ldexp(static_cast<Extended>(random() | (1ULL << 63)), -64) - 0.5L
                      : static_cast<Extended>(static_cast<int>(random() % 199) - 99);
    return a;
}

// The exact determinant as the zero test computed it before: every element's full 64-bit
// significand as an integer, so even small integers became 64-bit entries.
[[gnu::noinline]] bool FullSignificandDeterminantIsZero(int n, const Extended* elems)
{
    fmpz_mat_t B;
    fmpz_mat_init(B, n, n);
    for (int i = 0; i < n; ++i) {
        int lowest = INT_MAX;
        for (int j = 0; j < n; ++j) {
            int e = 0;
            std::frexp(elems[i * n + j], &e);
            if (elems[i * n + j] != 0)
                lowest = std::min(lowest, e - 64);
        }
        for (int j = 0; j < n; ++j) {
            int e = 0;
            const Extended fraction = std::frexp(std::fabs(elems[i * n + j]), &e);
            fmpz* entry = fmpz_mat_entry(B, i, j);
            fmpz_set_ui(entry, static_cast<ulong>(std::ldexp(fraction, 64)));
            if (elems[i * n + j] != 0)
                fmpz_mul_2exp(entry, entry, static_cast<ulong>(e - 64 - lowest));
            if (elems[i * n + j] < 0)
                fmpz_neg(entry, entry);
        }
    }
    fmpz_t det;
    fmpz_init(det);
    fmpz_mat_det(det, B);
    const bool zero = fmpz_is_zero(det);
    fmpz_clear(det);
    fmpz_mat_clear(B);
    return zero;
}

bool ZeroTests()
{
    std::printf("inverse's zero test (CPU s): before, the exact determinant on full 64-bit "
                "significands;\nexact, the rounded exact determinant now; modular, the test "
                "now; exact? whether it needed the exact value\n");
    std::printf("%-9s %5s %10s %10s %10s %8s %8s %6s %6s\n", "matrix", "order", "before", "exact",
                "modular", "b/m", "e/m", "same", "exact?");
    bool allSame = true;
    std::mt19937_64 random(25);
    for (bool fractions : {false, true}) {
        for (int n : {100, 400}) {
            const auto a = RandomElements(n, fractions, random);
            double before = 1e300, exact = 1e300, modular = 1e300;
            bool exactZero = false, beforeZero = false;
            DeterminantZeroTest test;
            for (int round = 0; round < (n <= 100 ? 5 : 2); ++round) {
                before = std::min(before, ThreadCpuSeconds([&] {
                                      beforeZero = FullSignificandDeterminantIsZero(n, a.data());
                                  }));
                exact = std::min(exact, ThreadCpuSeconds([&] {
                                     exactZero = ExactDeterminant(n, a.data()).Rounded() == 0;
                                 }));
                modular = std::min(
                    modular, ThreadCpuSeconds([&] { test = TestDeterminantForZero(n, a.data()); }));
            }
            // Not zero exactly: no value of these rounds to zero in Extended.
            const bool same = exactZero == test.roundsToZero && beforeZero == exactZero;
            allSame = allSame && same;
            std::printf("%-9s %5d %10.4f %10.4f %10.4f %8.1f %8.1f %6s %6s\n",
                        fractions ? "fraction" : "integer", n, before, exact, modular,
                        before / modular, exact / modular, same ? "yes" : "NO",
                        test.exactNeeded ? "yes" : "no");
        }
    }
    return allSame;
}

bool Inverses()
{
    std::printf("\nexact inverse: RationalMatrix::Invert against one fmpq_mat_inv (CPU s)\n");
    std::printf("%-9s %5s %10s %10s %8s %6s\n", "matrix", "order", "fmpq_inv", "Invert", "ratio",
                "same");
    bool allSame = true;
    std::mt19937_64 random(26);
    for (bool decimals : {false, true}) {
        for (int n : {50, 100, 200}) {
            // -99 .. 99, or the same over 100: what the exact commands read from two-figure
            // decimals.
            RationalMatrix a(n, n);
            fmpq_mat_t bare, bareInverse;
            fmpq_mat_init(bare, n, n);
            fmpq_mat_init(bareInverse, n, n);
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j) {
                    const int v = static_cast<int>(random() % 199) - 99;
                    a.Set(i, j, decimals ? Rational(v) / Rational(100) : Rational(v));
                    fmpq_set_si(fmpq_mat_entry(bare, i, j), v, decimals ? 100 : 1);
                }
            RationalMatrix inverse(n, n);
            double tBare = 1e300, tInvert = 1e300;
            // With a checkpoint, as the command calls it.
            const RationalMatrix::Checkpoint checkpoint = [](std::uint64_t, std::uint64_t) {
                return true;
            };
            for (int round = 0; round < (n <= 100 ? 5 : 2); ++round) {
                tBare = std::min(tBare, ThreadCpuSeconds([&] { fmpq_mat_inv(bareInverse, bare); }));
                tInvert = std::min(tInvert,
                                   ThreadCpuSeconds([&] { (void)a.Invert(inverse, checkpoint); }));
            }
            bool same = true;
            for (int i = 0; i < n && same; ++i)
                for (int j = 0; j < n && same; ++j) {
                    char* text = fmpq_get_str(nullptr, 10, fmpq_mat_entry(bareInverse, i, j));
                    same = inverse.At(i, j).Text() == text;
                    flint_free(text);
                }
            allSame = allSame && same;
            std::printf("%-9s %5d %10.4f %10.4f %8.2f %6s\n", decimals ? "decimal" : "integer", n,
                        tBare, tInvert, tInvert / tBare, same ? "yes" : "NO");
            fmpq_mat_clear(bare);
            fmpq_mat_clear(bareInverse);
        }
    }
    return allSame;
}

} // namespace

int main()
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as it is measured, even into a file
    const bool zeroSame = ZeroTests();
    const bool inverseSame = Inverses();
    return zeroSame && inverseSame ? 0 : 1;
}
