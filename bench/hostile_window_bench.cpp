// Hostile sizes in the window, each case in a child process with its own window on the offscreen
// platform, under an address-space cap and a time limit:
//  - a 1000 x 1000 paste of one-digit texts into the determinant grid, undo and redo of it, then
//    one-cell edits, through the window's undo history; against the former steps,
//    which copied every changed grid whole before and after the change (done here as they did);
//  - a load of a file of 1000 rows of 1000 cells;
//  - a transfer and a clear of an order-32767 grid with a few cells filled; against the former
//    transfer, which wrote every cell of the square one by one;
//  - Ctrl+A on an order-32767 grid with a few cells filled, then Delete, its undo, and Ctrl+C;
//    against the former Delete, which emptied every cell of the selection one by one, and the
//    former copy, which gathered every cell's text before writing the text.
// The paste, the load, the transfers and the clears run as the window's handlers run them, the
// window brought up to date after each. A "stall" is the longest the event loop did not run
// meanwhile: the time the window gives no sign, where work behind the progress dialog counts
// only for its part on the GUI thread.
//
// Usage: hostile_window_bench [rounds [text in the names of the cases to run]]

#include "child_run.h"
#include "files/text_block.h"
#include "grid_view.h"
#include "handler_guard.h"
#include "local_text.h"
#include "quorvex_.h"
#include "workspace_undo.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr rlim_t kAddressCap = rlim_t{4} << 30;
constexpr unsigned kSeconds = 120;
constexpr int kPasteOrder = 1000;
constexpr int kEdits = 50;

// The longest time the last Ms call kept the event loop from running: what the user waits for
// without the window answering or the progress dialog showing.
double lastStall = 0;

double Ms(const std::function<void()>& work)
{
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point from) {
        return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
    };
    const auto start = Clock::now();
    auto beat = start;
    lastStall = 0;
    QTimer heartbeat;
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        lastStall = std::max(lastStall, since(beat));
        beat = Clock::now();
    });
    heartbeat.start();
    work();
    lastStall = std::max(lastStall, since(beat));
    return since(start);
}

double ResidentMegabytes()
{
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
           (1024.0 * 1024.0);
}

// A window with the largest size given, shown on the offscreen platform, for `work`.
std::vector<double> InWindow(int largest, const std::function<std::vector<double>(TForm1&)>& work)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "hostile_window_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    QTemporaryDir folder;
    std::ofstream(folder.filePath("quorvex.ini").toStdString())
        << "[Ustawienia]\r\nWersja=0\r\nMaxSiz=" << largest << "\r\n";
    TForm1 form(nullptr, nullptr, folder.path());
    form.show();
    QApplication::processEvents();
    return work(form);
}

std::string OneDigitText(int order)
{
    std::string text;
    for (int r = 0; r < order; ++r) {
        for (int c = 0; c < order; ++c)
            text += c == 0 ? "7" : "\t7";
        text += '\n';
    }
    return text;
}

TextBlock OneDigitBlock(int order)
{
    return ReadTextBlock(OneDigitText(order));
}

// Paste ms, ms per edit, MB per edit, undo ms, redo ms of the paste, as the window runs them:
// the pasted text read, the change recorded, the window brought up to date.
std::vector<double> UndoAfterPaste(TForm1& form)
{
    Workspace& m = form.Model();
    WorkspaceUndo& undo = form.Undo();
    const QString text = QString::fromStdString(OneDigitText(kPasteOrder));
    const double paste = Ms([&] {
        form.PasteText(0, text, 1, 1);
        QApplication::processEvents();
    });
    const double pasteStall = lastStall;
    const double undone = Ms([&] {
        undo.Undo();
        QApplication::processEvents();
    });
    const double undoStall = lastStall;
    const double redone = Ms([&] {
        undo.Redo();
        QApplication::processEvents();
    });
    const double redoStall = lastStall;
    if (m.StringGrid1.Cell(kPasteOrder, kPasteOrder) != "7")
        std::exit(2);
    const double resident = ResidentMegabytes();
    const double edits = Ms([&] {
        for (int i = 1; i <= kEdits; ++i)
            undo.Record([&] { m.StringGrid1.SetCell(i, i, "5"); }, WorkspaceUndo::CellKey(1, i, i));
    });
    const double grown = ResidentMegabytes() - resident;
    return {paste,  edits / kEdits, grown / kEdits, undone,
            redone, pasteStall,     undoStall,      redoStall};
}

