// The program's name and version as every window and box shows it in its title.
#pragma once

inline constexpr const char* AppCaption = "QUORVELANTE - Ver 0.06b";

#include <string>

// The main window's title: the caption, then the station's own callsign once it has one
// ("QUORVELANTE - Ver 0.06b - N0ABC").
inline std::string StationTitle(const std::string& call, bool hasCall) {
    return hasCall ? std::string(AppCaption) + " - " + call : std::string(AppCaption);
}
