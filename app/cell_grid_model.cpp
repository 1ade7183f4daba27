/*
 * Adapts a CellGrid to Qt's table model. The item at row r, column c is grid cell (c + 1, r + 1),
 * column first, because grid row 0 and column 0 serve as headers. Edits go from setData to the
 * grid, and the listener callbacks turn reported changes into Qt signals, so setData emits none
 * itself. m_shownRows and m_shownCols hold the counts the view has been told of, which may lag
 * behind the grid until CountsChanged runs.
 */
#include "cell_grid_model.h"

#include "accessible_names.h"
#include "grids/result_freshness.h"
#include "local_text.h"
#include "numbers/cell_number.h"
#include "numbers/display_format.h"
#include "widget_parts.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <string>
#include <string_view>

namespace {
// Laying out a text costs time in its length, and no cell is wide enough to show more than
// this many bytes of it, so the view is handed only that much. The editor, the files and the
// clipboard get the whole text.
constexpr std::size_t DrawnTextLimit = 1024;

std::string_view DrawnPrefix(std::string_view text)
{
    // The result points into the caller's text and is valid only as long as that text lives.
    if (text.size() <= DrawnTextLimit)
        return text;
    // text[end] is the first byte left out. If a two-byte character occupies bytes 1023 and 1024,
    // end steps back to 1023 and the whole character is dropped.
    std::size_t end = DrawnTextLimit;
    // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}
} // namespace

namespace {
// A warm ground that stands out from the grid's pale green without hiding the text.
const QColor kMarkedGround(255, 214, 153);
} // namespace

// The header row and column are not counted: a grid of 4 rows and 3 columns shows 3 × 2 items. The
// lower bound of 0 covers a grid without any.
CellGridModel::CellGridModel(CellGrid& grid, bool editable, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid), m_editable(editable),
      m_shownRows(std::max(grid.RowCount() - 1, 0)), m_shownCols(std::max(grid.ColCount() - 1, 0))
{
    m_grid.SetListener(this);
}

CellGridModel::~CellGridModel()
{
    // The grid is held by reference and called here, so it has to outlive the model.
    m_grid.SetListener(nullptr);
}

int CellGridModel::rowCount(const QModelIndex& parent) const
{
    // Items of a table have no children, so a valid parent has no rows. The stored count is
    // returned, not the grid's, because Qt must see the old count until the insert or remove is
    // announced.
    return parent.isValid() ? 0 : m_shownRows;
}

int CellGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shownCols;
}

QVariant CellGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Tested before the hint below, so an outdated result answers with the warning and not with a
    // value that no longer holds.
    if (role == Qt::ToolTipRole && m_outOfDate)
        return FromLocal(Tr(kOutOfDateText));
    if (role == Qt::ForegroundRole)
        return m_outOfDate ? QVariant(QBrush(kOutOfDateInk)) : QVariant();
    // A result grid's cell shows an exact fraction's value in the automatic format on hover.
    if (role == Qt::ToolTipRole && !m_editable) {
        const std::string hint = AutomaticHint(m_grid.Cell(index.column() + 1, index.row() + 1));
        return hint.empty() ? QVariant() : QVariant(FromLocal(hint));
    }
    if (role == Qt::AccessibleTextRole)
        return CellAccessibleName(
            index.row() + 1, index.column() + 1,
            FromLocal(DrawnPrefix(m_grid.Cell(index.column() + 1, index.row() + 1))));
    if (role == Qt::BackgroundRole)
        return IsMarked(index.column() + 1, index.row() + 1) ? QVariant(QBrush(kMarkedGround))
                                                             : QVariant();
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // Only the display text is cut. An editor given the prefix would write it back and lose the
    // rest.
    const std::string text = m_grid.Cell(index.column() + 1, index.row() + 1);
    return FromLocal(role == Qt::DisplayRole ? DrawnPrefix(text) : text);
}

bool CellGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_editable)
        return false;
    const int col = index.column() + 1;
    const int row = index.row() + 1;
    const std::string text = EnteredCellText(ToLocal(value.toString()));
    // The lambda refers to local variables, so a runner has to call it before returning and must
    // not keep it.
    const auto write = [&] { m_grid.SetCell(col, row, text); };
    if (m_editRunner)
        m_editRunner(col, row, write);
    else
        write();
    return true;
}

QVariant CellGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Section 0 is grid column 1 of row 0 when horizontal, and grid row 1 of column 0 when
    // vertical.
    const std::string text =
        orientation == Qt::Horizontal ? m_grid.Cell(section + 1, 0) : m_grid.Cell(0, section + 1);
    return FromLocal(text);
}

