/*
 * Keeps the input grids between runs as a line-based text. Saving takes a Session from the
 * workspace, turns it into text and writes the file; loading parses the whole text into a Session,
 * and a separate step puts that into the workspace, so a broken file changes no grid. The writer
 * and the parser must agree on headings, escapes and empty runs, and both count cells row by row
 * from 0. Any departure from the format ends in ESessionError through Broken, mostly with the
 * number of the line last read.
 */
#include "files/session_file.h"

#include "files/file_io.h"
#include "files/settings_file.h"
#include "grids/cell_grid.h"
#include "texts.h"
#include "workspace.h"

#include <charconv>

namespace {

constexpr std::string_view kHeading = "Tabulon: macierze sesji, wersja 2";
// Files of the first version wrote every cell of the shape, the empty ones included.
constexpr std::string_view kHeadingOfEveryCell = "Tabulon: macierze sesji, wersja 1";
// Cannot be mistaken for a cell's text: a backslash in a cell is written doubled, so a cell "\+5"
// becomes "\\+5".
constexpr std::string_view kEmptyRun = "\\+";
constexpr std::string_view kGridLine = "macierz ";
constexpr std::string_view kEndLine = "koniec";

// The length of the well-formed UTF-8 sequence at text[i], or 0 when none starts there.
std::size_t Utf8Length(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // Narrowed below for four lead bytes: E0 and F0 to refuse overlong forms, ED to refuse
    // surrogates, F4 to refuse code points above U+10FFFF.
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else
        return 0;
    // The length is tested first, so a sequence cut off by the end of the text is never read past
    // it.
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8Length(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

void AppendEscaped(std::string& out, std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = Utf8Length(text, i);
        // The escapes work on one byte at a time: a lone C3 becomes "\xC3" and the scan goes on at
        // the very next byte. A tab stays as it is, while LF becomes "\x0A", which keeps each cell
        // on one line.
        if (byte == '\\') {
            out += "\\\\";
        } else if (length == 0 || (byte < 0x20 && byte != '\t') || byte == 0x7F) {
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out.append(text, i, length);
            i += length;
            continue;
        }
        ++i;
    }
}

[[noreturn]] void Broken(const std::string& reason)
{
    throw ESessionError(reason);
}

// Lower-case digits are refused, as the writer makes only upper-case ones.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Unescaped(std::string_view line, std::size_t lineNumber)
{
    std::string text;
    text.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\') {
            text += line[i];
            continue;
        }
        if (i + 1 < line.size() && line[i + 1] == '\\') {
            text += '\\';
            ++i;
            continue;
        }
        // Both digits must be there: "\x4" at the end of a line is an error, not a short escape.
        // The decoded byte need not be valid UTF-8, since the file's own check ran on the escaped
        // form.
        if (i + 3 < line.size() && line[i + 1] == 'x' && HexDigit(line[i + 2]) >= 0 &&
            HexDigit(line[i + 3]) >= 0) {
            text += static_cast<char>(HexDigit(line[i + 2]) * 16 + HexDigit(line[i + 3]));
            i += 3;
            continue;
        }
        Broken(Tr(TR_TEXT("Tabulon", "nieznany znak ucieczki w wierszu %1"),
                  {std::to_string(lineNumber)}));
    }
    return text;
}

// The lines of the text, each without its LF; a last line without one counts too.
class LineReader {
public:
    // Holds a view, not a copy: the text must outlive the reader and the lines it returns.
    explicit LineReader(std::string_view text) : m_text(text) {}

