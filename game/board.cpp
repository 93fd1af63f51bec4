// Placeholder until this module is written.
#include "game/board.h"

const TBoard InitialBoard{};
void TGame::SetBoardText(std::string_view) {}
std::string TGame::GetBoardText() const { return std::string(DefaultBoardText); }
void TGame::ResetPosition() {}
void TGame::RecomputeLocalColour() {}
