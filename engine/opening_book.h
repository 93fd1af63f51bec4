// The opening book: every sequence of the first three moves from the starting position that
// loses no man, as the engine itself judged it by a deep search (engine/opening_book.inc, made
// by make-book). A game opens from it at random, so that games vary.
#pragma once

#include "engine/position.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TBookLine {
    std::vector<std::string> Moves; // "C3-D4" and the like, Black's first
    int Score = 0;                  // of the position after them, for its side to move
    int Depth = 0;
};

// The lines of a book text: one line each, the moves, then "score N depth N".
std::vector<TBookLine> ReadBookText(const std::string& text);
// The moves of a line played from the start, as far as the rules allow them.
std::vector<TWholeMove> LineMoves(const TBookLine& line);
// The book's own lines.
const std::vector<TBookLine>& BookLines();

// A move from the book for this position, chosen by the random number among the book's lines
// that pass through it; none when the position is not in the book.
std::optional<TWholeMove> BookMove(const TPosition& position, uint64_t random);
