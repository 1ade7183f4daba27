#pragma once

#include "growth_table.h"
#include "qt_dialogs.h"
#include "result_box.h"
#include "workspace.h"
#include "workspace_undo.h"

#include <QIcon>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class GridView;
class HelpWindow;
class SizeBarView;
class StepsWindow;
class TForm1;

// The main window, set before its creation handler runs.
extern TForm1* Form1;

// The main window: widgets bound to a Workspace. Each handler is a line or two that asks the
// Workspace; the guard that runs it then has the window copy what changed.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Tests pass their own dialogs and a program folder that holds both the settings file and
    // the updater; the program uses real dialogs and finds its files by the layout it runs
    // in (program_files.h).
    explicit TForm1(Dialogs* dialogs = nullptr, QWidget* parent = nullptr,
                    const QString& appDir = QString());
    ~TForm1() override;

    Workspace& Model() { return m_model; }
    Dialogs& UserDialogs() { return m_dialogs; }
    // Copies the model's label texts, result box and active page into the widgets.
    void SyncFromModel();
    // Greys the results that no longer match their inputs.
    void ShowResultFreshness();
    // The picture of ImageList1 at index i (0 load, 1 save, 2 transfer, 3 clear,
    // 4 determinant, 5 transposition, 6 inverse, 7 product, 8 linear system).
    QIcon ImageList1(int i) const { return m_images.at(i); }
    // True when the update check asked the program to end during creation.
    bool TerminateRequested() const { return m_terminate; }
    // The window's one undo history: every change of texts and sizes the user makes.
    WorkspaceUndo& Undo() { return m_undo; }

    // Clipboard, Delete and drops; grid is the index into StringGrids. Pastes, clears and drops
    // act on input grids only.
    void CopyCells(int grid);
    void PasteCells(int grid);
    void PasteText(int grid, const QString& text, int col, int row);
    void ClearCells(int grid);
    void LoadDroppedFile(int grid, const QString& path);
    // Ctrl+Enter: the compute button of the tab shown.
    void ComputeCurrentTab();
    // F6 / Shift+F6: the next or previous of the tab's grids, size bars and compute button.
    void MoveFocusInTab(bool forward);

    // F9, the link "Pokaż kroki" and the result grids' menus: the working of the tab shown in
    // the window "Kroki obliczeń", made on first use (quorvex_steps.cpp).
    void ShowSteps(bool bringForward = true);
    StepsWindow* Steps() const;

    // Links at the foot of the window.
    void Label4Click(); // "o programie"
    void Label5Click(); // "Ustawienia programu"
    // The "?" link ("Pomoc"): the help at its contents. F1 opens it at the focused control's
    // section.
    void HelpLinkClick();
    void ShowHelp(const QString& section);

    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void SolveButtonClick();
    void EchelonButtonClick();

    // The linear system tab's menu items, by the model's numbers of loads, saves, transfers
    // and clears.
    void LoadMatrixItem(int number);
    void SaveMatrixItem(int number);
    void TransferItem(int number);
    void ClearMatrixItem(int number);

    // Context menu items: files, transfers, clears.
    void Wczytajmacierzzpliku1Click();
    void Wczytajmacierzzpliku2Click();
    void Wczytajmacierzzpliku3Click();
    void Wczytajmacierzzpliku4Click();
    void Wczytajmacierzzpliku5Click();
    void Zapiszmacierzdopliku1Click();
    void Zapiszmacierzdopliku2Click();
    void Zapiszmacierzdopliku3Click();
    void Zapiszmacierzdopliku4Click();
    void Zapiszmacierzdopliku5Click();
    void Zapiszmacierzdopliku6Click();
    void Zapiszmacierzdopliku7Click();
    void Zapiszmacierzdopliku8Click();
    void ransponowaniamacierzy1Click();
    void Odwracaniamacierzy1Click();
    void MacierzA1Click();
    void MacierzB1Click();
    void Obliczaniawyznacznika1Click();
    void Odwracaniamacierzy2Click();
    void MacierzA2Click();
    void MacierzB2Click();
    void Obliczaniawyznacznika2Click();
    void ransponowaniamacierzy2Click();
    void MacierzA3Click();
    void MacierzB3Click();
    void Obliczaniawyznacznika3Click();
    void ransponowaniamacierzy3Click();
    void Odwracaniamacierzy3Click();
    void MenuItem2Click();
    void MenuItem3Click();
    void MenuItem5Click();
    void MenuItem6Click();
    void MenuItem8Click();
    void MenuItem9Click();
    void MenuItem11Click();
    void MenuItem12Click();
    void MenuItem14Click();
    void MenuItem15Click();
    void MenuItem16Click();
    void MenuItem18Click();
    void MenuItem19Click();
    void MenuItem20Click();
    void Wyczymacierz1Click();
    void Wyczymacierz2Click();
    void Wyczymacierz3Click();
    void Wyczymacierz4Click();
    void Wyczymacierz5Click();

    QTabWidget* PageControl1 = nullptr;
    QWidget* Wyznaczniki = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QWidget* SystemSheet = nullptr;
    std::array<GridView*, kGridCount> StringGrids{}; // StringGrid1 .. StringGrid11
    // ScrollBar1 .. ScrollBar12; X's two bars have no view.
    std::array<SizeBarView*, Workspace::kBarCount> ScrollBars{};
    std::array<QMenu*, kGridCount> PopupMenus{}; // PopupMenu1 .. PopupMenu11, by number
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* SolveButton = nullptr;
    QPushButton* EchelonButton = nullptr;
    ResultBox* Edit1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* HelpLink = nullptr; // "?", named "Pomoc", beside "Ustawienia programu"
    HelpWindow* Help = nullptr; // made on first use
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label21 = nullptr;
    QLabel* Label22 = nullptr;
    QLabel* Label23 = nullptr;
    QLabel* SystemSizeLabel = nullptr;
    QLabel* RankLabel = nullptr;
    QLabel* StatusLabel = nullptr; // the status line at the foot of the window
    QLabel* StepsLink = nullptr; // "Pokaż kroki" beside the tabs, after a compute on the one shown

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Keeps the window's place and tab and the input grids for the next start.
    void closeEvent(QCloseEvent* event) override;

