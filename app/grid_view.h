#pragma once

#include <QTableView>
#include <QTimer>

#include <set>

class CellGrid;
class CellGridModel;
class QLabel;
class QMenu;

// A cell grid on screen: 40 x 24 pixel cells on a pale green ground, the header row and
// column fixed, the corner text in the top-left, a rectangle of cells selectable (a click on a
// header takes its row or column), and the keys of a spreadsheet: a typed character starts
// editing the current cell with it, Enter moves down (from the last row to the top of the next
// column), Esc drops the edit, Tab moves from cell to cell. The editor writes every keystroke
// into the grid. Copy, paste, Delete and drops are asked of the main window, which owns the
// clipboard rules and the undo history.
class GridView : public QTableView {
    Q_OBJECT

public:
    GridView(CellGrid& grid, bool editable, QWidget* parent = nullptr);

    CellGridModel* GridModel() const { return m_model; }
    QString CornerText() const;
    void SetPopupMenu(QMenu* menu) { m_popup = menu; }
    // Input grids take pastes, Delete and drops.
    void SetInputGrid(bool input);
    bool IsInputGrid() const { return m_input; }

    // The selected value cells in grid indexes (the first value cell is 1, 1); the current
    // cell alone when nothing is selected.
    QRect SelectedCells() const;

signals:
    void copyRequested();
    void pasteRequested();
    void clearRequested();
    void textDropped(const QString& text, int col, int row);
    void fileDropped(const QString& path);

protected:
    // Every user's event runs under the window's guard (handler_guard.h): running out of memory
    // in the view's own handling ends that event, not the program.
    bool event(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyboardSearch(const QString& search) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void PlaceCorner();
    void NameForScreenReaders();
    void MoveAfterEnter();
    // Columns are as wide as their widest text, header included, and never narrower than the
    // designed cell; the header column likewise. Changes are gathered and fitted once.
    void ColumnsChanged(int first, int last);
    void AllColumnsChanged();
    void FitColumns();
    int CellTextPadding() const;
    bool viewportEvent(QEvent* event) override;
    bool ViewportEvent(QEvent* event);
    // The editor's keys, seen by the view too.
    bool FilterEditorEvent(QObject* watched, QEvent* event);

    std::set<int> m_columnsToFit;
    bool m_allColumnsToFit = false;
    bool m_rowHeaderToFit = false;
    QTimer m_fitTimer;

    CellGridModel* m_model;
    QLabel* m_corner;
    QMenu* m_popup = nullptr;
    bool m_input = false;
};
