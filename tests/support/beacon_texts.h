// Beacons as the engine's monitor hands them on, and callsigns for as many stations as a test
// needs. Header-only, no Qt.
#pragma once

#include "beacon/heard_list.h"

#include <cstdio>
#include <string>

inline constexpr const char* BeaconTag = "[QUORVELANTE-0.06b]";

// A monitor text as Direwolf writes it: the monitor line, CR, the frame's text, CR, NUL.
inline std::string BeaconMonitorText(const std::string& from, const std::string& via = "",
                                     const std::string& text = BeaconTag, int port = 1) {
    std::string line = " " + std::to_string(port) + ":Fm " + from + " To BEACON";
    if (!via.empty()) line += " Via " + via;
    line += " <UI pid=F0 Len=" + std::to_string(text.size()) + " PF=0 >[02:30:05]\r";
    return line + text + "\r" + std::string(1, '\0');
}

// A valid callsign of its own for each number from 0 to 99,999: "N00000" to "N99999".
inline std::string NumberedCall(int number) {
    char call[16];
    std::snprintf(call, sizeof call, "N%05d", number);
    return call;
}

// Whether the list holds the numbered stations from newest down to the oldest one kept, one
// after another.
inline bool ListsNumberedCallsDownFrom(const THeardList& list, int newest) {
    for (const HeardEntry& e : list.Entries())
        if (e.Callsign != NumberedCall(newest--)) return false;
    return true;
}
