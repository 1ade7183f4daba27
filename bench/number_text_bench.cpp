// Parsing and formatting a million values, each timed against the C library doing the
// nearest equivalent job in the same run, so the ratio survives a change of machine.

#include "bench_support.h"
#include "numbers/number_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 1000000;

// Both times come in as seconds and are printed in milliseconds. A ratio above 1 means slower than
// the baseline: 0.2 s against 0.1 s prints 2.00.
void Report(const char* what, double ours, double baseline, const char* baselineName)
{
    std::printf("%-34s %8.1f ms  %-22s %8.1f ms  ratio %5.2f\n", what, ours * 1e3, baselineName,
                baseline * 1e3, ours / baseline);
}

} // namespace

int main()
{
    // Must match the texts made below, where snprintf writes a point in the default C locale.
    DecimalSeparator = '.';
    // The fixed seed gives every run the same sequence of random bits, so runs time comparable
    // input.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> exponent(-40, 40);

    std::vector<Extended> values(kCount);
    std::vector<std::string> texts(kCount);
    for (int i = 0; i < kCount; ++i) {
        // Cell-like numbers: short ones mostly, some with many digits, a spread of scales.
        const Extended v =
            static_cast<Extended>(mantissa(random)) * std::pow(10.0L, exponent(random));
        values[i] = v;
        char buffer[64];
        // Indices 0, 4, 8 and so on get up to 18 significant digits, the others up to 6.
        std::snprintf(buffer, sizeof buffer, i % 4 == 0 ? "%.18Lg" : "%.6Lg", v);
        texts[i] = buffer;
    }

    // Storing each sum in a volatile keeps the compiler from dropping the parsing loops as unused
    // work.
    volatile Extended sink = 0;
    const double parse = WallSeconds([&] {
        Extended sum = 0;
        for (const std::string& t : texts)
            sum += ParseNumber(t);
        sink = sum;
    });
    const double strtoldTime = WallSeconds([&] {
        Extended sum = 0;
        for (const std::string& t : texts)
            sum += std::strtold(t.c_str(), nullptr);
        sink = sum;
    });
    // Only the first 100000 texts are tried, and building each prefixed string is part of the
    // measured time.
    const double isNumberRejecting = WallSeconds([&] {
        std::size_t accepted = 0;
        for (int i = 0; i < kCount / 10; ++i)
            accepted += IsNumber("x" + texts[i]);
        sink = static_cast<Extended>(accepted);
    });

    // Summed over all three formatting passes and printed at the end, so their results count as
    // used.
    std::size_t length = 0;
    const double general = WallSeconds([&] {
        for (Extended v : values)
            length += FormatNumber(v, FloatFormat::General, 15, 0).size();
    });
    const double fixed = WallSeconds([&] {
        for (Extended v : values)
            length += FormatNumber(v, FloatFormat::Fixed, 15, 18).size();
    });
    const double snprintfTime = WallSeconds([&] {
        char buffer[64];
        for (Extended v : values)
            length += static_cast<std::size_t>(std::snprintf(buffer, sizeof buffer, "%.15Lg", v));
    });

    std::printf("%d values (%zu characters written)\n", kCount, length);
    Report("ParseNumber", parse, strtoldTime, "strtold");
    // Times 10 scales the 100000 calls up to the million strtold calls they are set against.
    Report("IsNumber, rejected text (1/10 n)", isNumberRejecting * 10, strtoldTime, "strtold");
    Report("FormatNumber general 15/0", general, snprintfTime, "snprintf %.15Lg");
    Report("FormatNumber fixed 15/18", fixed, snprintfTime, "snprintf %.15Lg");
    (void)sink;
    return 0;
}
