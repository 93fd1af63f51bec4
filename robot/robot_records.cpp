// Names and writing of the robot's record files.
#include "robot/robot_records.h"
#include "base/whole_file.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace {

constexpr size_t FileCallsignLength = 10;

// Minutes are the finest part, so games begun within one minute share a stamp and Reserve has to
// tell them apart.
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
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        const bool kept = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        // The limit counts kept characters, so dropped ones use up no room: "n0abc/7" gives
        // "N0ABC7".
        if (kept && name.size() < FileCallsignLength) name += c;
    }
    return name.empty() ? "UNKNOWN" : name;
}

std::string RecordFileName(const TUtcTime& start, std::string_view callsign) {
    return Stamp(start) + "-" + FileCallsign(callsign) + ".pdn";
}

std::string TRecordNames::Reserve(const std::string& folder, const TUtcTime& start,
                                  std::string_view callsign) {
    const std::string minute = Stamp(start);
    if (minute != Minute) {
        // A name of an earlier minute is never asked for again.
        Next.clear();
        Minute = minute;
    }
    const std::string base = folder + minute + "-" + FileCallsign(callsign);
    // A base seen for the first time gets 0 from the map, raised to 1 for the plain name. next is
    // a reference, so the step past the name given is remembered: a second call goes on with "-2".
    int& next = Next[base];
    if (next < 1) next = 1;
    std::error_code ignored;
    for (;; ++next) {
        // Held also catches equal paths from different bases: number 2 of "N0ABC" and the plain
        // name of "N0ABC-2" are the same file.
        const std::string path =
            next == 1 ? base + ".pdn" : base + "-" + std::to_string(next) + ".pdn";
        // A file of the same minute may be left from before a restart.
        if (Held.contains(path) || std::filesystem::exists(path, ignored)) continue;
        Held.insert(path);
        ++next;
        return path;
    }
}

void WriteRecordFile(const std::string& path, const std::string& text) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    // create_directories reports no error for a folder that already exists, and error stays clear
    // when the path has no folder part.
    if (error)
        throw std::runtime_error("Cannot make the folder " + folder.string() + ": " +
                                 error.message());
    WriteWholeFile(path, text);
}
