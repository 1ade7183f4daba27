#include "grids/cell_grid.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

int GridLine::Count() const
{
    return m_axis == Axis::Row ? m_grid.ColCount() : m_grid.RowCount();
}

// j is not checked against Count, and Cell ignores the counts, so an index past them can give the
// text of a hidden cell.
std::string GridLine::Item(int j) const
{
    return m_axis == Axis::Row ? m_grid.Cell(j, m_index) : m_grid.Cell(m_index, j);
}

std::string CellGrid::Cell(int col, int row) const
{
    const auto r = m_rows.find(row);
    if (r == m_rows.end())
        return {};
    const auto c = r->second.find(col);
    return c == r->second.end() ? std::string() : c->second;
}

void CellGrid::SetCell(int col, int row, const std::string& text)
{
    if (text.find_first_of("\r\n") != std::string::npos) {
        std::string cut = text;
        CutAtLineBreak(cut);
        return SetCell(col, row, cut);
    }
    if (m_journal && Cell(col, row) != text)
        Keep({col, row, 1, 1});
    if (text.empty()) {
        const auto r = m_rows.find(row);
        if (r != m_rows.end()) {
            r->second.erase(col);
            if (r->second.empty())
                m_rows.erase(r);
        }
    } else {
        m_rows[row][col] = text;
    }
    if (m_listener)
        m_listener->CellChanged(col, row);
}

void CellGridListener::CellsChanged(int col, int row, int cols, int rows)
{
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c)
            CellChanged(c, r);
}

// One pass along each stored row instead of a search per cell.
std::vector<std::string> CellGrid::Block(int col, int row, int cols, int rows) const
{
    std::vector<std::string> texts(static_cast<std::size_t>(cols) * rows);
    for (int r = 0; r < rows; ++r) {
        const auto stored = m_rows.find(row + r);
        if (stored == m_rows.end())
            continue;
        // Cell (col + x, row + r) belongs at index r * cols + x: with cols 3, x 2 and r 1 give 5.
        // Cells not stored keep the empty strings made above.
        std::string* line = texts.data() + static_cast<std::size_t>(r) * cols;
        for (auto c = stored->second.lower_bound(col);
             c != stored->second.end() && c->first < col + cols; ++c)
            line[c->first - col] = c->second;
    }
    return texts;
}

void CellGrid::SetBlock(int col, int row, int cols, int rows, std::vector<std::string> texts)
{
    Keep({col, row, cols, rows}, true);
    for (int r = 0; r < rows; ++r) {
        std::map<int, std::string>& stored = m_rows[row + r];
        std::string* line = texts.data() + static_cast<std::size_t>(r) * cols;
        auto at = stored.lower_bound(col);
        for (int c = 0; c < cols; ++c) {
            CutAtLineBreak(line[c]);
            if (line[c].empty()) {
                at = stored.lower_bound(col + c);
                if (at != stored.end() && at->first == col + c)
                    at = stored.erase(at);
            } else {
                at = std::next(stored.insert_or_assign(at, col + c, std::move(line[c])));
            }
        }
        if (stored.empty())
            m_rows.erase(row + r);
    }
    if (m_listener)
        m_listener->CellsChanged(col, row, cols, rows);
}

void CellGrid::SetHeaderTexts(GridLine::Axis axis, int count,
                              const std::function<std::string(int)>& textOf)
{
    const bool row = axis == GridLine::Axis::Row;
    // One walk along what is stored: the header row is one stored row, the header column the
    // first cell of each row.
    std::vector<std::pair<int, std::string>> changes;
    const auto compare = [&](int i, const std::string* now) {
        std::string text = textOf(i);
        if (now ? *now != text : !text.empty())
            changes.emplace_back(i, std::move(text));
    };
    if (row) {
        static const std::map<int, std::string> kNone;
        const auto r = m_rows.find(0);
        const std::map<int, std::string>& cells = r == m_rows.end() ? kNone : r->second;
        auto c = cells.lower_bound(1);
        for (int i = 1; i <= count; ++i) {
            const bool here = c != cells.end() && c->first == i;
            compare(i, here ? &c->second : nullptr);
            if (here)
                ++c;
        }
    } else {
        auto r = m_rows.lower_bound(1);
        for (int i = 1; i <= count; ++i) {
            const bool here = r != m_rows.end() && r->first == i;
            compare(i,
                    here && r->second.begin()->first == 0 ? &r->second.begin()->second : nullptr);
            if (here)
                ++r;
        }
    }
    if (changes.empty())
        return;
    const int first = changes.front().first;
    const int span = changes.back().first - first + 1;
    const CellRect rect = row ? CellRect{first, 0, span, 1} : CellRect{0, first, 1, span};
    Keep(rect);
    for (auto& [i, text] : changes) {
        std::map<int, std::string>& cells = m_rows[row ? 0 : i];
        const int col = row ? i : 0;
        if (text.empty())
            cells.erase(col);
        else
            cells.insert_or_assign(col, std::move(text));
        if (cells.empty())
            m_rows.erase(row ? 0 : i);
    }
    if (m_listener)
        m_listener->CellsChanged(rect.col, rect.row, rect.cols, rect.rows);
}

