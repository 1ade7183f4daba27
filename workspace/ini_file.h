#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// An INI file read and written one key at a time, as the Windows profile functions do it:
// every call goes to the file itself, sections and keys are found without regard to case,
// blanks around values are dropped, and a write changes the one key while keeping every other
// line as it was. A missing file, section or key reads as the default.
class IniFile {
public:
    explicit IniFile(std::string fileName) : m_fileName(std::move(fileName)) {}

    // The value as written, at most 2047 characters; the default when the key is missing.
    std::string ReadString(std::string_view section, std::string_view key,
                           const std::string& defaultValue) const;
    // The default also when the value is not a number by the settings integer rule.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t defaultValue) const;
    // An integer that is not 0; a value that is not a number reads as the default.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    // Each write lands whole or not at all; a failure throws EIniFileException
    // "Unable to write to <file name>".
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    std::string m_fileName;
};
