// The call list of the connect dialog and its file "callto.lst".
#pragma once

#include <string>
#include <vector>

struct TCallListEntry {
    std::string Callsign;
    std::string Digipeaters;
    bool operator==(const TCallListEntry&) const = default;
};
using TCallList = std::vector<TCallListEntry>;