void CellGrid::SetColCount(int count)
{
    SetCount(m_colCount, count);
}

void CellGrid::SetRowCount(int count)
{
    SetCount(m_rowCount, count);
}

// Only the count changes: stored cells stay, and the journal records nothing, so its patches do
// not bring back an earlier size.
void CellGrid::SetCount(int& current, int count)
{
    count = std::max(count, 1);
    if (count == current)
        return;
    current = count;
    if (m_listener)
        m_listener->CountsChanged();
}

void CellGrid::AssignRow(int i, const GridLine& list)
{
    const int m = std::min(list.Count(), ColCount());
    for (int j = 0; j < m; ++j)
        SetCell(j, i, list.Item(j));
}

void CellGrid::ClearRow(int i)
{
    ClearRows(i, 1);
}

void CellGrid::ClearRows(int from, int count)
{
    ClearRect({0, from, CellRect::kToEnd, count});
}

void CellGrid::ClearRect(const CellRect& rect)
{
    RoomInJournal();
    Replaced(rect, Take(rect));
}

void CellGrid::CopyRect(const CellGrid& source, const CellRect& rect)
{
    Store copied = source.Stored(rect);
    RoomInJournal();
    Store was = Take(rect);
    Put(std::move(copied));
    Replaced(rect, std::move(was));
}

void CellGrid::CopyTransposed(const CellGrid& source, const CellRect& rect)
{
    Store turned;
    for (auto& [row, cells] : source.Stored(rect))
        for (auto& [col, text] : cells)
            turned[col].emplace_hint(turned[col].end(), row, std::move(text));
    const CellRect target{rect.row, rect.col, rect.rows, rect.cols};
    RoomInJournal();
    Store was = Take(target);
    Put(std::move(turned));
    Replaced(target, std::move(was));
}

void CellGrid::SetTexts(const Store& texts)
{
    Apply({{0, 0, CellRect::kToEnd, CellRect::kToEnd}, texts});
}

CellGrid::Patch CellGrid::Apply(Patch&& patch)
{
    RoomInJournal();
    Patch was{patch.rect, Take(patch.rect)};
    Put(std::move(patch.texts));
    bool journalled = false;
    try {
        if (m_journal) {
            m_journal->push_back(was);
            journalled = true;
        }
        Changed(was.rect, was.texts);
    } catch (...) {
        if (journalled)
            m_journal->pop_back();
        patch.texts = Take(patch.rect);
        Put(std::move(was.texts));
        // The view heard of the texts just taken back; it hears of these, if it can.
        try {
            Changed(patch.rect, patch.texts);
        } catch (...) {
        }
        throw;
    }
    return was;
}

void CellGrid::RoomInJournal()
{
    if (m_journal && m_journal->size() == m_journal->capacity())
        m_journal->reserve(2 * m_journal->size() + 1);
}

void CellGrid::Replaced(const CellRect& rect, Store was)
{
    if (!m_journal) {
        Changed(rect, was);
        return;
    }
    m_journal->push_back({rect, std::move(was)});
    Changed(rect, m_journal->back().texts);
}

bool CellGrid::Holds(const CellRect& rect, const Store& texts, const CellFilter& unread) const
{
    using Row = std::map<int, std::string>;
    const auto differs = [&](int col, int row) { return !unread || !unread(col, row); };
    // The stored cells of a row of the grid and of the patch, side by side by column.
    const auto rowHolds = [&](int row, const Row* have, const Row* want) {
        static const Row kNone;
        const Row& h = have ? *have : kNone;
        const Row& w = want ? *want : kNone;
        auto c = h.lower_bound(rect.col);
        auto t = w.begin();
        const auto inRect = [&](Row::const_iterator at) {
            return at != h.end() && at->first < rect.ColEnd();
        };
        while (inRect(c) || t != w.end()) {
            if (t == w.end() || (inRect(c) && c->first < t->first)) {
                if (differs(c->first, row))
                    return false;
                ++c;
            } else if (!inRect(c) || t->first < c->first) {
                if (differs(t->first, row))
                    return false;
                ++t;
            } else {
                if (c->second != t->second && differs(c->first, row))
                    return false;
                ++c;
                ++t;
            }
        }
        return true;
    };
    auto r = m_rows.lower_bound(rect.row);
    const auto inRows = [&] { return r != m_rows.end() && r->first < rect.RowEnd(); };
    auto want = texts.begin();
    while (inRows() || want != texts.end()) {
        if (want == texts.end() || (inRows() && r->first < want->first)) {
            if (!rowHolds(r->first, &r->second, nullptr))
                return false;
            ++r;
        } else if (!inRows() || want->first < r->first) {
            if (!rowHolds(want->first, nullptr, &want->second))
                return false;
            ++want;
        } else {
            if (!rowHolds(r->first, &r->second, &want->second))
                return false;
            ++r;
            ++want;
        }
    }
    return true;
}

