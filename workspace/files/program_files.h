#pragma once

#include <string>

// Where the program keeps the files it reads beside its code: the settings file and the
// updater library. Two layouts:
//   portable  - both in the program's own folder (a build folder, an unpacked folder, or any
//               folder that holds a settings file);
//   installed - the program in <prefix>/bin, the updater in its private library folder under
//               the prefix, the settings in the user's configuration folder, since nobody can
//               write beside /usr/bin.
// The program's folder counts as portable when it holds the settings file or the updater.
struct ProgramFiles {
    std::string SettingsFile;   // full path of quorvex.ini
    std::string UpdaterLibrary; // full path of libnovetto.so

    // Both files in the given folder (with or without its trailing '/').
    static ProgramFiles Beside(const std::string& folder);
};

// The user's side of the installed layout, as the environment gives it.
struct UserFolders {
    std::string XdgConfigHome; // $XDG_CONFIG_HOME; empty or relative means unset
    std::string Home;          // $HOME, or the account's home folder
    static UserFolders FromEnvironment();
};

// The rule itself; programFolder is an absolute path.
ProgramFiles LocateProgramFiles(const std::string& programFolder, const UserFolders& user);

// The folder of the translation tables: "translations" beside the program when it is there
// (a build folder, an unpacked folder), else the installed data folder under the prefix.
std::string TranslationsFolder(const std::string& programFolder);

// The folder of the running executable, from the kernel's own link; empty if unreadable.
std::string RunningProgramFolder();

// Creates the folder that will hold the file and any missing parents, private to the user
// (0700) like the configuration folders; existing folders are left as they are. Failures are
// left to the write that follows, which reports them in its own words.
void CreateFolderFor(const std::string& filePath);
