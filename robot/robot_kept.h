// A game kept for a call back, as a file of the robot's folder: the caller is told "Your game
// is saved" when the program ends, and a call back after a restart resumes it. The file holds
// what the game needs to go on and the record so far in PDN, whose moves are played again
// through the rules when it is read.
#pragma once

#include "base/utc_clock.h"
#include "game/game_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TKeptGameFile {
    std::string Callsign; // exactly as the caller's station gave it
    int64_t KeptAt = 0;   // when the link ended: UTC seconds since 1970
    uint8_t CallerColour = cBlack;
    int Level = 0;
    int MovesSinceOffer = 0;
    TUtcTime Started;
    std::string RecordFile; // the game's record file
    std::string Pdn;        // the record so far
    bool operator==(const TKeptGameFile&) const = default;
};

// The game of a kept file played again: the position and its record.
struct TKeptPlay {
    TGame Game;
    TGameRecord Record;
};

// UTC seconds since 1970 of a calendar time.
int64_t UtcSeconds(const TUtcTime& time);

// The file of a callsign's kept game in folder (which ends with "/"): the callsign's bytes
// in hex, so that no two callsigns share one and none names another folder.
std::string KeptGamePath(const std::string& folder, std::string_view callsign);
std::string KeptGameText(const TKeptGameFile& kept);
// Nothing for a text that is no kept game.
std::optional<TKeptGameFile> ReadKeptGame(std::string_view text);

// The kept games' folder: one file per callsign, written whole, removed when the game is taken
// up again or waited for too long. An empty folder keeps nothing.
class TKeptGameFiles {
  public:
    explicit TKeptGameFiles(std::string folder) : Folder(std::move(folder)) {}

    // Each returns what went wrong, empty when nothing did.
    std::string Keep(const TKeptGameFile& kept) const;
    std::string Forget(std::string_view callsign) const;
    // The games kept at most maxAgeSeconds before now whose records play again; the files of
    // the others are removed. A file that is no kept game of this folder is left alone.
    std::vector<std::pair<TKeptGameFile, TKeptPlay>> Load(int64_t now, int64_t maxAgeSeconds,
                                                          const std::string& robotCall) const;

  private:
    std::string Folder;
};
