/*
 * Connects the main window's grids, size bars and keys to the model. A grid is known by its index,
 * which picks the view in StringGrids, the cells in m_model.Grids() and the role in kGridRoles, so
 * the three must stay in the same order. Cell edits and size bar moves go through m_undo.Record
 * inside Guarded, while paste, clear and file drop go through Run. ConnectEditing needs the grid
 * views and Edit1 to exist before it is called.
 */
#include "accessible_names.h"
#include "cell_grid_model.h"
#include "files/text_block.h"
#include "grid_view.h"
#include "handler_guard.h"
#include "help_window.h"
#include "local_text.h"
#include "not_done.h"
#include "quorvex_.h"
#include "size_bar_view.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// Result grids take no paste, Delete or drop.
bool IsInputGrid(int grid)
{
    return kGridRoles.at(static_cast<std::size_t>(grid)).Input();
}

} // namespace

void TForm1::ConnectEditing()
{
    for (int g = 0; g < static_cast<int>(StringGrids.size()); ++g) {
        GridView* view = StringGrids[g];
        connect(view, &GridView::copyRequested, this, [this, g] { CopyCells(g); });
        // The grid model passes its write in as a function, so that it can be handed to Record
        // with a key made from the grid, column and row.
        view->GridModel()->SetEditRunner(
            [this, g](int col, int row, const std::function<void()>& write) {
                // The grid's view follows the restored cell by itself.
                Guarded([&] { m_undo.Record(write, WorkspaceUndo::CellKey(g + 1, col, row)); },
                        [this] { ShowResultFreshness(); }, this, NotDone::kCellEdit);
            });
        // Copying and the edit runner are set up for every grid; the connections below are for
        // input grids alone.
        if (!IsInputGrid(g))
            continue;
        view->SetInputGrid(true);
        connect(view, &GridView::pasteRequested, this, [this, g] { PasteCells(g); });
        connect(view, &GridView::clearRequested, this, [this, g] { ClearCells(g); });
        connect(view, &GridView::textDropped, this,
                [this, g](const QString& text, int col, int row) { PasteText(g, text, col, row); });
        connect(view, &GridView::fileDropped, this,
                [this, g](const QString& path) { LoadDroppedFile(g, path); });
    }
    // The result box copies its whole text when nothing in it is selected.
    Edit1->installEventFilter(this);
}

SizeBarView* TForm1::MakeSizeBar(int index, Qt::Orientation orientation, QWidget* parent)
{
    // One drag of the thumb is one step, however many positions it passes.
    auto dragKey = std::make_shared<WorkspaceUndo::MergeKey>(0);
    SizeBar& bar = *m_model.SizeBars().at(static_cast<std::size_t>(index));
    auto* view = new SizeBarView(
        bar, orientation,
        [this, dragKey](const std::function<void()>& move, bool dragging) {
            // A move outside a drag is recorded with key 0 instead of the drag's key.
            const WorkspaceUndo::MergeKey key = dragging ? *dragKey : 0;
            Guarded([&] { m_undo.Record(move, key); }, [this] { SyncFromModel(); }, this,
                    NotDone::kResize);
        },
        parent);
    view->setAccessibleName(SizeBarAccessibleName(m_model, bar));
    view->setAccessibleDescription(
        QCoreApplication::translate("Tabulon", "Pasek rozmiaru macierzy"));
    view->setToolTip(FromLocal(SizeBarHint(m_model, bar)));
    // Pressing the thumb writes a fresh key through the pointer that the move callback also holds,
    // so the moves that follow share it. With a plain captured value the callback would keep its
    // own old copy.
    connect(view, &QAbstractSlider::sliderPressed, this,
            [this, index, dragKey] { *dragKey = m_undo.NextDragKey(index + 1); });
    return view;
}

CellGrid& TForm1::ModelGrid(int grid)
{
    return *m_model.Grids().at(static_cast<std::size_t>(grid));
}

