// Reading the [Robot] section.
#include "robot/robot_settings.h"
#include "engine/search.h"

#include <algorithm>

namespace {

// A greeting goes on the air as one chat line: no control characters, and not a page long.
constexpr size_t GreetingLength = 200;

// Control characters are dropped, not replaced, and the length is cut afterwards, so they use up
// none of the 200 bytes. The unsigned cast keeps bytes from 0x80 up, which may be negative as
// plain char.
std::string ChatSafe(const std::string& text) {
    std::string line;
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 32 && c != 127) line += c;
    if (line.size() > GreetingLength) line.resize(GreetingLength);
    return line;
}

std::string FolderOf(std::string games, const std::string& settingsFolder) {
    // The empty name has to be replaced first, because front() and back() need a character. "rec"
    // with the settings folder "/srv/" ends as "/srv/rec/".
    if (games.empty()) games = "games";
    if (games.front() != '/') games = settingsFolder + games;
    if (games.back() != '/') games += '/';
    return games;
}

} // namespace

TRobotSettings ReadRobotSettings(const TIniFile& ini, const std::string& settingsFolder) {
    TRobotSettings settings;
    settings.Level = std::clamp<int>(ini.ReadInteger(RobotSection, "Level", DefaultRobotLevel),
                                     LowestLevel, HighestLevel);
    settings.Games = FolderOf(ini.ReadString(RobotSection, "Games", ""), settingsFolder);
    settings.Greeting = ChatSafe(ini.ReadString(RobotSection, "Greeting", ""));
    settings.KeptGames = settingsFolder + "kept/";
    // A value outside the range moves to the nearer end: 0 becomes 1 and 500 becomes 240.
    settings.IdleMinutes =
        std::clamp<int>(ini.ReadInteger(RobotSection, "IdleMinutes", DefaultIdleMinutes), 1, 240);
    settings.GamesPerDay =
        std::clamp<int>(ini.ReadInteger(RobotSection, "GamesPerDay", DefaultGamesPerDay), 1, 1000);
    return settings;
}
