// Placeholder until this module is written.
#include "app/station.h"

bool TStation::TryMove(uint8_t, uint8_t, uint8_t, uint8_t) { return false; }
void TStation::ResetBoard() {}
void TStation::UpdateGameStatus() {}
void TStation::CheckGameEnd() {}
void TStation::UpdateGameButtons() {}
void TStation::UpdatePlayButtons() {}
void TStation::UpdateLinkButtons() {}
