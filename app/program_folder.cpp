// The choice of the folder for the settings, the call list and saved games.
#include "app/program_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

bool IsInstalledCopy(const std::string& programFolder) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(programFolder).parent_path(); // without the last "/"
    if (folder.filename() != "bin") return false;
    const fs::path share = folder.parent_path() / "share";
    std::error_code error;
    return fs::is_regular_file(share / "applications" / "quorvelante.desktop", error) ||
           fs::is_directory(share / "quorvelante", error);
}

std::string ChooseProgramFolder(const std::string& programFolder,
                                const std::function<std::string()>& userFolder,
                                const TFolderProbe& canWrite) {
    if (!IsInstalledCopy(programFolder) && canWrite(programFolder)) return programFolder;
    return userFolder();
}

bool CanCreateFileIn(const std::string& folder) {
    const std::string probe = folder + ".quorvelante-probe-" + std::to_string(::getpid());
    int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // A probe left by a run that was killed: it goes only where files may be removed.
    if (fd < 0 && errno == EEXIST && ::unlink(probe.c_str()) == 0)
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}
