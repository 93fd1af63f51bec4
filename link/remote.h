// The game protocol's line helpers and move encoders.
#pragma once

#include "game/board.h"

#include <string>
#include <vector>

inline constexpr const char* PieceNames[5] = {"none", "b.piece", "b.king", "w.piece", "w.king"};

std::vector<std::string> SplitWords(char separator, const std::string& text, int largestCount);
int FileIndex(char c);
std::string EncodeMove(const TGame& game);
std::string EncodePackedMove(const TGame& game);
// The board message: "B", the position's board text, CR.
std::string EncodeBoard(const TGame& game);
