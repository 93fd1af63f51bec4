// Placeholder until this module is written.
#include "game/rules.h"

bool TMoveRules::TryMove(TGame&, uint8_t, uint8_t, uint8_t, uint8_t) { return false; }
bool TMoveRules::SideHasCapture(uint8_t) const { return false; }
bool TMoveRules::CanCaptureAgain(int, int) const { return false; }
bool NoMovesLeft(const TBoard&, uint8_t) { return false; }
