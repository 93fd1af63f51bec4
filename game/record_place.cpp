// The record window's place: the first of beside, below and over the chat that fits; the
// windows that follow the main window; a window brought onto its screen.
#include "game/record_place.h"

#include <algorithm>

namespace {

// Moves a start into [low, high - size], preferring low when the size does not fit at all.
int Within(int start, int size, int low, int high) {
    return std::max(low, std::min(start, high - size));
}

// How far one side of a window moves: with the main window's near edge, from low to high.
int Follow(int windowLow, int windowSize, int beforeLow, int beforeSize, int afterLow,
           int afterSize) {
    const bool nearerHigh = 2 * windowLow + windowSize >= 2 * beforeLow + beforeSize;
    return nearerHigh ? (afterLow + afterSize) - (beforeLow + beforeSize) : afterLow - beforeLow;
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

TScreenPoint FollowMainWindow(const TScreenRect& before, const TScreenRect& after,
                              const TScreenRect& window) {
    return {window.Left + Follow(window.Left, window.Width, before.Left, before.Width, after.Left,
                                 after.Width),
            window.Top + Follow(window.Top, window.Height, before.Top, before.Height, after.Top,
                                after.Height)};
}

TScreenRect FitOnScreen(const TScreenRect& window, const TScreenRect& screen) {
    const int width = std::min(window.Width, screen.Width);
    const int height = std::min(window.Height, screen.Height);
    return {Within(window.Left, width, screen.Left, screen.Right()),
            Within(window.Top, height, screen.Top, screen.Bottom()), width, height};
}
