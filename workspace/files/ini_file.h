#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A settings file larger than this is refused rather than read.
inline constexpr std::uint64_t SettingsFileMaxBytes = 1 << 20;

// An INI file read and written one key at a time, as the Windows profile functions do it:
// sections and keys are found without regard to case, blanks around values are dropped, and a
// write changes the one key while keeping every other line as it was. A missing file, section
// or key reads as the default. The file is read once, at the first read, and then again by
// every write, so what others wrote in between is kept. A UTF-8 byte-order mark and any of the
// line ends CR LF, LF and CR are accepted and kept.
class IniFile {
public:
    explicit IniFile(std::string fileName) : m_fileName(std::move(fileName)) {}

    // The open error's message when the file is there but could not be read (not a regular
    // file, larger than SettingsFileMaxBytes, no permission); empty otherwise. Every key then
    // reads as its default.
    const std::string& ReadError() const;

    // The value as written, at most 2047 characters; the default when the key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& defaultValue) const;
    // The default also when the value is not a number by the settings integer rule.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;
    // An integer that is not 0; a value that is not a number reads as the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Each write is saved by the rules of SaveFile (file_io.h); a failure throws
    // EIniFileException "Unable to write to <file name>".
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    struct Contents {
        std::string bytes;
        std::string error; // as ReadError
    };
    Contents Load() const;
    const Contents& Cached() const;

    std::string m_fileName;
    mutable std::optional<Contents> m_cache;
};
