// The live game record as the settings file keeps it beside the position, so that the program
// started again (after a close, a SIGTERM or a SIGHUP) goes on with the record the position
// belongs to rather than one "From a set-up position".
#pragma once

#include "game/game_record.h"

#include <optional>
#include <string>

struct TKeptRecord {
    std::string Start;  // the board text the record started from
    std::string Moves;  // its entries as the record writes them, by blanks: "11-15 22x15x6"
    std::string Result; // "1-0", "0-1" or "1/2-1/2" for a result reached off the board
    TPdnTags Tags;      // event, site, date and players
    bool operator==(const TKeptRecord&) const = default;
};

TKeptRecord KeptRecordOf(const TGameRecord& record);
// The record again, when its moves replay by the rules from its start to the position kept
// beside it (the same pieces, side to move and server colour); nothing otherwise.
std::optional<TGameRecord> RestoredRecord(const TKeptRecord& kept, const TGame& position);
