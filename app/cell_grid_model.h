#pragma once

#include "grids/cell_grid.h"

#include <QAbstractTableModel>

#include <functional>
#include <set>
#include <utility>

// Shows a CellGrid's value cells as table items and its row 0 / column 0 as the view's header
// sections, so the headers stay in place while the cells scroll.
class CellGridModel : public QAbstractTableModel, private CellGridListener {
    Q_OBJECT

public:
    CellGridModel(CellGrid& grid, bool editable, QObject* parent = nullptr);
    ~CellGridModel() override;

    CellGrid& Grid() { return m_grid; }
    bool Editable() const { return m_editable; }

    // Every edit of a cell runs through the runner, which the main window uses to record it
    // for undo; without one the edit is written directly.
    using EditRunner = std::function<void(int col, int row, const std::function<void()>& write)>;
    void SetEditRunner(EditRunner runner) { m_editRunner = std::move(runner); }

    // A value cell that a compute command rewrote to "0" keeps a mark of its own ground until
    // its text changes again.
    void MarkCell(int col, int row);
    bool IsMarked(int col, int row) const { return m_marked.count({col, row}) > 0; }

    // A result grid whose texts no longer match its inputs draws them grey, with a tooltip
    // that says so.
    void SetOutOfDate(bool outOfDate);
    bool IsOutOfDate() const { return m_outOfDate; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void cornerChanged();

private:
    void CellChanged(int col, int row) override;
    void CountsChanged() override;
    // Rows or columns, as the view counts them, brought to `count` in one insert or remove.
    using Span = void (QAbstractItemModel::*)(const QModelIndex&, int, int);
    using End = void (QAbstractItemModel::*)();
    void FollowCount(int count, int& shown, Span beginInsert, End endInsert, Span beginRemove,
                     End endRemove);
    void CellsChanged(int col, int row, int cols, int rows) override;

    CellGrid& m_grid;
    bool m_editable;
    EditRunner m_editRunner;
    int m_shownRows;
    int m_shownCols;
    std::set<std::pair<int, int>> m_marked; // (col, row) of the value cells
    bool m_outOfDate = false;
};
