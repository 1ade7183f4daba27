#pragma once

#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class CellGrid;

// A row or a column of a grid seen as a list of texts. It holds no texts of its own:
// reading an item reads the grid's store. Item 0 is the header cell.
class GridLine {
public:
    enum class Axis { Row, Column };
    GridLine(const CellGrid& grid, Axis axis, int index)
        : m_grid(grid), m_axis(axis), m_index(index)
    {
    }
    int Count() const;
    std::string Item(int j) const;

private:
    const CellGrid& m_grid;
    Axis m_axis;
    int m_index;
};

// Told of every change so a view can repaint; the store itself never depends on it.
class CellGridListener {
public:
    virtual ~CellGridListener() = default;
    virtual void CellChanged(int col, int row) = 0;
    virtual void CountsChanged() = 0;
    // A rectangle written at once; a view that can repaint it in one go overrides this.
    virtual void CellsChanged(int col, int row, int cols, int rows);
};

// A rectangle of cells, column first; kToEnd as a count reaches past every stored cell.
struct CellRect {
    static constexpr int kToEnd = INT_MAX;
    int col = 0;
    int row = 0;
    int cols = 1;
    int rows = 1;

    long long ColEnd() const { return static_cast<long long>(col) + cols; }
    long long RowEnd() const { return static_cast<long long>(row) + rows; }
    bool Contains(const CellRect& other) const
    {
        return other.col >= col && other.row >= row && other.ColEnd() <= ColEnd() &&
               other.RowEnd() <= RowEnd();
    }
    bool Meets(const CellRect& other) const
    {
        return other.col < ColEnd() && col < other.ColEnd() && other.row < RowEnd() &&
               row < other.RowEnd();
    }
};

// A table of text cells with one fixed header row and column. Cells are kept sparsely and
// independently of the counts: shrinking hides cells, growing shows them again.
// Indexes are column first, then row.
class CellGrid {
public:
    // Every stored text: row -> column -> text, empty texts never stored.
    using Store = std::map<int, std::map<int, std::string>>;

    // The texts a rectangle holds (only the stored ones: every other cell of it is empty).
    struct Patch {
        CellRect rect;
        Store texts;
    };