std::vector<CellGrid::Patch> CellGrid::CloseJournal()
{
    std::vector<Patch> journal = m_journal ? std::move(*m_journal) : std::vector<Patch>();
    m_journal.reset();
    return journal;
}

CellGrid::Store CellGrid::Stored(const CellRect& rect) const
{
    Store stored;
    for (auto r = m_rows.lower_bound(rect.row); r != m_rows.end() && r->first < rect.RowEnd();
         ++r) {
        auto c = r->second.lower_bound(rect.col);
        // ColEnd can pass INT_MAX, as with col 1 and kToEnd; an int could not hold that bound, so
        // the row's own end is used.
        const auto end = rect.ColEnd() > INT_MAX
                             ? r->second.end()
                             : r->second.lower_bound(static_cast<int>(rect.ColEnd()));
        if (c != end)
            stored.emplace_hint(stored.end(), r->first, std::map<int, std::string>(c, end));
    }
    return stored;
}

std::vector<CellGrid::StoredText> CellGrid::Listed(const CellRect& rect) const
{
    std::vector<StoredText> listed;
    // Room for the rows' stored texts: a row's count is at hand, its cells need not be walked.
    std::size_t room = 0;
    for (auto r = m_rows.lower_bound(rect.row); r != m_rows.end() && r->first < rect.RowEnd(); ++r)
        room += r->second.size();
    listed.reserve(room);
    ForEachStoredIn(m_rows, rect, [&](int row, int col, const std::string& text) {
        listed.push_back({row, col, text});
    });
    return listed;
}

bool CellGrid::Holds(const CellRect& rect, const std::vector<StoredText>& listed) const
{
    std::size_t at = 0;
    bool same = true;
    ForEachStoredIn(m_rows, rect, [&](int row, int col, const std::string& text) {
        same = same && at < listed.size() && listed[at].row == row && listed[at].col == col &&
               listed[at].text == text;
        ++at;
    });
    return same && at == listed.size();
}

CellGrid::Store CellGrid::Take(const CellRect& rect)
{
    Store taken;
    try {
        TakeInto(rect, taken);
    } catch (...) {
        // A row map for a part of a row may fail to be made: what was taken goes back.
        Put(std::move(taken));
        throw;
    }
    return taken;
}

void CellGrid::TakeInto(const CellRect& rect, Store& taken)
{
    auto r = m_rows.lower_bound(rect.row);
    while (r != m_rows.end() && r->first < rect.RowEnd()) {
        std::map<int, std::string>& cells = r->second;
        // A row wholly inside moves as one node.
        if (cells.begin()->first >= rect.col && cells.rbegin()->first < rect.ColEnd()) {
            taken.insert(taken.end(), m_rows.extract(r++));
            continue;
        }
        // A row with only a few cells outside, such as its header cell beside pasted values,
        // moves whole and gives those few back: a move per cell outside, not per cell inside.
        constexpr int kFew = 4;
        const auto few = [](auto from, auto to) {
            for (int n = 0; from != to; ++from)
                if (++n > kFew)
                    return false;
            return true;
        };
        const auto first = cells.lower_bound(rect.col);
        const auto end = rect.ColEnd() > INT_MAX
                             ? cells.end()
                             : cells.lower_bound(static_cast<int>(rect.ColEnd()));
        if (!few(first, end) && few(cells.begin(), first) && few(end, cells.end())) {
            std::map<int, std::string>& whole =
                taken.emplace_hint(taken.end(), r->first, std::map<int, std::string>())->second;
            whole.swap(cells);
            while (whole.begin()->first < rect.col)
                cells.insert(whole.extract(whole.begin()));
            while (whole.rbegin()->first >= rect.ColEnd())
                cells.insert(whole.extract(std::prev(whole.end())));
            ++r;
            continue;
        }
        std::map<int, std::string>* into = nullptr;
        for (auto c = first; c != cells.end() && c->first < rect.ColEnd();) {
            if (!into)
                into = &taken.emplace_hint(taken.end(), r->first, std::map<int, std::string>())
                            ->second;
            into->insert(into->end(), cells.extract(c++));
        }
        ++r;
    }
}

