/*
 * Gives a test its own folder on disk and small helpers to write and read files in it. The folder
 * is made in the constructor and deleted with its content in the destructor, so a test can leave
 * files behind. ReadFixture loads stored sample files from the fixture directory set by the build.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// A fresh folder standing in for the program's folder, removed with everything in it.
class SettingsTempFolder {
public:
    SettingsTempFolder()
    {
        // mkdtemp replaces the six X characters in place with a unique ending, so it needs this
        // writable string.
        std::string name = (std::filesystem::temp_directory_path() / "tabulon-XXXXXX").string();
        if (!::mkdtemp(name.data()))
            ADD_FAILURE() << "cannot create a temporary folder";
        m_path = name;
    }
    ~SettingsTempFolder()
    {
        // The overload with an error code does not throw on a file error, which matters inside a
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    SettingsTempFolder(const SettingsTempFolder&) = delete;
    SettingsTempFolder& operator=(const SettingsTempFolder&) = delete;

    // With the trailing separator, as the program keeps its own folder.
    std::string Dir() const { return m_path.string() + "/"; }
    std::string Path(const std::string& name) const { return (m_path / name).string(); }

    void Write(const std::string& name, const std::string& content) const
    {
        // Binary mode keeps CR LF as written, and the temporary stream closes at the end of the
        // statement, so the content is on disk when Write returns.
        std::ofstream(Path(name), std::ios::binary) << content;
    }
    std::string Read(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string.
        std::ifstream in(Path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

private:
    std::filesystem::path m_path;
};

inline std::string ReadFixture(const std::string& relativePath)
{
    std::ifstream in(std::string(TABULON_FIXTURES) + "/" + relativePath, std::ios::binary);
    EXPECT_TRUE(in.good()) << "missing fixture " << relativePath;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
