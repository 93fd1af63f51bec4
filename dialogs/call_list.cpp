// The call list file "callto.lst": one "callsign;digipeaters;" line per remembered station.
#include "dialogs/call_list.h"
#include "base/text.h"
#include "base/whole_file.h"

#include <cctype>
#include <fstream>
#include <stdexcept>

namespace {

// A line that lacks a ";" still gives its fields as far as it goes.
TCallListEntry ParseLine(const std::string& line) {
    const size_t first = line.find(';');
    if (first == std::string::npos) return {std::string(Trim(line)), ""};
    const size_t second = line.find(';', first + 1);
    const size_t digiLength = second == std::string::npos ? std::string::npos : second - first - 1;
    return {std::string(Trim(line.substr(0, first))),
            std::string(Trim(line.substr(first + 1, digiLength)))};
}

bool SameCall(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

TCallList LoadCallList(const std::string& path) {
    TCallList list;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        TCallListEntry entry = ParseLine(line);
        if (!entry.Callsign.empty()) list.push_back(std::move(entry));
    }
    return list;
}

bool SaveCallList(const std::string& path, const TCallList& list) {
    std::string text;
    for (const TCallListEntry& entry : list)
        text += entry.Callsign + ';' + entry.Digipeaters + ";\r\n";
    // The new list is complete on disk before it replaces the old one.
    try {
        WriteWholeFile(path, text);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

int FindCallListEntry(const TCallList& list, const std::string& callsign) {
    for (size_t i = 0; i < list.size(); ++i)
        if (SameCall(list[i].Callsign, callsign)) return static_cast<int>(i);
    return -1;
}
