// Names and writing of the robot's record files.
#include "robot/robot_records.h"
#include "base/whole_file.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

// Names the robot's record files after the game's start and a filtered callsign, and writes them.
// FreeRecordPath only picks a path and creates nothing; the file appears once WriteRecordFile is
// given that path.
constexpr size_t FileCallsignLength = 10;

std::string Stamp(const TUtcTime& t) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d", t.Year, t.Month, t.Day, t.Hour,
                  t.Minute);
    return text;
}

} // namespace

std::string FileCallsign(std::string_view callsign) {
    std::string name;
    for (char c : callsign) {
        // Raised before the test below, so small letters are kept: "n0abc/7" becomes "N0ABC7".
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (kept && name.size() < FileCallsignLength) name += c;
    }
    return name.empty() ? "UNKNOWN" : name;
}

std::string RecordFileName(const TUtcTime& start, std::string_view callsign) {
    return Stamp(start) + "-" + FileCallsign(callsign) + ".pdn";
}

std::string FreeRecordPath(const std::string& folder, const TUtcTime& start,
                           std::string_view callsign) {
    // The folder is joined as it stands, so it must already end with "/".
    const std::string base = folder + Stamp(start) + "-" + FileCallsign(callsign);
    std::string path = base + ".pdn";
    std::error_code ignored;
    // Two games with one caller in the same minute share the base name, hence the count from 2. If
    // exists fails it returns false, which ends the loop.
    for (int n = 2; std::filesystem::exists(path, ignored); ++n)
        path = base + "-" + std::to_string(n) + ".pdn";
    return path;
}

void WriteRecordFile(const std::string& path, const std::string& text) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    // A bare file name has no parent folder, so there is nothing to make.
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("Cannot make the folder " + folder.string() + ": " +
                                 error.message());
    WriteWholeFile(path, text);
}
