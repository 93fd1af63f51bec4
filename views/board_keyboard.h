// The board's keys and its focus square, for the board widget: which Qt key is which cursor
// key, and the square drawn around the cursor while the board has the keyboard focus.
#pragma once

#include "game/board_cursor.h"

#include <optional>

class QPainter;
class QRect;

// Arrows, Space and Enter (both keys), Escape; nothing for any other key.
std::optional<TCursorKey> CursorKeyOf(int qtKey);

// A black and a white frame side by side inside the square, so it shows on the light and the
// dark squares alike, on the pieces, and beside the red outline of the last move and the
// capture rings, which lie nearer the square's edge.
void DrawCursorFrame(QPainter& painter, const QRect& square);
