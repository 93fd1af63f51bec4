// The call list of the connect dialog and its file "callto.lst".
#pragma once

#include <string>
#include <vector>

struct TCallListEntry {
    std::string Callsign;
    std::string Digipeaters;
    bool operator==(const TCallListEntry&) const = default;
};
using TCallList = std::vector<TCallListEntry>;

// Reads the entries of the file; a missing or unreadable file gives what could be read.
TCallList LoadCallList(const std::string& path);
// Writes the whole list; false (and the old file untouched) when it cannot be written.
bool SaveCallList(const std::string& path, const TCallList& list);
// Index of the entry with that callsign, letter case aside, or -1.
int FindCallListEntry(const TCallList& list, const std::string& callsign);
