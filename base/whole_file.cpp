// Writing a file whole through a temporary file and a rename.
#include "base/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// As many links in a row as the system itself follows before it gives up.
constexpr int MaxLinkHops = 40;
constexpr int MaxNameTries = 100;
// A temporary file is "." + the file's name + ".save-" + this many letters and digits.
constexpr const char* TemporaryMark = ".save-";
constexpr size_t TemporaryLetters = 8;
// A temporary file this old was left by a program killed while saving; a save takes
// milliseconds, so another program saving the same file now is not disturbed.
constexpr auto LeftOverAge = std::chrono::minutes(10);

[[noreturn]] void Fail(const std::string& fileName, const char* why) {
    throw std::runtime_error("Cannot write the file " + fileName + ": " + why);
}

// The file a chain of symbolic links ends at (it need not exist yet); the name itself when
// it is no link. Replacing the link instead would cut the operator's file off from it.
fs::path FinalTarget(const std::string& fileName) {
    fs::path path = fileName;
    for (int hop = 0; hop < MaxLinkHops; ++hop) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
        const fs::path target = fs::read_symlink(path, error);
        if (error) return path;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    Fail(fileName, "its symbolic links go round in a loop");
}

// Creates a file of a new name beside target, as mkstemp does, but with the mode bits the
// umask leaves, as any file the program makes. Returns its descriptor, or -1.
int CreateTemporary(const fs::path& target, std::string& temporary) {
    static const char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<int> pick(0, sizeof Letters - 2);
    const fs::path folder = target.parent_path();
    for (int attempt = 0; attempt < MaxNameTries; ++attempt) {
        std::string name = "." + target.filename().string() + TemporaryMark;
        for (size_t i = 0; i < TemporaryLetters; ++i)
            name += Letters[pick(random)];
        temporary = (folder / name).string();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// The new file keeps the old one's permissions (and its owner, where that may be given).
void KeepModeOf(const fs::path& target, int fd) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) return;
    ::fchmod(fd, old.st_mode & 07777);
    // Root saving an operator's file gives it back to its owner; anyone else cannot, and
    // need not: the operator's files are the operator's own.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) return;
}

bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
    const std::string prefix = "." + fileName + TemporaryMark;
    if (name.size() != prefix.size() + TemporaryLetters || !name.starts_with(prefix)) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// Takes away the temporary files of this file that programs killed while saving left.
void RemoveLeftOvers(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string fileName = target.filename().string();
    const auto now = fs::file_time_type::clock::now();
    std::error_code error;
    try {
        for (const auto& entry : fs::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (!IsTemporaryOf(name, fileName) || !entry.is_regular_file(error)) continue;
            const auto written = entry.last_write_time(error);
            if (!error && now - written > LeftOverAge) fs::remove(entry.path(), error);
        }
    } catch (const fs::filesystem_error&) {
        // The file is saved; the tidying can wait for the next save.
    }
}

// The rename itself reaches the disk with its folder.
void FlushFolder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

void WriteWholeFile(const std::string& fileName, const std::string& text) {
    const fs::path target = FinalTarget(fileName);
    std::string temporary;
    const int fd = CreateTemporary(target, temporary);
    if (fd < 0) Fail(fileName, "it cannot be created");
    KeepModeOf(target, fd);
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !written) {
        ::unlink(temporary.c_str());
        Fail(fileName, "writing failed");
    }
    if (std::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        Fail(fileName, "it cannot be replaced");
    }
    FlushFolder(target.parent_path());
    RemoveLeftOvers(target);
}
