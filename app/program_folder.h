// Where the program keeps its settings, its call list and, by default, saved games.
#pragma once

#include <functional>
#include <string>

// Whether a file can be created in a folder.
using TFolderProbe = std::function<bool(const std::string& folder)>;

// Whether the program in programFolder (ending with "/") is an installed copy: the folder is
// the "bin" folder of a prefix whose "share" folder holds the program's desktop entry
// ("applications/quorvelante.desktop") or a data folder "quorvelante". That is what both
// cmake --install and a package leave, and what neither a build folder nor a copy in a
// folder of its own has. The folder being writable does not tell: ~/.local/bin is.
bool IsInstalledCopy(const std::string& programFolder);

// The program's own folder when it is no installed copy and files can be created there (a
// copy unpacked or built in the user's folders), otherwise the user's folder for this program,
// which userFolder makes and returns when it is asked for: an installed copy keeps the
// operator's files out of the folder on the PATH. Folders end with "/".
std::string ChooseProgramFolder(const std::string& programFolder,
                                const std::function<std::string()>& userFolder,
                                const TFolderProbe& canWrite);

// Creates and removes a probe file. Permission bits alone do not tell: root may write
// anywhere except on a read-only file system.
bool CanCreateFileIn(const std::string& folder);
