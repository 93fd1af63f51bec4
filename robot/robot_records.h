// The robot's game records: one PDN file per game in its games folder, named by the game's
// start (UTC) and the caller's callsign, such as "20261224-2130-N0ABC-7.pdn".
#pragma once

#include "base/utc_clock.h"

#include <string>
#include <string_view>

// The callsign as a part of a file name: letters raised, every character other than "A" to
// "Z", "0" to "9" and "-" dropped, at most ten kept; "UNKNOWN" when nothing is left. So a
// caller's text can never name another folder.
std::string FileCallsign(std::string_view callsign);
// "20261224-2130-N0ABC.pdn".
std::string RecordFileName(const TUtcTime& start, std::string_view callsign);
// The folder's file for a game started then by that caller: the plain name while it is free,
// else the first free one of "...-N0ABC-2.pdn", "...-N0ABC-3.pdn" and so on.
std::string FreeRecordPath(const std::string& folder, const TUtcTime& start,
                           std::string_view callsign);

// Writes the file whole, making its folder first. Throws std::runtime_error naming the file.
void WriteRecordFile(const std::string& path, const std::string& text);