void TForm1::CopyCells(int grid)
{
    Guarded(
        [&] {
            const CellGrid& cells = ModelGrid(grid);
            const QRect range = StringGrids.at(static_cast<std::size_t>(grid))->SelectedCells();
            // The width and height of a QRect count both end cells: columns 1 to 3 of rows 2 to 5
            // give {1, 2, 3, 4}. Using right() - left() would come out one short.
            const CellRect rect{range.left(), range.top(), range.width(), range.height()};
            QGuiApplication::clipboard()->setText(FromLocal(
                WriteTextBlock(cells.Stored(rect), rect.col, rect.row, rect.cols, rect.rows)));
        },
        nullptr, this, NotDone::kCopyCells);
}

void TForm1::PasteCells(int grid)
{
    // Just the top left corner of the selection is passed on, as the place where the paste starts.
    const QRect range = StringGrids.at(static_cast<std::size_t>(grid))->SelectedCells();
    // The clipboard's text may be as large as the paste: it is read under the guard.
    PasteTextOrClipboard(grid, std::nullopt, range.left(), range.top());
}

void TForm1::PasteText(int grid, const QString& text, int col, int row)
{
    PasteTextOrClipboard(grid, text, col, row);
}

// A nullopt stands for the clipboard. An empty string from a drop is still a value, so it does not
// fall back to the clipboard.
void TForm1::PasteTextOrClipboard(int grid, const std::optional<QString>& text, int col, int row)
{
    if (!IsInputGrid(grid))
        return;
    Run(
        [&] {
            m_model.PasteText(ModelGrid(grid), col, row,
                              ToLocal(text ? *text : QGuiApplication::clipboard()->text()));
        },
        NotDone::kPaste);
}

void TForm1::ClearCells(int grid)
{
    if (!IsInputGrid(grid))
        return;
    CellGrid& cells = ModelGrid(grid);
    const QRect range = StringGrids.at(static_cast<std::size_t>(grid))->SelectedCells();
    Run(
        [&] {
            cells.ClearRect({range.left(), range.top(), range.width(), range.height()});
        },
        NotDone::kClearCells);
}

void TForm1::LoadDroppedFile(int grid, const QString& path)
{
    if (!IsInputGrid(grid))
        return;
    Run([&] { m_model.LoadMatrixFile(ModelGrid(grid), ToLocal(path)); }, NotDone::kLoad);
}

void TForm1::ComputeCurrentTab()
{
    // The case numbers follow the tab order, as do the button lists in MoveFocusInTab and
    // kTabWorkings. The last tab has two commands, and this runs the solving one. With no current
    // tab the index is -1 and nothing runs.
    switch (PageControl1->currentIndex()) {
    case 0:
        BitBtn1Click();
        break;
    case 1:
        BitBtn2Click();
        break;
    case 2:
        BitBtn3Click();
        break;
    case 3:
        BitBtn4Click();
        break;
    case 4:
        SolveButtonClick();
        break;
    default:
        break;
    }
}

