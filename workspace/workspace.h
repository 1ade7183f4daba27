#pragma once

// The main window's state and behaviour without any widget.
//
//   TForm1 (app/)  --binds widgets to-->  Workspace  --computes with-->  engine/
//        |                                  |
//        +-- QtDialogs implements Dialogs <--+ asks the user only through Dialogs
//
// Eleven CellGrids hold every matrix as text; twelve SizeBars are the only record of the matrix
// sizes. Moving a bar runs its tab's layout routine synchronously. Every compute command, in
// both modes, runs through one pipeline (compute_pipeline.h): it copies the texts of the cells
// it reads, its work reads that copy (TryCellNumber in Extended, ExactCellNumber in the exact
// mode) in place or on a worker, then the cells read as no number become "0" and the results
// are written in one update (FormatResult, or the exact texts). File commands, transfers and
// clears move texts without computing. Exceptions carry every failure to the
// caller (the Qt layer shows them in the application error box).
//
// One way for the model to tell the views: a CellGrid tells its CellGridListener and a SizeBar
// its SizeBarListener, synchronously, inside the call that changed it (app/ registers the table
// model and the scroll bar). Texts the widgets copy whole (labels, the result box, the active
// page) are read back by the window after each handler, a step the window hands to the guard
// that runs the handler. Nothing else in workspace/ calls out.

#include "commands/command_working.h"
#include "commands/compute_pipeline.h"
#include "dialogs.h"
#include "extended.h"
#include "files/program_files.h"
#include "grids/cell_grid.h"
#include "grids/grid_roles.h"
#include "grids/result_freshness.h"
#include "grids/size_bar.h"
#include "grids/zeroed_cells.h"
#include "numbers/display_format.h"
#include "paste_plan.h"
#include "texts.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TextBlock;

class Workspace {
public:
    explicit Workspace(Dialogs& dialogs);
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // What each grid is and which bars size it: kGridRoles (grid_roles.h).
    // Determinant tab
    CellGrid StringGrid1;
    // Transposition tab: input A and result A(Tr)
    CellGrid StringGrid2;
    CellGrid StringGrid3;
    // Inverse tab: input A and result A(-1)
    CellGrid StringGrid4;
    CellGrid StringGrid5;
    // Product tab: A, B and A*B
    CellGrid StringGrid6;
    CellGrid StringGrid7;
    CellGrid StringGrid8;
    // Linear system tab: coefficients A, right-hand sides B and the result X
    CellGrid StringGrid9;
    CellGrid StringGrid10;
    CellGrid StringGrid11;

    // Each bar lays its tab out when it moves.
    SizeBar ScrollBar1{2, 20, 2, [this] { ScrollBar1Change(); }}; // determinant order
    SizeBar ScrollBar2{1, 20, 1, [this] { ScrollBar2Change(); }}; // transposition: columns of A
    SizeBar ScrollBar3{1, 20, 1, [this] { ScrollBar2Change(); }}; // transposition: rows of A
    SizeBar ScrollBar4{2, 20, 2, [this] { ScrollBar4Change(); }}; // inverse order
    SizeBar ScrollBar5{1, 20, 1, [this] { ScrollBar5Change(); }}; // product k: columns of A
    SizeBar ScrollBar6{1, 20, 1, [this] { ScrollBar5Change(); }}; // product m: rows of A
    SizeBar ScrollBar7{1, 20, 1, [this] { ScrollBar5Change(); }}; // product q: columns of B
    SizeBar ScrollBar8{1, 20, 1, [this] { UpdateSystemTab(); }};  // system m: equations
    SizeBar ScrollBar9{1, 20, 1, [this] { UpdateSystemTab(); }};  // system n: unknowns
    SizeBar ScrollBar10{1, 20, 1, [this] { UpdateSystemTab(); }}; // system k: right-hand sides
    // The shape of X, set by the commands that write it and shown by no widget. X can be as
    // wide as [A | B].
    SizeBar ScrollBar11{1, 20, 1, [this] { UpdateSystemTab(); }};
    SizeBar ScrollBar12{1, 40, 1, [this] { UpdateSystemTab(); }};

