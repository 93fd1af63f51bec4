// A record read from a PDN text written again: its moves as this program writes them, its
// tags as they were read, with the seven of the roster first.
#pragma once

#include "game/game_record.h"
#include "game/pdn_reader.h"

#include <string>
#include <utility>
#include <vector>

// The read record as this program would have recorded it: its moves replayed through the rules
// from its start, and its result, a draw or a resignation that only the text gives included.
void ReplayRead(const TPdnRecord& read, TGameRecord& record);

// The PDN text of a record under tags read with it: Event, Site, Date, Round, White, Black and
// Result first, as read or as unknown, the others after them in the order read; the moves with
// their notes as TGameRecord::Pdn writes them.
std::string PdnUnderTags(const std::vector<std::pair<std::string, std::string>>& tags,
                         const TGameRecord& record, const std::vector<TMoveNote>& notes = {});
