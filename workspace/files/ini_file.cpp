#include "files/ini_file.h"

#include "errors.h"
#include "files/file_io.h"
#include "files/settings_integer.h"

#include <cerrno>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace {

// The profile functions hand back at most this many characters of a value.
constexpr std::size_t MaxValueLength = 2047;

struct Line {
    std::string text; // without its line end
    std::string end;  // "\r\n", "\n", "\r" or empty on an unterminated last line
};

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// The lines of a settings file, each with its own line end so that a write gives back every
// line it does not change byte for byte. A line ends at CR LF, LF or a CR alone; a NUL is an
// ordinary byte. A UTF-8 byte-order mark is set apart, not part of the first line.
struct Document {
    std::string bom;
    std::vector<Line> lines;
};

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

Document SplitLinesKeepingEnds(std::string_view content)
{
    Document document;
    if (content.substr(0, Utf8Bom.size()) == Utf8Bom) {
        document.bom = Utf8Bom;
        content.remove_prefix(Utf8Bom.size());
    }
    while (!content.empty()) {
        const std::size_t stop = content.find_first_of("\r\n");
        if (stop == std::string_view::npos) {
            document.lines.push_back({std::string(content), ""});
            break;
        }
        const std::size_t endLength =
            content[stop] == '\r' && stop + 1 < content.size() && content[stop + 1] == '\n' ? 2 : 1;
        document.lines.push_back(
            {std::string(content.substr(0, stop)), std::string(content.substr(stop, endLength))});
        content.remove_prefix(stop + endLength);
    }
    return document;
}

// The section name of a header line "[name]", or nullopt for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    return Trim(line.substr(0, close));
}

// The key of a "key=value" line; comment lines and lines without "=" have none.
std::optional<std::string_view> KeyName(std::string_view line)
{
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[')
        return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(0, eq));
}

struct Location {
    std::size_t section = std::string::npos; // index of the header line
    std::size_t sectionEnd = 0;              // index of the line after the section
    std::size_t key = std::string::npos;     // index of the key's line
};

// The first section of that name and the first key of that name in it, as the profile
// functions take them.
Location Find(const std::vector<Line>& lines, std::string_view section, std::string_view key)
{
    Location at;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i].text);
        if (name && SameName(*name, section)) {
            at.section = i;
            break;
        }
    }
    if (at.section == std::string::npos)
        return at;
    at.sectionEnd = at.section + 1;
    while (at.sectionEnd < lines.size() && !SectionName(lines[at.sectionEnd].text))
        ++at.sectionEnd;
    for (std::size_t i = at.section + 1; i < at.sectionEnd; ++i) {
        const auto name = KeyName(lines[i].text);
        if (name && SameName(*name, key)) {
            at.key = i;
            break;
        }
    }
    return at;
}

} // namespace

IniFile::Contents IniFile::Load() const
{
    Contents loaded;
    struct stat info {};
    if (::stat(m_fileName.c_str(), &info) != 0 && errno == ENOENT)
        return loaded;
    try {
        loaded.bytes = ReadRegularFile(m_fileName, SettingsFileMaxBytes);
    } catch (const EFOpenError& error) {
        loaded.error = error.Message();
    }
    return loaded;
}

const IniFile::Contents& IniFile::Cached() const
{
    if (!m_cache)
        m_cache = Load();
    return *m_cache;
}

const std::string& IniFile::ReadError() const
{
    return Cached().error;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& defaultValue) const
{
    const Contents& loaded = Cached();
    if (!loaded.error.empty())
        return defaultValue;
    const std::vector<Line> lines = SplitLinesKeepingEnds(loaded.bytes).lines;
    const Location at = Find(lines, section, key);
    if (at.key == std::string::npos)
        return defaultValue;
    const std::string& line = lines[at.key].text;
    const std::string_view value = Trim(std::string_view(line).substr(line.find('=') + 1));
    return std::string(value.substr(0, MaxValueLength));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t defaultValue) const
{
    return ParseSettingsInteger(ReadString(section, key, "")).value_or(defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    const auto fail = [this] { throw EIniFileException("Unable to write to " + m_fileName); };

    // Read afresh, so what others wrote since is kept. A file that is there but cannot be read
    // must not be replaced by a file of one key.
    const Contents loaded = Load();
    if (!loaded.error.empty())
        fail();
    Document document = SplitLinesKeepingEnds(loaded.bytes);
    std::vector<Line>& lines = document.lines;
    const Location at = Find(lines, section, key);
    const std::string keyLine = std::string(key) + "=" + std::string(value);

    // New lines end in CR LF as the profile functions write them.
    auto insert = [&lines](std::size_t index, std::string text) {
        // The line before the new one may be an unterminated last line.
        if (index > 0 && lines[index - 1].end.empty())
            lines[index - 1].end = "\r\n";
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(index), {std::move(text), "\r\n"});
    };

    if (at.section == std::string::npos) {
        insert(lines.size(), "[" + std::string(section) + "]");
        insert(lines.size(), keyLine);
    } else if (at.key == std::string::npos) {
        // After the section's last non-blank line, so blank lines keep separating sections.
        std::size_t index = at.sectionEnd;
        while (index > at.section + 1 && Trim(lines[index - 1].text).empty())
            --index;
        insert(index, keyLine);
    } else {
        Line& line = lines[at.key];
        line.text = std::string(*KeyName(line.text)) + "=" + std::string(value);
    }

    std::string updated = document.bom;
    for (const Line& line : lines)
        updated += line.text + line.end;
    try {
        SaveFile(m_fileName, updated);
    } catch (const EStreamError&) {
        fail();
    }
    m_cache = Contents{std::move(updated), {}};
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}
