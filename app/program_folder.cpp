// The choice of the folder for the settings, the call list and saved games.
#include "app/program_folder.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

std::string ChooseProgramFolder(const std::string& programFolder,
                                const std::function<std::string()>& userFolder,
                                const TFolderProbe& canWrite) {
    if (canWrite(programFolder)) return programFolder;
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
