// A move typed into the chat line instead of dragged: a line that is only a move, either in
// the square names of the board ("c3-d4", "C3D4", "a3xc5xe7") or in the square numbers of the
// game record ("22-18", "22x15x6"). The line is taken exactly as typed: a line with anything
// else in it, a leading space included, is chat.
#pragma once

#include "game/board.h"
#include "game/move_step.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The move in the line, or nothing when the line is not a move at all and so is chat. A line
// that names a square the board does not have ("c3-d9", "22-33") is chat too. Its steps are
// one for each pair of squares next to each other in the line: "a3xc5xe7" is A3 to C5, then
// C5 to E7. The separators ("-", "x", "X", or none between square names) do not decide
// between a step and a capture: the rules do.
std::optional<TMoveSteps> ParseTypedMove(std::string_view line);

// Why the operator cannot play the typed move now, or an empty text when the rules accept each
// step in turn for the colour this station plays. Nothing is changed.
std::string TypedMoveRefusal(const TGame& game, const TMoveSteps& move);

// Square number 1 to 32 of the record to its board square, as SquareNumber counts them.
// False for a number outside 1 to 32.
bool SquareOfNumber(int number, uint8_t& col, uint8_t& row);
