// The record window's place: the first of beside, below and over the chat that fits.
#include "game/record_place.h"

#include <algorithm>

namespace {

// Moves a start into [low, high - size], preferring low when the size does not fit at all.
int Within(int start, int size, int low, int high) {
    return std::max(low, std::min(start, high - size));
}

} // namespace

TScreenPoint PlaceRecordWindow(const TScreenRect& main, const TScreenRect& chat, int width,
                               int height, const TScreenRect& screen) {
    const int besideTop = Within(main.Top, height, screen.Top, screen.Bottom());
    const TScreenRect candidates[] = {
        {main.Right() + RecordWindowGap, besideTop, width, height},
        {main.Left - RecordWindowGap - width, besideTop, width, height},
        {Within(main.Left, width, screen.Left, screen.Right()), main.Bottom() + RecordWindowGap,
         width, height},
    };
    for (const TScreenRect& place : candidates)
        if (screen.Contains(place)) return {place.Left, place.Top};
    // Over the chat, which the game can do without for a while; the board stays in sight.
    return {Within(chat.Left, width, screen.Left, screen.Right()),
            Within(chat.Top, height, screen.Top, screen.Bottom())};
}