// The same with the former steps: every changed grid copied whole before and after the change,
// the history kept within the same budget.
std::vector<double> FormerUndoAfterPaste(TForm1& form)
{
    Workspace& m = form.Model();
    CellGrid& grid = m.StringGrid1;
    struct Step {
        CellGrid::Store before;
        CellGrid::Store after;
    };
    std::vector<Step> history;
    const auto record = [&](const std::function<void()>& change) {
        Step step{grid.Texts(), {}};
        change();
        step.after = grid.Texts();
        history.push_back(std::move(step));
        // Some 130 MB a step: the budget of 256 MB keeps the newest one.
        if (history.size() > 1)
            history.erase(history.begin());
    };
    const TextBlock block = OneDigitBlock(kPasteOrder);
    const double paste = Ms([&] {
        record([&] { m.PasteBlock(grid, 1, 1, block); });
        QApplication::processEvents();
    });
    const double undone = Ms([&] {
        grid.SetTexts(history.back().before);
        QApplication::processEvents();
    });
    const double redone = Ms([&] {
        grid.SetTexts(history.back().after);
        QApplication::processEvents();
    });
    const double resident = ResidentMegabytes();
    constexpr int kFormerEdits = 5;
    const double edits = Ms([&] {
        for (int i = 1; i <= kFormerEdits; ++i)
            record([&] { grid.SetCell(i, i, "5"); });
    });
    const double grown = ResidentMegabytes() - resident;
    return {paste, edits / kFormerEdits, grown / kFormerEdits, undone, redone};
}

// Transfer ms and clear ms, order `order` with a `filled` x `filled` corner filled, as the
// window's menu items run them.
std::vector<double> LargeTransfer(TForm1& form, int order, int filled, bool former)
{
    Workspace& m = form.Model();
    m.ScrollBar1.SetPosition(order);
    m.StringGrid1.SetBlock(
        1, 1, filled, filled,
        std::vector<std::string>(static_cast<std::size_t>(filled) * filled, "12.5"));
    QApplication::processEvents();
    const double transfer = Ms([&] {
        if (former) {
            // The determinant's A into the transposition's A, row by row, cell by cell.
            m.SetShape(m.StringGrid2, m.Shape(m.StringGrid1));
            for (int i = 0; i < m.StringGrid1.RowCount(); ++i)
                m.StringGrid2.AssignRow(i, m.StringGrid1.Rows(i));
        } else {
            form.TransferItem(1);
        }
        QApplication::processEvents();
    });
    const double transferStall = lastStall;
    const double clear = Ms([&] {
        if (former) {
            for (int i = 0; i < m.StringGrid2.RowCount(); ++i)
                m.StringGrid2.ClearRow(i);
        } else {
            form.ClearMatrixItem(2);
        }
        QApplication::processEvents();
    });
    return {transfer, clear, transferStall, lastStall};
}

// Delete ms, undo ms, copy ms and copy MB (the clipboard's text) of the whole of an order-32767
// grid with a 5 x 5 corner and its last cell filled, selected as Ctrl+A selects it; with their
// stalls. A copy that runs out of memory counts -1 ms.
std::vector<double> WholeGridSelected(TForm1& form, bool former)
{
    constexpr int kOrder = 32767;
    Workspace& m = form.Model();
    m.ScrollBar1.SetPosition(kOrder);
    m.StringGrid1.SetBlock(1, 1, 5, 5, std::vector<std::string>(25, "12.5"));
    m.StringGrid1.SetCell(kOrder, kOrder, "1");
    QApplication::processEvents();
    form.StringGrids[0]->selectAll();
    bool outOfMemory = false;
    SetErrorBoxPresenter([&outOfMemory](const std::string&) { outOfMemory = true; });
    const double copy = Ms([&] {
        if (former) {
            Guarded(
                [&] {
                    std::vector<std::vector<std::string>> rows;
                    for (int r = 1; r <= kOrder; ++r) {
                        rows.emplace_back();
                        for (int c = 1; c <= kOrder; ++c)
                            rows.back().push_back(m.StringGrid1.Cell(c, r));
                    }
                    QGuiApplication::clipboard()->setText(FromLocal(WriteTextBlock(rows)));
                },
                nullptr, nullptr, "");
        } else {
            form.CopyCells(0);
        }
        QApplication::processEvents();
    });
    const double copyStall = lastStall;
    const double copied =
        static_cast<double>(QGuiApplication::clipboard()->text().size()) / (1024.0 * 1024.0);
    QGuiApplication::clipboard()->clear();
    const double clear = Ms([&] {
        if (former) {
            form.Undo().Record([&] {
                for (int r = 1; r <= kOrder; ++r)
                    for (int c = 1; c <= kOrder; ++c)
                        m.StringGrid1.SetCell(c, r, std::string());
            });
            form.SyncFromModel();
        } else {
            form.ClearCells(0);
        }
        QApplication::processEvents();
    });
    const double clearStall = lastStall;
    const double undo = Ms([&] {
        form.Undo().Undo();
        form.SyncFromModel();
        QApplication::processEvents();
    });
    if (m.StringGrid1.Cell(kOrder, kOrder) != "1")
        std::exit(2);
    return {clear, clearStall, undo, outOfMemory ? -1 : copy, copyStall, copied};
}

