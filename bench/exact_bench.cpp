// Exact arithmetic on FLINT against python3-sympy (the Debian package scripts/setup.sh
// installs, run by the system's interpreter whatever python3 comes first on PATH) on the same
// matrices in the same run: the exact determinant and inverse at orders 20, 50 and 100, on
// integer matrices (-99 .. 99) and on two-figure decimals (-0.99 .. 0.99). Then the determinant
// above order 15, exact and rounded once, against the elimination it replaced, at orders 16, 50 and
// 200. Wall-clock seconds for sympy (a separate process); this process's CPU seconds for FLINT.

#include "bench_support.h"
#include "determinant.h"
#include "numbers/cell_number.h"
#include "numbers/number_text.h"
#include "rational_matrix.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Returns n * n cell texts row by row. The generator comes in by reference, so each call carries
// on its sequence and successive matrices differ.
std::vector<std::string> RandomTexts(int n, bool decimals, std::mt19937& random)
{
    std::uniform_int_distribution<int> value(-99, 99);
    std::vector<std::string> texts;
    for (int i = 0; i < n * n; ++i) {
        const int v = value(random);
        if (!decimals) {
            texts.push_back(std::to_string(v));
            continue;
        }
        // The sign is split off so that the padding zero can go between the point and a single
        // digit: -7 becomes "-0.07", 42 becomes "0.42" and 0 becomes "0.00".
        const int magnitude = v < 0 ? -v : v;
        texts.push_back(std::string(v < 0 ? "-" : "") + "0." + (magnitude < 10 ? "0" : "") +
                        std::to_string(magnitude));
    }
    return texts;
}

// A negative sympy time stands for a run without a result within the limit, so the ratio is then
// only a lower bound: limit 120 and flint 0.5 give "> 240".
std::string Ratio(double sympy, double flint, double limit)
{
    char text[64];
    if (sympy < 0)
        std::snprintf(text, sizeof text, "> %.0f", limit / flint);
    else
        std::snprintf(text, sizeof text, "%.0f", sympy / flint);
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    const double limit = argc > 1 ? std::atof(argv[1]) : 120;
    // Set before any text is parsed, because RandomTexts writes a point.
    DecimalSeparator = '.';
    // The fixed seed repeats the same matrices from run to run, so timings can be compared.
    std::mt19937 random(2024);
    // The process id keeps the files of benches running at the same time apart.
    const std::string path = "/tmp/tabulon_exact_bench_" + std::to_string(getpid());

    std::printf("exact determinant and inverse, FLINT (CPU s) against %s (s), limit %.0f s\n",
                SympyName().c_str(), limit);
    std::printf("%-9s %5s %10s %10s %8s %10s %10s %8s\n", "matrix", "order", "det flint",
                "det sympy", "ratio", "inv flint", "inv sympy", "ratio");
    for (bool decimals : {false, true}) {
        for (int n : {20, 50, 100}) {
            const auto texts = RandomTexts(n, decimals, random);
            RationalMatrix a(n, n);
            // Texts are parsed before the clock starts, so the FLINT figures cover the arithmetic
            // alone. At n = 20, index 43 lands in row 2, column 3.
            for (int i = 0; i < n * n; ++i)
                a.Set(i / n, i % n, ExactCellNumber(texts[i]));
            const double detFlint = ThreadCpuSeconds([&] { (void)a.Determinant(); });
            RationalMatrix inverse(n, n);
            const double invFlint = ThreadCpuSeconds([&] { (void)a.Invert(inverse); });
            {
                // The enclosing block closes the stream, which flushes the whole matrix to disk
                // before SymPy is started on it.
                std::ofstream out(path);
                for (const auto& t : texts)
                    out << t << '\n';
            }
            // The times come back in the order of the expressions: determinant first, inverse
            // second.
            const auto sympy = SympySeconds(path, n, n, {"M.det", "M.inv"}, limit);
            const double detSympy = sympy[0], invSympy = sympy[1];
            std::printf("%-9s %5d %10.4f %10.3f %8s %10.4f %10.3f %8s\n",
                        decimals ? "decimal" : "integer", n, detFlint, detSympy,
                        Ratio(detSympy, detFlint, limit).c_str(), invFlint, invSympy,
                        Ratio(invSympy, invFlint, limit).c_str());
        }
    }
    std::remove(path.c_str());

    std::printf(
        "\ndeterminant above order 15: exact and rounded once against elimination (CPU s)\n");
    std::printf("%5s %12s %12s %8s\n", "order", "rounded", "elimination", "ratio");
    for (int n : {16, 50, 200}) {
        std::vector<Extended> a(static_cast<std::size_t>(n) * n);
        // A 1 x 1 request yields one decimal text per element. Both methods below then work on the
        // same parsed values.
        for (auto& x : a)
            x = ParseNumber(RandomTexts(1, true, random)[0]);
        // Collects every result so that the compiler can't discard the timed calls as unused.
        Extended sink = 0;
        // The quick orders 16 and 50 repeat 20 times to steady the mean, order 200 only 3 times.
        const int rounds = n < 100 ? 20 : 3;
        const double rounded = ThreadCpuSeconds([&] {
                                   for (int i = 0; i < rounds; ++i)
                                       sink += ExactDeterminant(n, a.data()).Rounded();
                               }) /
                               rounds;
        const double elimination = ThreadCpuSeconds([&] {
                                       for (int i = 0; i < rounds; ++i)
                                           sink += GaussDeterminant(n, a.data());
                                   }) /
                                   rounds;
        // Unlike the first table, a ratio above 1 here means the exact route is the slower one.
        std::printf("%5d %12.6f %12.6f %8.1f\n", n, rounded, elimination, rounded / elimination);
        // This test makes the sum count as used; at most it prints a space.
        if (sink == 12345)
            std::printf(" ");
    }
    return 0;
}