    bool AtEnd() const { return m_pos >= m_text.size(); }
    std::size_t Number() const { return m_number; }
    std::string_view Next()
    {
        // Running out of lines is an error here, so the parser's loops need no end test of their
        // own.
        if (AtEnd())
            Broken(Tr(TR_TEXT("Tabulon", "plik jest ucięty po wierszu %1"),
                      {std::to_string(m_number)}));
        // Only LF ends a line. A CR stays in it, so a file converted to CR LF already fails at its
        // heading.
        const std::size_t end = std::min(m_text.find('\n', m_pos), m_text.size());
        const std::string_view line = m_text.substr(m_pos, end - m_pos);
        // May land one past the size when the last line has no LF, which AtEnd allows for.
        m_pos = end + 1;
        ++m_number;
        return line;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_number = 0;
};

// The whole field as a number from min to max, or nothing.
bool ReadField(std::string_view& rest, long long min, long long max, long long& value)
{
    const std::size_t space = std::min(rest.find(' '), rest.size());
    const std::string_view field = rest.substr(0, space);
    // Takes the field and one space off `rest` even when the field is refused. Two spaces in a row
    // leave an empty field, which fails.
    rest.remove_prefix(std::min(space + 1, rest.size()));
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end test refuses trailing characters such as "12a"; a number too large for long long
    // comes back as an error code.
    return !field.empty() && error == std::errc() && end == field.data() + field.size() &&
           value >= min && value <= max;
}

} // namespace

std::string SessionFileBeside(const std::string& settingsFile)
{
    const std::size_t slash = settingsFile.rfind('/');
    // The slash is kept: "/a/b.ini" gives "/a/sesja.txt", and a bare file name gives "sesja.txt".
    return settingsFile.substr(0, slash == std::string::npos ? 0 : slash + 1) + "sesja.txt";
}

Session SessionOf(const Workspace& model)
{
    Session session;
    for (std::size_t i = 0; i < kGridRoles.size(); ++i) {
        const GridRole& role = kGridRoles[i];
        // Skipped roles still count in `i`, so the kept number is the place in kGridRoles, not
        // among the input grids.
        if (!role.Input())
            continue;
        const CellGrid& grid = model.*role.grid;
        const GridShape shape = model.Shape(grid);
        session.push_back({i, shape, grid.Stored({1, 1, shape.cols, shape.rows})});
    }
    return session;
}

void RestoreSession(Workspace& model, const Session& session)
{
    for (const SessionGrid& kept : session) {
        CellGrid& grid = model.*kGridRoles.at(kept.role).grid;
        model.SetShape(grid, kept.shape);
        // The bars may not reach as far as they did: the cells past them are left out.
        const GridShape shape = model.Shape(grid);
        const CellRect values{1, 1, shape.cols, shape.rows};
        CellGrid::Patch patch{values, {}};
        // Rows are in ascending order, so the first one past the shape ends the loop; columns are
        // tested one by one.
        for (auto row = kept.texts.begin(); row != kept.texts.end() && row->first <= shape.rows;
             ++row)
            for (const auto& [col, text] : row->second)
                if (col <= shape.cols)
                    patch.texts[row->first][col] = text;
        grid.Apply(std::move(patch));
    }
}

std::string WriteSessionText(const Session& session)
{
    std::string text(kHeading);
    text += '\n';
    for (const SessionGrid& grid : session) {
        text += std::string(kGridLine) + std::to_string(grid.role + 1) + ' ' +
                std::to_string(grid.shape.rows) + ' ' + std::to_string(grid.shape.cols) + '\n';
        const auto at = [&](int row, int col) {
            return static_cast<long long>(row - 1) * grid.shape.cols + (col - 1);
        };
        long long next = 0; // the first cell not yet written
        // Closes the gap before a cell. A single empty cell is a blank line, which is shorter than
        // a run. In a 2 x 3 grid with texts at (1, 2) and (2, 3), the cells are 1 and 5: a blank
        // line, the first text, "\+3", the second text.
        const auto emptyUpTo = [&](long long cell) {
            if (cell - next == 1)
                text += '\n';
            else if (cell > next)
                text += std::string(kEmptyRun) + std::to_string(cell - next) + '\n';
            next = cell;
        };
        for (const auto& [row, cols] : grid.texts)
            for (const auto& [col, cell] : cols) {
                emptyUpTo(at(row, col));
                AppendEscaped(text, cell);
                text += '\n';
                ++next;
            }
        // Writes the empty cells after the last text; without them the reader would take the
        // following lines for cells.
        emptyUpTo(static_cast<long long>(grid.shape.rows) * grid.shape.cols);
    }
    text += kEndLine;
    text += '\n';
    return text;
}

