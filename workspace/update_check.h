#pragma once

#include <string>

class Dialogs;

// The start-up update check: loads the updater library from its full path, asks it, and
// unloads it; true means the program must end. A missing library is a warning and false; an
// error the updater raises comes back as an Exception saying the check failed.
bool CheckNewVersion(const std::string& libraryPath, Dialogs& dialogs, int flag);
