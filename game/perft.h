// Counting complete moves to a depth, on the move rules themselves: the proof of the rules.
#pragma once

#include "game/board.h"

#include <cstdint>

// Complete moves of the side to move, to the given depth: a whole capture sequence is one move.
// Every move of LegalMoves is applied with ApplyMove on a copy of the game.
uint64_t Perft(const TGame& game, int depth);