private:
    // The body of eventFilter, run under the guard.
    bool FilterEvent(QObject* watched, QEvent* event);
    void BuildDeterminantTab();
    void BuildTransposeTab();
    void BuildInverseTab();
    void BuildProductTab();
    void BuildSystemTab();
    void BuildFooter();
    // An input grid and its result side by side below the tab's size frame; they share the
    // extra width half and half and take all of the extra height.
    void BuildGridPair(QWidget* page, std::size_t input);
    // Builds PopupMenu1..11 with their items and ties each to its grid.
    void CreatePopupMenus();
    // Routes typing, copy, paste, Delete and drops through the undo history.
    void ConnectEditing();
    // The view of the model's size bar at `index`, its moves guarded and recorded for undo.
    SizeBarView* MakeSizeBar(int index, Qt::Orientation orientation, QWidget* parent);
    void CreateShortcuts();
    // A label that opens a window on a click, Enter or Space (eventFilter).
    void ActAsLink(QLabel* label);
    void ConnectSteps();
    // "Pokaż kroki" (F9) at the end of a result's menu.
    void AddStepsItem(QMenu* menu);
    // After a compute button: the link shows on that tab, an open working window follows and
    // shows this command's working there from now on.
    void ComputedOnPage(WorkingCommand command);
    void UpdateStepsLink();
    // The model's grid shown by StringGrids[grid].
    CellGrid& ModelGrid(int grid);
    void FormCreate();
    // After FormCreate: the input grids of the last session, the tab, and the place the window
    // had, kept on a screen (quorvex_memory.cpp).
    void RestoreWindowAndSession();
    // Runs a handler through the application error box guard, recording what it changes as
    // one undo step. notDone names the action for the out-of-memory box (handler_guard.h).
    void Run(const std::function<void()>& handler, const char* notDone);
    // A paste of `text`, or of the clipboard's text when none is given.
    void PasteTextOrClipboard(int grid, const std::optional<QString>& text, int col, int row);

    std::unique_ptr<QtDialogs> m_ownDialogs;
    Dialogs& m_dialogs;
    Workspace m_model;
    WorkspaceUndo m_undo;
    std::array<QIcon, 9> m_images;
    GrowthTable m_growth;
    bool m_terminate = false;
    StepsWindow* m_steps = nullptr;
    std::map<int, WorkingCommand> m_computedPages; // the last command computed on each page
};
