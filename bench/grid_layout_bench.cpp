// Laying out the main window's tabs at start-up and after the determinant's order is moved to
// the largest size: the time and the peak memory with the default largest size (20) against
// the largest the settings allow (32767). A few cells are filled in the shown corner, as a
// user would have them. Each run is a child process with its own window on the offscreen
// platform, its address space capped so that a layout that grows with the grid's area fails
// instead of swapping.
//
// Usage: grid_layout_bench [rounds]

#include "child_run.h"
#include "quorvex_.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr rlim_t AddressSpaceCap = rlim_t{4} << 30;

struct Variant {
    const char* name;
    int largest; // MaxSiz in the settings file
    int order;   // the determinant's order set after start-up; 0 leaves the default
};

std::size_t LayOut(const Variant& variant)
{
    const rlimit cap{AddressSpaceCap, AddressSpaceCap};
    ::setrlimit(RLIMIT_AS, &cap);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "grid_layout_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QTemporaryDir folder;
    std::ofstream(folder.filePath("quorvex.ini").toStdString())
        << "[Ustawienia]\r\nWersja=0\r\nMaxSiz=" << variant.largest << "\r\n";

    TForm1 form(nullptr, nullptr, folder.path());
    form.show();
    QApplication::processEvents();
    Workspace& model = form.Model();
    if (variant.order > 0)
        model.ScrollBar1.SetPosition(variant.order);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            model.StringGrid1.SetCell(c, r, std::to_string(r * 1000 + c));
    QApplication::processEvents();
    form.grab();
    return static_cast<std::size_t>(model.StringGrid1.RowCount() - 1);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const Variant variants[] = {
        {"largest 20, start-up", 20, 0},
        {"largest 32767, start-up", 32767, 0},
        {"largest 20, order 20", 20, 20},
        {"largest 32767, order 20", 32767, 20},
        {"largest 32767, order 2000", 32767, 2000},
        {"largest 32767, order 32767", 32767, 32767},
    };
    std::printf("%-28s %16s %10s %7s\n", "variant", "time ms", "peak MB", "order");
    for (const Variant& variant : variants) {
        std::vector<Run> runs;
        for (int round = 0; round < rounds; ++round)
            runs.push_back(InChild([&] { return LayOut(variant); }));
        if (std::any_of(runs.begin(), runs.end(), [](const Run& r) { return !r.finished; })) {
            std::printf("%-28s failed within %llu GB of address space\n", variant.name,
                        static_cast<unsigned long long>(AddressSpaceCap >> 30));
            continue;
        }
        std::sort(runs.begin(), runs.end(),
                  [](const Run& a, const Run& b) { return a.milliseconds < b.milliseconds; });
        double peak = 0;
        for (const Run& r : runs)
            peak = std::max(peak, r.peakMegabytes);
        std::printf("%-28s %7.1f..%-8.1f %10.1f %7zu\n", variant.name, runs.front().milliseconds,
                    runs.back().milliseconds, peak, runs.front().cellsFilled);
    }
    return 0;
}