    // Size labels; the design-time placeholders show only when start-up stops early.
    std::string Label2 = "Label2";
    std::string Label6 = "Label2";
    std::string Label7 = Tr(TR_TEXT("Tabulon", "Ilość kolumn :"));
    std::string Label8 = Tr(TR_TEXT("Tabulon", "Ilość wierszy :"));
    std::string Label21 = Tr(TR_TEXT("Tabulon", "Macierz B : "));
    std::string Label22 = Tr(TR_TEXT("Tabulon", "Macierz A : "));
    std::string Label23 = Tr(TR_TEXT("Tabulon", "Macierz A*B : "));
    // The linear system tab: its sizes and the ranks the last command found.
    std::string SystemSizeText;
    std::string RankLabel;

    std::string Edit1;       // the determinant result box
    std::string StatusLine;  // one line at the foot of the window: what a command left out
    int ActivePageIndex = 0; // a Tab

    // How results are written: FWyswWart, FIloscZnk, FDokl.
    DisplayFormat Display;

    // Where the settings file and the updater library are.
    ProgramFiles Files;

    Dialogs& UserDialogs() { return m_dialogs; }

    // StringGrid1 .. StringGrid11, in the order of kGridRoles.
    std::array<CellGrid*, kGridCount> Grids();
    std::array<const CellGrid*, kGridCount> Grids() const;

    static constexpr std::size_t kBarCount = 12;
    // ScrollBar1 .. ScrollBar12, in that order.
    std::array<SizeBar*, kBarCount> SizeBars()
    {
        return {&ScrollBar1, &ScrollBar2, &ScrollBar3, &ScrollBar4,  &ScrollBar5,  &ScrollBar6,
                &ScrollBar7, &ScrollBar8, &ScrollBar9, &ScrollBar10, &ScrollBar11, &ScrollBar12};
    }
    std::array<const SizeBar*, kBarCount> SizeBars() const
    {
        return {&ScrollBar1, &ScrollBar2, &ScrollBar3, &ScrollBar4,  &ScrollBar5,  &ScrollBar6,
                &ScrollBar7, &ScrollBar8, &ScrollBar9, &ScrollBar10, &ScrollBar11, &ScrollBar12};
    }
    // The largest matrix size on every bar; X's columns get room for [A | B].
    void SetLargestSize(int largest);

    // The matrix size of a grid as its bars give it.
    GridShape Shape(const CellGrid& grid) const;
    // Moves the grid's bars to that size, the column bar first; a square grid takes the rows.
    // Each bar that moves lays its tab out at once.
    void SetShape(const CellGrid& grid, GridShape shape);

    // Layout routines and the bar change handlers that call them.
    void UpdateDeterminantTab();
    void UpdateTransposeTab();
    void UpdateInverseTab();
    void UpdateProductTab();
    void UpdateSystemTab();
    void ScrollBar1Change() { UpdateDeterminantTab(); }
    void ScrollBar2Change() { UpdateTransposeTab(); }
    void ScrollBar4Change() { UpdateInverseTab(); }
    void ScrollBar5Change() { UpdateProductTab(); }

    // The cells the last compute command rewrote to "0", handed over once, so that the window
    // can mark them until they are edited.
    std::vector<ZeroedCell> TakeZeroedCells() { return std::exchange(m_zeroed, {}); }
    // The tab's shown results (result grids, the determinant box) no longer match its inputs:
    // ResultFreshness says when.
    bool ResultOutOfDate(Tab tab) const { return m_results.OutOfDate(tab, *this); }

    // The result text in the display format in force.
    std::string FormatResult(Extended value) const { return Display.FormatResult(value); }

    // Compute buttons: determinant, transposition, inverse, product. The buttons ignore what a
    // command came to; the command line runs the commands below for it.
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    // A cell that is neither a number nor a fraction (cell_number.h) is read as 0 and becomes
    // "0"; a number text is never rewritten. The status line names every cell so rewritten.
    ComputeOutcome ComputeDeterminant();
    ComputeOutcome ComputeInverse();
    ComputeOutcome ComputeProduct();