// Load ms of a file of 1000 rows of 1000 one-digit cells dropped on the determinant grid.
std::vector<double> LargeLoad(TForm1& form)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("rows.txt");
    std::ofstream(file.toStdString()) << OneDigitText(kPasteOrder);
    const double load = Ms([&] {
        form.LoadDroppedFile(0, file);
        QApplication::processEvents();
    });
    if (form.Model().StringGrid1.Cell(kPasteOrder, kPasteOrder) != "7")
        std::exit(2);
    return {load, lastStall};
}

struct Case {
    const char* name;
    int largest;
    std::function<std::vector<double>(TForm1&)> work;
    std::vector<const char*> figures;
    bool once = false; // a case that runs into the time limit is run once
};

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as soon as its case is done
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::vector<const char*> undoFigures{"paste ms", "edit ms", "edit MB", "undo ms",
                                               "redo ms"};
    const std::vector<const char*> transferFigures{"transfer ms", "clear ms", "transfer stall",
                                                   "clear stall"};
    std::vector<const char*> pasteFigures = undoFigures;
    pasteFigures.insert(pasteFigures.end(), {"paste stall", "undo stall", "redo stall"});
    const std::vector<const char*> wholeFigures{"delete ms", "delete stall", "undo ms",
                                                "copy ms",   "copy stall",   "copied MB"};
    const Case cases[] = {
        {"1000x1000 paste, edits, undo: former whole-grid steps", 1000, FormerUndoAfterPaste,
         undoFigures},
        {"1000x1000 paste, edits, undo: steps of what changed", 1000, UndoAfterPaste, pasteFigures},
        {"1000x1000 load of rows of cells", 1000, LargeLoad, {"load ms", "load stall"}},
        {"order 2000, 5x5 filled, transfer and clear: former cell by cell", 32767,
         [](TForm1& f) { return LargeTransfer(f, 2000, 5, true); }, transferFigures},
        {"order 2000, 5x5 filled, transfer and clear: stored cells", 32767,
         [](TForm1& f) { return LargeTransfer(f, 2000, 5, false); }, transferFigures},
        {"order 1000, all filled, transfer and clear: former cell by cell", 32767,
         [](TForm1& f) { return LargeTransfer(f, 1000, 1000, true); }, transferFigures},
        {"order 1000, all filled, transfer and clear: stored cells", 32767,
         [](TForm1& f) { return LargeTransfer(f, 1000, 1000, false); }, transferFigures},
        {"order 32767, 5x5 filled, transfer and clear: former cell by cell", 32767,
         [](TForm1& f) { return LargeTransfer(f, 32767, 5, true); }, transferFigures, true},
        {"order 32767, 5x5 filled, transfer and clear: stored cells", 32767,
         [](TForm1& f) { return LargeTransfer(f, 32767, 5, false); }, transferFigures},
        {"order 32767, whole grid selected, copy, Delete, undo: former cell by cell", 32767,
         [](TForm1& f) { return WholeGridSelected(f, true); }, wholeFigures, true},
        {"order 32767, whole grid selected, copy, Delete, undo: stored cells", 32767,
         [](TForm1& f) { return WholeGridSelected(f, false); }, wholeFigures},
    };
    std::printf("address-space cap %llu GB, time limit %u s, %d rounds; ranges over the rounds\n",
                static_cast<unsigned long long>(kAddressCap >> 30), kSeconds, rounds);
    const std::string only = argc > 2 ? argv[2] : "";
    for (const Case& c : cases) {
        if (std::string(c.name).find(only) == std::string::npos)
            continue;
        std::vector<std::vector<double>> runs;
        for (int round = 0; round < (c.once ? 1 : rounds); ++round)
            runs.push_back(
                FiguresInChild([&] { return InWindow(c.largest, c.work); }, kAddressCap, kSeconds));
        std::printf("%s\n", c.name);
        if (std::any_of(runs.begin(), runs.end(), [](const auto& r) { return r.empty(); })) {
            std::printf("  did not finish within the cap and the time limit\n");
            continue;
        }
        std::vector<const char*> names = c.figures;
        names.push_back("peak MB");
        for (std::size_t f = 0; f < names.size(); ++f) {
            double low = runs[0][f], high = runs[0][f];
            for (const auto& run : runs) {
                low = std::min(low, run[f]);
                high = std::max(high, run[f]);
            }
            std::printf("  %-12s %10.2f .. %-10.2f\n", names[f], low, high);
        }
    }
    return 0;
}
