#include "ini_file.h"

#include "errors.h"
#include "settings_integer.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The profile functions hand back at most this many characters of a value.
constexpr std::size_t MaxValueLength = 2047;

struct Line {
    std::string text; // without its line end
    std::string end;  // "\r\n", "\n" or empty on an unterminated last line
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

std::vector<Line> SplitLines(const std::string& content)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        const std::size_t lf = content.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back({content.substr(start), ""});
            break;
        }
        std::size_t textEnd = lf;
        if (textEnd > start && content[textEnd - 1] == '\r')
            --textEnd;
        lines.push_back(
            {content.substr(start, textEnd - start), content.substr(textEnd, lf + 1 - textEnd)});
        start = lf + 1;
    }
    return lines;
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

enum class LoadResult { Read, Missing, Failed };

LoadResult Load(const std::string& fileName, std::string& content)
{
    content.clear();
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f)
        return errno == ENOENT ? LoadResult::Missing : LoadResult::Failed;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        content.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed ? LoadResult::Failed : LoadResult::Read;
}

// Writes beside the target and renames over it, so a reader never sees half a file and a
// failure leaves the old file as it was.
bool ReplaceFile(const std::string& fileName, const std::string& content)
{
    std::string target = fileName;
    struct stat st {};
    const bool exists = ::lstat(fileName.c_str(), &st) == 0;
    if (exists && S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(fileName.c_str(), nullptr);
        if (!resolved)
            return false;
        target = resolved;
        std::free(resolved);
        if (::stat(target.c_str(), &st) != 0)
            return false;
    }
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, mode) == 0;
    std::size_t written = 0;
    while (ok && written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        if (ok)
            written += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

} // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                const std::string& defaultValue) const
{
    std::string content;
    if (Load(m_fileName, content) != LoadResult::Read)
        return defaultValue;
    const std::vector<Line> lines = SplitLines(content);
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

    std::string content;
    // A file that is there but cannot be read must not be replaced by a file of one key.
    if (Load(m_fileName, content) == LoadResult::Failed)
        fail();
    std::vector<Line> lines = SplitLines(content);
    const Location at = Find(lines, section, key);
    const std::string keyLine = std::string(key) + "=" + std::string(value);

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

    std::string updated;
    for (const Line& line : lines)
        updated += line.text + line.end;
    if (!ReplaceFile(m_fileName, updated))
        fail();
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}
