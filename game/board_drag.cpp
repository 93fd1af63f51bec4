// Placeholder until this module is written.
#include "app/station.h"

void TStation::InitBoardView() {}
void TStation::DrawPieces() {}
void TStation::DrawLastMove() {}
void TStation::DrawDraggedPiece(int, int) {}
void TStation::BoardImageMouseDown(bool, int, int) {}
void TStation::BoardImageMouseMove(bool, int, int) {}
void TStation::BoardImageMouseUp(bool, int, int) {}
void TStation::ToolButton14Click() {}