Qt::ItemFlags CellGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (m_editable)
        result |= Qt::ItemIsEditable;
    return result;
}

void CellGridModel::SetOutOfDate(bool outOfDate)
{
    if (outOfDate == m_outOfDate)
        return;
    m_outOfDate = outOfDate;
    // Without rows or columns there is no valid index to report.
    if (m_shownRows > 0 && m_shownCols > 0)
        emit dataChanged(index(0, 0), index(m_shownRows - 1, m_shownCols - 1),
                         {Qt::ForegroundRole, Qt::ToolTipRole});
}

void CellGridModel::MarkCell(int col, int row)
{
    // Marks use grid coordinates and are stored even for a cell outside the shown range. Marking
    // has to follow the write of the text, since a reported change removes the mark.
    m_marked.insert({col, row});
    if (row >= 1 && col >= 1 && row <= m_shownRows && col <= m_shownCols) {
        const QModelIndex i = index(row - 1, col - 1);
        emit dataChanged(i, i, {Qt::BackgroundRole});
    }
}

void CellGridModel::CellChanged(int col, int row)
{
    // The mark goes first, so a view that repaints on the signal already finds the plain ground.
    m_marked.erase({col, row});
    if (col == 0 && row == 0) {
        emit cornerChanged();
    } else if (row == 0) {
        if (col <= m_shownCols)
            emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
    } else if (col == 0) {
        if (row <= m_shownRows)
            emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
    } else if (row <= m_shownRows && col <= m_shownCols) {
        // Reached only for cells within the announced counts; a signal for an item the view has
        // not been told of would break the model's contract.
        const QModelIndex i = index(row - 1, col - 1);
        emit dataChanged(i, i);
    }
}

// One signal for the value cells of the rectangle, one for each header range in it.
void CellGridModel::CellsChanged(int col, int row, int cols, int rows)
{
    // The rectangle's far edges are exclusive: col 2 with cols 3 covers columns 2, 3 and 4.
    std::erase_if(m_marked, [&](const std::pair<int, int>& cell) {
        return cell.first >= col && cell.first < col + cols && cell.second >= row &&
               cell.second < row + rows;
    });
    if (row == 0 && col == 0 && cols > 0 && rows > 0)
        emit cornerChanged();
    if (row == 0 && rows > 0) {
        const int first = std::max(col, 1);
        const int last = std::min(col + cols - 1, m_shownCols);
        if (first <= last)
            emit headerDataChanged(Qt::Horizontal, first - 1, last - 1);
    }
    if (col == 0 && cols > 0) {
        const int first = std::max(row, 1);
        const int last = std::min(row + rows - 1, m_shownRows);
        if (first <= last)
            emit headerDataChanged(Qt::Vertical, first - 1, last - 1);
    }
    // Cuts the headers and anything not yet shown off the rectangle. From (0, 0) with 3 columns
    // and 4 rows over 2 × 2 shown items, this leaves cells 1 to 2 each way; a rectangle within row
    // 0 gives bottom 0 and no signal.
    const int top = std::max(row, 1);
    const int left = std::max(col, 1);
    const int bottom = std::min(row + rows - 1, m_shownRows);
    const int right = std::min(col + cols - 1, m_shownCols);
    if (top <= bottom && left <= right)
        emit dataChanged(index(top - 1, left - 1), index(bottom - 1, right - 1));
}

void CellGridModel::CountsChanged()
{
    // The begin and end functions are protected in QAbstractItemModel, so their pointers are taken
    // through CellGridModel.
    FollowCount(std::max(m_grid.RowCount() - 1, 0), m_shownRows, &CellGridModel::beginInsertRows,
                &CellGridModel::endInsertRows, &CellGridModel::beginRemoveRows,
                &CellGridModel::endRemoveRows);
    FollowCount(std::max(m_grid.ColCount() - 1, 0), m_shownCols, &CellGridModel::beginInsertColumns,
                &CellGridModel::endInsertColumns, &CellGridModel::beginRemoveColumns,
                &CellGridModel::endRemoveColumns);
}

void CellGridModel::FollowCount(int count, int& shown, Span beginInsert, End endInsert,
                                Span beginRemove, End endRemove)
{
    // Growth and shrinkage both happen at the end: from 2 to 5 inserts positions 2 to 4, from 5 to
    // 2 removes the same ones. An equal count signals nothing.
    if (count > shown) {
        (this->*beginInsert)({}, shown, count - 1);
        // Changed between begin and end, so slots run by the first see the old count and those run
        // by the second the new one.
        shown = count;
        (this->*endInsert)();
    } else if (count < shown) {
        (this->*beginRemove)({}, count, shown - 1);
        shown = count;
        (this->*endRemove)();
    }
}
