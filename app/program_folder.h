// Where the program keeps its settings, its call list and, by default, saved games.
#pragma once

#include <functional>
#include <string>

// Whether a file can be created in a folder.
using TFolderProbe = std::function<bool(const std::string& folder)>;

// The program's own folder when files can be created there (a copy unpacked or built in the
// user's folders), otherwise the user's folder for this program, which userFolder makes and
// returns when it is asked for (an installed copy in a system folder). Folders end with "/".
std::string ChooseProgramFolder(const std::string& programFolder,
                                const std::function<std::string()>& userFolder,
                                const TFolderProbe& canWrite);

// Creates and removes a probe file. Permission bits alone do not tell: root may write
// anywhere except on a read-only file system.
bool CanCreateFileIn(const std::string& folder);
