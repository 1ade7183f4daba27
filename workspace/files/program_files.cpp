/*
 * Works out where the settings, the updater library and the translations lie, from the program's
 * folder and the user's environment. LocateProgramFiles tries the program's folder first and turns
 * to the installed layout only when neither file is there and a configuration folder is known. The
 * paths are composed as text; the disk is asked only whether something exists, and CreateFolderFor
 * alone changes it.
 */
#include "files/program_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

// The build gives the way from the installed program's folder to its private library folder
// (for the usual layout "../lib/tabulon"), so an installation moved to another prefix still
// finds its updater.
#ifndef TABULON_UPDATER_FROM_BINDIR
#error "TABULON_UPDATER_FROM_BINDIR must name the updater's folder relative to the program's"
#endif

namespace {

constexpr char SettingsName[] = "quorvex.ini";
constexpr char UpdaterName[] = "libnovetto.so";
constexpr char SettingsSubfolder[] = "tabulon";

std::filesystem::path Folder(const std::string& folder)
{
    // "dir/" and "dir" name the same folder; keep the trailing separator out of the join.
    return std::filesystem::path(folder).lexically_normal();
}

bool Exists(const std::filesystem::path& path)
{
    // The error_code overload does not throw: a path that cannot be examined, for example for lack
    // of permission, counts as absent.
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::string ConfigHome(const UserFolders& user)
{
    // A relative XDG_CONFIG_HOME is invalid and to be ignored.
    if (!user.XdgConfigHome.empty() && user.XdgConfigHome.front() == '/')
        return user.XdgConfigHome;
    if (!user.Home.empty())
        return (std::filesystem::path(user.Home) / ".config").string();
    return {};
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

ProgramFiles ProgramFiles::Beside(const std::string& folder)
{
    const std::filesystem::path dir = Folder(folder);
    return {(dir / SettingsName).string(), (dir / UpdaterName).string()};
}

UserFolders UserFolders::FromEnvironment()
{
    UserFolders user{Environment("XDG_CONFIG_HOME"), Environment("HOME")};
    if (user.Home.empty()) {
        // The strings in entry point into buffer, so the home folder has to be copied into
        // user.Home before this block ends.
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
            found->pw_dir)
            user.Home = found->pw_dir;
    }
    return user;
}

ProgramFiles LocateProgramFiles(const std::string& programFolder, const UserFolders& user)
{
    const ProgramFiles beside = ProgramFiles::Beside(programFolder);
    if (Exists(beside.SettingsFile) || Exists(beside.UpdaterLibrary))
        return beside;
    const std::string configHome = ConfigHome(user);
    if (configHome.empty())
        return beside; // nowhere else to keep settings
    // From "/opt/t/bin" the way "../lib/tabulon" gives "/opt/t/lib/tabulon". The ".." is resolved
    // in the text alone, without following symbolic links.
    const std::filesystem::path libraryFolder =
        (Folder(programFolder) / TABULON_UPDATER_FROM_BINDIR).lexically_normal();
    return {(std::filesystem::path(configHome) / SettingsSubfolder / SettingsName).string(),
            (libraryFolder / UpdaterName).string()};
}

std::string TranslationsFolder(const std::string& programFolder)
{
    const std::filesystem::path beside = Folder(programFolder) / "translations";
    if (Exists(beside))
        return beside.string();
    return (Folder(programFolder) / TABULON_TRANSLATIONS_FROM_BINDIR).lexically_normal().string();
}

std::string RunningProgramFolder()
{
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    return exe.parent_path().string();
}

void CreateFolderFor(const std::string& filePath)
{
    std::filesystem::path folder = std::filesystem::path(filePath).parent_path();
    std::vector<std::filesystem::path> missing;
    // Climbs until a folder exists, the path runs out (a relative name) or the root is reached,
    // which is its own parent. For "/a/b/c/f" with only "/a" present, missing holds "/a/b/c", then
    // "/a/b".
    while (!folder.empty() && !Exists(folder) && folder != folder.parent_path()) {
        missing.push_back(folder);
        folder = folder.parent_path();
    }
    // Goes backwards because mkdir makes one level at a time and needs the parent first. EEXIST is
    // no failure: another process may have made the folder since the check.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it)
        if (::mkdir(it->c_str(), 0700) != 0 && errno != EEXIST)
            return;
}