    std::string Cell(int col, int row) const;
    // A cell text holds no line break: the text is cut at its first CR or LF.
    void SetCell(int col, int row, const std::string& text);
    // Cuts a text as the writes cut it; a line break in a cell would split it in two in a
    // saved file.
    // Every text of a pasted block or a result goes through it: memchr, not find_first_of,
    // which tests each byte against the set one at a time.
    static void CutAtLineBreak(std::string& text)
    {
        std::size_t end = text.size();
        if (const void* lf = std::memchr(text.data(), '\n', end))
            end = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data());
        if (const void* cr = std::memchr(text.data(), '\r', end))
            end = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
        if (end < text.size())
            text.resize(end);
    }

    // The texts of `rows` rows of `cols` cells from (col, row), row by row, empty ones included.
    std::vector<std::string> Block(int col, int row, int cols, int rows) const;
    // Writes such a rectangle of texts (row by row), each cut as SetCell cuts it, and tells the
    // listener once.
    void SetBlock(int col, int row, int cols, int rows, std::vector<std::string> texts);

    int ColCount() const { return m_colCount; }
    int RowCount() const { return m_rowCount; }
    void SetColCount(int count);
    void SetRowCount(int count);

    GridLine Rows(int i) const { return GridLine(*this, GridLine::Axis::Row, i); }
    GridLine Cols(int c) const { return GridLine(*this, GridLine::Axis::Column, c); }

    // Makes the header row's cells 1..count (Axis::Row) or the header column's (Axis::Column)
    // hold textOf(i). Only the cells whose text differs are written, kept in an open journal
    // and told, their span in one go: laying out a large grid again costs comparisons.
    void SetHeaderTexts(GridLine::Axis axis, int count,
                        const std::function<std::string(int)>& textOf);

    // Writes item j into column j for j below both counts; the rest of the row is kept.
    void AssignRow(int i, const GridLine& list);
    // Empties every stored cell of the row, hidden ones and the header included.
    void ClearRow(int i);
    // Empties every stored cell of `count` rows from `from`.
    void ClearRows(int from, int count);
    // Empties every cell of the rectangle. Costs what the grid stores in it, not its area.
    void ClearRect(const CellRect& rect);
    // Makes the rectangle hold what it holds in `source`. Costs what the two grids store in
    // it, not its area.
    void CopyRect(const CellGrid& source, const CellRect& rect);
    // Makes the rectangle transposed, {rect.row, rect.col, rect.rows, rect.cols}, hold the
    // source's rectangle turned over its diagonal: the text at (c, r) there goes to (r, c) here.
    // Costs what the two grids store in them, not the area.
    void CopyTransposed(const CellGrid& source, const CellRect& rect);

    // Makes the patch's rectangle hold the patch's texts and hands back what it held before.
    // The texts move, nothing is copied. When it fails, the grid and the patch stay as they
    // were.
    Patch Apply(Patch&& patch);
    // Whether the rectangle holds exactly the patch's texts, but for the cells `unread` names.
    using CellFilter = std::function<bool(int col, int row)>;
    bool Holds(const Patch& patch, const CellFilter& unread = {}) const
    {
        return Holds(patch.rect, patch.texts, unread);
    }
    bool Holds(const CellRect& rect, const Store& texts, const CellFilter& unread = {}) const;
    // Copies the stored texts of the rectangle.
    Store Stored(const CellRect& rect) const;
    // The same as one flat list, row by row: a record to compare with later that costs one
    // allocation instead of one per cell (short texts live inside their strings).
    struct StoredText {
        int row;
        int col;
        std::string text;
        bool operator==(const StoredText&) const = default;
    };
    std::vector<StoredText> Listed(const CellRect& rect) const;
    // Whether the rectangle holds exactly the listed texts; compared in place.
    bool Holds(const CellRect& rect, const std::vector<StoredText>& listed) const;
    // A header cell beyond the counts: it shows nothing, and the layouts write it again before
    // it shows.
    bool HiddenHeader(int col, int row) const
    {
        return (row == 0 && col >= m_colCount) || (col == 0 && row >= m_rowCount);
    }

    // While a journal is open, every write first keeps the texts it is about to replace, so the
    // journal, applied from its last patch to its first, puts the grid back as it was at opening.
    void OpenJournal() { m_journal.emplace(); }
    std::vector<Patch> CloseJournal();

    const Store& Texts() const { return m_rows; }
    // Puts back a store taken with Texts(); the listener hears of every cell stored before or
    // after.
    void SetTexts(const Store& texts);

    void SetListener(CellGridListener* listener) { m_listener = listener; }
    CellGridListener* Listener() const { return m_listener; }

private:
    // Moves the stored texts of the rectangle out of the grid; on failure the grid keeps them.
    Store Take(const CellRect& rect);
    void TakeInto(const CellRect& rect, Store& taken);
    // Before a write that journals: the journal's next patch cannot fail to fit.
    void RoomInJournal();
    // After a write to the rectangle: keeps what it replaced in the journal, if one is open,
    // and then tells the listener.
    void Replaced(const CellRect& rect, Store was);
    // Puts texts into cells that store nothing now.
    void Put(Store texts);
    // Tells the listener of every cell of the rectangle that `was` or the grid stores.
    void Changed(const CellRect& rect, const Store& was);
    // Before a write to the rectangle: keeps what it holds in the journal, if one is open.
    // `moveOut` takes the texts out of the grid instead of copying them, for a write that
    // replaces every cell of the rectangle anyway.
    void Keep(const CellRect& rect, bool moveOut = false);

    // Never below 1: the header row and column stay.
    void SetCount(int& current, int count);

    Store m_rows;
    int m_colCount = 5;
    int m_rowCount = 5;
    CellGridListener* m_listener = nullptr;
    std::optional<std::vector<Patch>> m_journal;
};

// Calls visit(row, col, text) for each text of the store inside the rectangle, row by row: a
// walk that costs what is stored, not the rectangle's area.
template <typename Visit>
void ForEachStoredIn(const CellGrid::Store& store, const CellRect& rect, Visit&& visit)
{
    for (auto r = store.lower_bound(rect.row); r != store.end() && r->first < rect.RowEnd(); ++r)
        for (auto c = r->second.lower_bound(rect.col);
             c != r->second.end() && c->first < rect.ColEnd(); ++c)
            visit(r->first, c->first, c->second);
}