void TForm1::MoveFocusInTab(bool forward)
{
    const std::array<std::vector<QPushButton*>, 5> buttons{
        {{BitBtn1}, {BitBtn2}, {BitBtn3}, {BitBtn4}, {SolveButton, EchelonButton}}};
    const int page = PageControl1->currentIndex();
    if (page < 0 || page >= static_cast<int>(buttons.size()))
        return;
    // Reading order: the tab's grids, then its size bars as the grids name them (rows before
    // columns), then its compute buttons.
    std::vector<QWidget*> order;
    // Grids may name the same size bar; listing it twice would make the focus stop there twice and
    // blur the search for the current place.
    const auto add = [&order](QWidget* stop) {
        if (std::find(order.begin(), order.end(), stop) == order.end())
            order.push_back(stop);
    };
    const auto onPage = [page](const GridRole& role) { return static_cast<int>(role.tab) == page; };
    for (std::size_t g = 0; g < kGridRoles.size(); ++g)
        if (onPage(kGridRoles[g]))
            add(StringGrids[g]);
    // A role names its bars as pointers to members of Workspace. Each is resolved on this model,
    // its position in SizeBars() is looked up, and that position picks the view in ScrollBars; a
    // null view is passed over.
    const auto bars = m_model.SizeBars();
    for (const GridRole& role : kGridRoles)
        if (onPage(role))
            for (SizeBar Workspace::*bar : {role.rowBar, role.colBar})
                if (QWidget* view = ScrollBars[static_cast<std::size_t>(
                        std::find(bars.begin(), bars.end(), &(m_model.*bar)) - bars.begin())])
                    add(view);
    for (QPushButton* button : buttons[static_cast<std::size_t>(page)])
        add(button);
    const int count = static_cast<int>(order.size());
    // Stays -1 when the focus is on none of the stops. A focused child widget counts as its stop,
    // so focus deep inside a grid still places it at that grid.
    int at = -1;
    for (int i = 0; i < count; ++i)
        if (QWidget* focus = QApplication::focusWidget();
            focus && (focus == order[i] || order[i]->isAncestorOf(focus)))
            at = i;
    // Going back adds count - 1, since % would keep a negative number negative. With four stops,
    // back from 0 gives (0 + 3) % 4 = 3 and forward from 3 gives 4 % 4 = 0. With no current stop,
    // forward starts at the first and back at the last. Every tab lists a button, so count is not
    // 0.
    const int next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
    order[static_cast<std::size_t>(next)]->setFocus(Qt::ShortcutFocusReason);
}

void TForm1::CreateShortcuts()
{
    // The window owns the shortcuts. Qt does not emit activated when two enabled shortcuts in one
    // window share a key, so a key bound here must not be bound again; ConnectSteps already takes
    // F9.
    const auto bind = [this](const QKeySequence& keys, const std::function<void()>& action) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Undo))
        bind(keys, [this] {
            Guarded([this] { m_undo.Undo(); }, [this] { SyncFromModel(); }, this, NotDone::kUndo);
        });
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
        bind(keys, [this] {
            Guarded([this] { m_undo.Redo(); }, [this] { SyncFromModel(); }, this, NotDone::kRedo);
        });
    // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter with the keypad
    // modifier, so both are bound.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return),
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Enter))})
        bind(keys, [this] { ComputeCurrentTab(); });

    // Adding count before % keeps a step back from the first tab positive: with five tabs, (0 - 1
    // + 5) % 5 = 4.
    const auto turnPage = [this](int step) {
        const int count = PageControl1->count();
        PageControl1->setCurrentIndex((PageControl1->currentIndex() + step + count) % count);
    };
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        bind(keys, [turnPage] { turnPage(1); });
    // Qt usually reports Shift+Tab as Key_Backtab, hence the two spellings of one key press.
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                     QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        bind(keys, [turnPage] { turnPage(-1); });

    for (const bool forward : {true, false})
        bind(forward ? QKeySequence(Qt::Key_F6) : QKeySequence(Qt::SHIFT | Qt::Key_F6),
             [this, forward] {
                 Guarded([&] { MoveFocusInTab(forward); }, nullptr, this, NotDone::kMoveFocus);
             });

    // The links are labels, not buttons: their mnemonics are window shortcuts, named in the
    // tooltips since the links are underlined whole.
    bind(QKeySequence(Qt::ALT | Qt::Key_U), [this] { Label5Click(); });
    bind(QKeySequence(Qt::ALT | Qt::Key_P), [this] { Label4Click(); });
    bind(QKeySequence(Qt::Key_F1),
         [this] { ShowHelp(HelpWindow::SectionOf(QApplication::focusWidget())); });
    Label5->setToolTip(QStringLiteral("Alt+U"));
    Label4->setToolTip(QStringLiteral("Alt+P"));
    HelpLink->setToolTip(tr("Pomoc") + QStringLiteral(" (F1)"));
}