    // The linear system tab's buttons, always exact (cells read as in the fractions mode),
    // results in the display mode in force. Solve writes [X0 | V] into X and says on the status
    // line which case the system is; an inconsistent one writes nothing and is Failed with
    // that sentence. Rank and echelon form write the ranks into RankLabel and the reduced row
    // echelon form of [A | B] into X, its pivot columns marked in the header row.
    ComputeOutcome ComputeSolve();
    ComputeOutcome ComputeRankAndEchelon();
    // "Rozwiąż układ" and "Rząd i postać schodkowa".
    void SolveButtonClick();
    void EchelonButtonClick();

    // Matrix files, by the numbers of the menu items (grid_roles.h).
    void LoadMatrix(int itemNumber);
    // The load into an input grid from a file already chosen (a file dropped on the grid).
    // Throws std::invalid_argument for a result grid.
    void LoadMatrixFile(CellGrid& grid, const std::string& fileName);
    // How many lines of a file a load into the grid, as it is now, reads: the cells it can fill
    // and the rows its bars can show. Lines past it are never looked at.
    std::size_t LoadedLineLimit(const CellGrid& grid) const;
    void SaveMatrix(int itemNumber);

    // Writes the block into an input grid with its top-left cell at (col, row), texts as they
    // are. The grid's bars grow to hold the block (a square grid to the larger side; product A
    // sets m and k, product B k and q), never shrink, and stop at their largest value; cells
    // past it are left out, and the status line says so (it is emptied when all fit). Returns
    // false when something was left out. Throws std::invalid_argument for a result grid.
    bool PasteBlock(CellGrid& grid, int col, int row, const TextBlock& block);
    // The same for a text as the clipboard or a drop gives it (ReadTextBlock). A text of
    // kLongPasteBytes or more is read, and its cells made, behind the progress dialog; the
    // cells then go into the grid at once. False also when the user cancelled: nothing changed.
    bool PasteText(CellGrid& grid, int col, int row, const std::string& text);
    // Some 100 000 cells: from here reading and making them can take a noticeable time.
    static constexpr std::size_t kLongPasteBytes = std::size_t{1} << 18;

    // Transfers T1..T29, then those into and out of the linear system (T30..T64), each one row
    // of a table, and clears, numbered as the load items.
    void Transfer(int number);
    void ClearMatrix(int number);

    // Runs one compute command (compute_pipeline.h): the work in place or behind the progress
    // dialog, then the cells read as "0" are written and the status line says so, also when
    // the job fails or is cancelled.
    ComputeOutcome Compute(ComputeJob& job);

    // Start-up, in the order the main window's creation runs them. ApplySettingsOnCreate
    // reads the settings file and may run the update check; true means the program must end.
    bool ApplySettingsOnCreate();
    // Then, unless the settings turn it off, the input grids of the last session
    // (session_file.h). A file that cannot be read as one leaves them empty, with a warning.
    void RestoreSessionOnCreate();
    // On close: the input grids into the session file beside the settings file.
    void KeepSession() const;
    void WriteCornerTexts();
    void LayOutAllTabs();

    // The working of a tab's command from its input grids as they are, exact, through the
    // pipeline (cancellable behind the progress dialog); std::nullopt when cancelled.
    std::optional<CommandWorking> WorkingOf(WorkingCommand command);

private:
    // Moves the bars and the plan's texts into the grid; false when something was left out.
    bool WritePaste(CellGrid& grid, PastePlan plan);
    // The three commands in the exact mode (workspace_exact.cpp).
    ComputeOutcome DeterminantExact();
    ComputeOutcome InverseExact();
    ComputeOutcome ProductExact();

    Dialogs& m_dialogs;
    std::vector<ZeroedCell> m_zeroed;
    ResultFreshness m_results;
};