Session ReadSessionText(std::string_view text)
{
    if (!IsUtf8(text))
        Broken(Tr(TR_TEXT("Tabulon", "plik nie jest zapisany w UTF-8")));
    LineReader lines(text);
    // An empty text is reported as not being a session file rather than as a cut one.
    const std::string_view heading = lines.AtEnd() ? std::string_view() : lines.Next();
    if (heading != kHeading && heading != kHeadingOfEveryCell)
        Broken(Tr(TR_TEXT("Tabulon", "to nie jest plik sesji tego programu")));
    // In version 1 a line starting with "\+" is no run and fails as an unknown escape.
    const bool runs = heading == kHeading;
    Session session;
    for (;;) {
        const std::string_view line = lines.Next();
        if (line == kEndLine)
            break;
        std::string_view rest = line;
        long long role = 0, rows = 0, cols = 0;
        if (!line.starts_with(kGridLine))
            Broken(Tr(TR_TEXT("Tabulon", "nieoczekiwany wiersz %1"),
                      {std::to_string(lines.Number())}));
        rest.remove_prefix(kGridLine.size());
        // The range test comes first, so the index into kGridRoles is valid when Input is asked.
        if (!ReadField(rest, 1, static_cast<long long>(kGridRoles.size()), role) ||
            !kGridRoles[static_cast<std::size_t>(role - 1)].Input())
            Broken(Tr(TR_TEXT("Tabulon", "nieznana macierz w wierszu %1"),
                      {std::to_string(lines.Number())}));
        if (!ReadField(rest, 1, LargestMaxSiz, rows) || !ReadField(rest, 1, LargestMaxSiz, cols) ||
            !rest.empty())
            Broken(Tr(TR_TEXT("Tabulon", "niewłaściwy rozmiar macierzy w wierszu %1"),
                      {std::to_string(lines.Number())}));
        SessionGrid grid{static_cast<std::size_t>(role - 1),
                         {static_cast<int>(rows), static_cast<int>(cols)},
                         {}};
        // Only the texts are kept, each from a line of its own, so a size the text cannot hold
        // ends below at the first missing line, never in a large allocation.
        const long long cells = rows * cols;
        for (long long i = 0; i < cells; ++i) {
            const std::string_view cell = lines.Next();
            if (runs && cell.starts_with(kEmptyRun)) {
                std::string_view count = cell.substr(kEmptyRun.size());
                long long empty = 0;
                // A run may reach the grid's last cell but not pass it: at cell 2 of 6 the largest
                // is 4.
                if (!ReadField(count, 1, cells - i, empty) || !count.empty())
                    Broken(Tr(TR_TEXT("Tabulon", "nieoczekiwany wiersz %1"),
                              {std::to_string(lines.Number())}));
                // The loop's own step adds the last one: "\+3" at cell 2 sets i to 4, and the next
                // line is cell 5.
                i += empty - 1;
                continue;
            }
            std::string value = Unescaped(cell, lines.Number());
            // An escape such as "\x0A" can bring in a line break, which a cell text must not hold.
            CellGrid::CutAtLineBreak(value);
            // Empty cells are not stored, so a blank line and a run read the same. With 3 columns,
            // cell 5 goes to row 5 / 3 + 1 = 2, column 5 % 3 + 1 = 3.
            if (!value.empty())
                grid.texts[static_cast<int>(i / cols) + 1][static_cast<int>(i % cols) + 1] =
                    std::move(value);
        }
        session.push_back(std::move(grid));
    }
    // Even one blank line after the end line is refused; a missing LF on the end line is not.
    if (!lines.AtEnd())
        Broken(Tr(TR_TEXT("Tabulon", "dane po wierszu końca")));
    return session;
}

void SaveSessionFile(const std::string& fileName, const Session& session)
{
    SaveFile(fileName, WriteSessionText(session));
}

Session ReadSessionFile(const std::string& fileName)
{
    return ReadSessionText(ReadRegularFile(fileName, SessionFileMaxBytes));
}
