// The engine's position to and from the game's own board and its board text, and a whole
// move as the single steps the move rules apply one call at a time.
#pragma once

#include "engine/position.h"
#include "game/board.h"
#include "game/move_step.h"

#include <string>
#include <string_view>

// The position of a game: a piece of the side to move on the to-square of LastMove binds the
// next capture to that piece, as the rules do in the middle of a capture sequence.
TPosition PositionFromGame(const TGame& game);
// A game with the position's pieces and side to move; LastMove points at the bound piece, or
// at A8 (never played on) when no piece is bound.
TGame GameFromPosition(const TPosition& position);

// The game of a board text that BoardTextFault accepts.
TGame GameFromBoardText(const std::string& text);
// A number for a tool's argument: decimal digits only (no sign, no blanks), within the range.
bool ReadStrictNumber(const char* text, long low, long high, long& value);

// The steps or jumps of a whole move in the order they are played, as the rules take them.
TMoveSteps MoveSteps(const TWholeMove& move);
// "C3-D4" for a step, "A3xC5xE7" for a capture sequence.
std::string MoveText(const TWholeMove& move);
// "C3" for a played square.
std::string SquareName(int square);