void CellGrid::Put(Store texts)
{
    while (!texts.empty()) {
        auto row = texts.extract(texts.begin());
        const auto r = m_rows.find(row.key());
        if (r == m_rows.end()) {
            m_rows.insert(std::move(row));
        } else if (r->second.size() < row.mapped().size()) {
            // The keys differ, so the smaller map's nodes move into the larger: a pasted row
            // beside its header cell costs one move, not one per cell.
            row.mapped().merge(r->second);
            r->second.swap(row.mapped());
        } else {
            r->second.merge(row.mapped());
        }
    }
}

void CellGrid::Changed(const CellRect& rect, const Store& was)
{
    if (!m_listener)
        return;
    const auto eachNow = [&](const auto& told) {
        for (auto r = m_rows.lower_bound(rect.row); r != m_rows.end() && r->first < rect.RowEnd();
             ++r)
            for (auto c = r->second.lower_bound(rect.col);
                 c != r->second.end() && c->first < rect.ColEnd(); ++c)
                told(c->first, r->first);
    };
    // A cell stored both before and after counts twice here. A bounded area of 400 is told in one
    // go from a count of 168, as 2 * 168 + 64 is 400.
    long long count = 0;
    for (const auto& [row, cells] : was)
        count += static_cast<long long>(cells.size());
    eachNow([&count](int, int) { ++count; });
    const bool bounded = rect.cols != CellRect::kToEnd && rect.rows != CellRect::kToEnd;
    // A rectangle about as full as it is large is told in one go; a sparse one cell by cell.
    if (bounded && static_cast<long long>(rect.cols) * rect.rows <= 2 * count + 64) {
        m_listener->CellsChanged(rect.col, rect.row, rect.cols, rect.rows);
        return;
    }
    // Otherwise the header row, the header column and the values each in one go when their
    // changed cells fill the rectangle around them, else cell by cell.
    const auto eachChanged = [&](const auto& told) {
        for (const auto& [row, cells] : was)
            for (const auto& [col, text] : cells)
                told(col, row);
        // Cells in `was` were told just above, so only newly filled ones follow and each changed
        // cell is told once.
        eachNow([&](int col, int row) {
            const auto r = was.find(row);
            if (r == was.end() || r->second.count(col) == 0)
                told(col, row);
        });
    };
    struct Around {
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        long long count = 0;
        bool Full() const
        {
            return count > 0 &&
                   static_cast<long long>(right - left + 1) * (bottom - top + 1) <= 2 * count + 64;
        }
    };
    std::array<Around, 3> parts;
    // Row 0 with the corner is part 0, the rest of column 0 part 1. Measured together, a header
    // cell and values far down would span a large, nearly empty rectangle.
    const auto part = [](int col, int row) { return row == 0 ? 0 : col == 0 ? 1 : 2; };
    eachChanged([&](int col, int row) {
        Around& a = parts[static_cast<std::size_t>(part(col, row))];
        a.left = std::min(a.left, col);
        a.top = std::min(a.top, row);
        a.right = std::max(a.right, col);
        a.bottom = std::max(a.bottom, row);
        ++a.count;
    });
    // Needs a second walk, because whether a part is full is known only once all its cells have
    // been measured.
    eachChanged([&](int col, int row) {
        if (!parts[static_cast<std::size_t>(part(col, row))].Full())
            m_listener->CellChanged(col, row);
    });
    for (const Around& a : parts)
        if (a.Full())
            m_listener->CellsChanged(a.left, a.top, a.right - a.left + 1, a.bottom - a.top + 1);
}

void CellGrid::Keep(const CellRect& rect, bool moveOut)
{
    if (!m_journal)
        return;
    RoomInJournal();
    if (moveOut) {
        m_journal->push_back({rect, Take(rect)});
        return;
    }
    // Single cells written one after another along a row or a column become one patch; a cell
    // the last patch covers is put back by it already.
    if (!m_journal->empty() && rect.cols == 1 && rect.rows == 1) {
        Patch& last = m_journal->back();
        if (last.rect.Contains(rect))
            return;
        const bool right =
            last.rect.rows == 1 && rect.row == last.rect.row && rect.col == last.rect.ColEnd();
        const bool below =
            last.rect.cols == 1 && rect.col == last.rect.col && rect.row == last.rect.RowEnd();
        if (right || below) {
            ++(right ? last.rect.cols : last.rect.rows);
            if (std::string text = Cell(rect.col, rect.row); !text.empty())
                last.texts[rect.row][rect.col] = std::move(text);
            return;
        }
    }
    m_journal->push_back({rect, Stored(rect)});
}
