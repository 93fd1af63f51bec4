// The robot's game records: one PDN file per game in its games folder, named by the game's
// start (UTC) and the caller's callsign, such as "20261224-2130-N0ABC-7.pdn".
#pragma once

#include "base/utc_clock.h"

#include <map>
#include <set>
#include <string>
#include <string_view>

// The callsign as a part of a file name: letters raised, every character other than "A" to
// "Z", "0" to "9" and "-" dropped, at most ten kept; "UNKNOWN" when nothing is left. So a
// caller's text can never name another folder.
std::string FileCallsign(std::string_view callsign);
// "20261224-2130-N0ABC.pdn".
std::string RecordFileName(const TUtcTime& start, std::string_view callsign);

// The names of the games under way. A name is reserved when its game starts, though the file
// is written later: two callsigns that give one name ("n0abc" and "N0ABC", or callsigns that
// differ only in dropped characters) get two files. The plain name is taken while it is free,
// then "...-N0ABC-2.pdn", "-3" and so on, counted on from the last one given for that minute
// rather than found by trying each number from 2 again.
class TRecordNames {
  public:
    // The path for a game started then by that caller, in folder (which ends with "/").
    std::string Reserve(const std::string& folder, const TUtcTime& start,
                        std::string_view callsign);
    // The game's file is written, or the game ended without one: the name is free to check
    // on the disk again.
    void Release(const std::string& path) { Held.erase(path); }
    size_t HeldCount() const { return Held.size(); }

  private:
    std::set<std::string> Held;
    std::string Minute;              // the stamp of the last name given
    std::map<std::string, int> Next; // the next number to try, by name without it, that minute
};

// Writes the file whole, making its folder first. Throws std::runtime_error naming the file.
void WriteRecordFile(const std::string& path, const std::string& text);
