// Checking PDN files as a whole: every game read, and each one refused or read only up to a
// bad move named with its file and line, as an archive's keeper or a script wants them.
#pragma once

#include "game/pdn_reader.h"

#include <string>
#include <string_view>
#include <vector>

struct TPdnCheck {
    // "FILE:LINE: reason", in the order of the lines.
    std::vector<std::string> Refusals;
    size_t Read = 0;    // games read whole
    size_t Refused = 0; // games refused or read only up to a bad move

    // "N games read, M refused".
    std::string Summary() const;
    // Adds another file's check.
    void Add(const TPdnCheck& other);
};

TPdnCheck CheckPdn(const std::string& fileName, const TPdnGames& games);
TPdnCheck CheckPdn(const std::string& fileName, std::string_view text);
