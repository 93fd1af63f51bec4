// The channel table's channels as tests set them up: a link in some state without the engine
// reports that would lead there. The program changes a channel only through the table.
#pragma once

#include "link/link_table.h"

struct TLinkTableProbe {
    static TTermChannel& Channel(TLinkTable& links, int channel) { return links.Channels[channel]; }
};

inline TTermChannel& WritableChannel(TLinkTable& links, int channel) {
    return TLinkTableProbe::Channel(links, channel);
}
