// Exact arithmetic on FLINT against python3-sympy (the Debian package scripts/setup.sh
// installs, run by the system's interpreter whatever python3 comes first on PATH) on the same
// matrices in the same run: the exact determinant and inverse at orders 20, 50 and 100, on
// integer matrices (-99 .. 99) and on two-figure decimals (-0.99 .. 0.99). Then the determinant
// above order 15, exact and rounded once, against the elimination it replaced, at orders 16, 50 and
// 200. Wall-clock seconds for sympy (a separate process); this process's CPU seconds for FLINT.

#include "bench_support.h"
#include "cell_number.h"
#include "determinant.h"
#include "number_text.h"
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

// The interpreter that python3-sympy belongs to.
constexpr char kSystemPython[] = "/usr/bin/python3";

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
        const int magnitude = v < 0 ? -v : v;
        texts.push_back(std::string(v < 0 ? "-" : "") + "0." + (magnitude < 10 ? "0" : "") +
                        std::to_string(magnitude));
    }
    return texts;
}

// sympy's seconds for det() and inv() of the matrix in `path` (n texts per row), or a
// negative value when it did not finish within the limit.
void SympySeconds(const std::string& path, int n, double limit, double& det, double& inv)
{
    const std::string script =
        "import sys, time, signal\n"
        "from sympy import Matrix, Rational\n"
        "texts = open(sys.argv[1]).read().split()\n"
        "n = int(sys.argv[2]); limit = int(sys.argv[3])\n"
        "M = Matrix(n, n, [Rational(t) for t in texts])\n"
        "def timed(f):\n"
        "    signal.alarm(limit)\n"
        "    try:\n"
        "        t = time.perf_counter(); f(); return time.perf_counter() - t\n"
        "    except TimeoutError:\n"
        "        return -1\n"
        "    finally:\n"
        "        signal.alarm(0)\n"
        "def alarm(*_): raise TimeoutError()\n"
        "signal.signal(signal.SIGALRM, alarm)\n"
        "print(timed(M.det), timed(M.inv))\n";
    const std::string scriptPath = path + ".py";
    std::ofstream(scriptPath) << script;
    const std::string command = std::string(kSystemPython) + " " + scriptPath + " " + path + " " +
                                std::to_string(n) + " " + std::to_string(static_cast<int>(limit));
    det = inv = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf %lf", &det, &inv) != 2)
            det = inv = -1;
        pclose(pipe);
    }
}

std::string Ratio(double sympy, double flint, double limit)
{
    char text[64];
    if (sympy < 0)
        std::snprintf(text, sizeof text, "> %.0f", limit / flint);
    else
        std::snprintf(text, sizeof text, "%.0f", sympy / flint);
    return text;
}

// "sympy 1.12 (/usr/bin/python3)", or what went wrong.
std::string SympyName()
{
    std::string version = "not found";
    const std::string command =
        std::string(kSystemPython) + " -c 'import sympy; print(sympy.__version__)' 2>/dev/null";
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char text[64] = {};
        if (std::fscanf(pipe, "%63s", text) == 1)
            version = text;
        pclose(pipe);
    }
    return "sympy " + version + " (" + kSystemPython + ")";
}

} // namespace

int main(int argc, char** argv)
{
    const double limit = argc > 1 ? std::atof(argv[1]) : 120;
    DecimalSeparator = '.';
    std::mt19937 random(2024);
    const std::string path = "/tmp/tabulon_exact_bench_" + std::to_string(getpid());

    std::printf("exact determinant and inverse, FLINT (CPU s) against %s (s), limit %.0f s\n",
                SympyName().c_str(), limit);
    std::printf("%-9s %5s %10s %10s %8s %10s %10s %8s\n", "matrix", "order", "det flint",
                "det sympy", "ratio", "inv flint", "inv sympy", "ratio");
    for (bool decimals : {false, true}) {
        for (int n : {20, 50, 100}) {
            const auto texts = RandomTexts(n, decimals, random);
            RationalMatrix a(n, n);
            for (int i = 0; i < n * n; ++i)
                a.Set(i / n, i % n, ExactCellNumber(texts[i]));
            const double detFlint = ThreadCpuSeconds([&] { (void)a.Determinant(); });
            RationalMatrix inverse(n, n);
            const double invFlint = ThreadCpuSeconds([&] { (void)a.Invert(inverse); });
            {
                std::ofstream out(path);
                for (const auto& t : texts)
                    out << t << '\n';
            }
            double detSympy = -1, invSympy = -1;
            SympySeconds(path, n, limit, detSympy, invSympy);
            std::printf("%-9s %5d %10.4f %10.3f %8s %10.4f %10.3f %8s\n",
                        decimals ? "decimal" : "integer", n, detFlint, detSympy,
                        Ratio(detSympy, detFlint, limit).c_str(), invFlint, invSympy,
                        Ratio(invSympy, invFlint, limit).c_str());
        }
    }
    std::remove(path.c_str());
    std::remove((path + ".py").c_str());

    std::printf(
        "\ndeterminant above order 15: exact and rounded once against elimination (CPU s)\n");
    std::printf("%5s %12s %12s %8s\n", "order", "rounded", "elimination", "ratio");
    for (int n : {16, 50, 200}) {
        std::vector<Extended> a(static_cast<std::size_t>(n) * n);
        for (auto& x : a)
            x = ParseNumber(RandomTexts(1, true, random)[0]);
        Extended sink = 0;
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
        std::printf("%5d %12.6f %12.6f %8.1f\n", n, rounded, elimination, rounded / elimination);
        if (sink == 12345)
            std::printf(" ");
    }
    return 0;
}
