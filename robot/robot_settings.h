// The robot station's own settings, the section [Robot] of the settings file. The robot only
// reads them: its settings file is written by the station setup of a program with a window.
#pragma once

#include "base/ini_file.h"

#include <string>

inline constexpr const char* RobotSection = "Robot";
inline constexpr int DefaultRobotLevel = 3;
inline constexpr int DefaultIdleMinutes = 10;
inline constexpr int DefaultGamesPerDay = 50;

struct TRobotSettings {
    int Level = DefaultRobotLevel; // 1 to 5
    // Where the game records go, ending with "/".
    std::string Games;
    // The first chat line to a caller; empty for none.
    std::string Greeting;
    // A caller who sends nothing for this long is disconnected, 1 to 240.
    int IdleMinutes = DefaultIdleMinutes;
    // The games one callsign may start in a day (UTC), 1 to 1000.
    int GamesPerDay = DefaultGamesPerDay;
    // Where the games kept for a call back wait, ending with "/": "kept" beside the settings
    // file. No setting; empty for none.
    std::string KeptGames;
    bool operator==(const TRobotSettings&) const = default;
};

// The settings from the file in settingsFolder (which ends with "/"). A level outside 1 to 5
// (and an IdleMinutes or GamesPerDay outside its range) is taken as the nearest one; a relative
// Games folder lies in the settings folder.
TRobotSettings ReadRobotSettings(const TIniFile& ini, const std::string& settingsFolder);
