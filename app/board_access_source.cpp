// The station's board for assistive technology.
#include "app/board_access_source.h"
#include "app/station.h"

#include <algorithm>

// Answers each question from the station's live state at the moment of asking and keeps no copy,
// so it needs no update after a move or a turn of the board.
uint8_t TStationBoardSource::PieceAt(int col, int row) const {
    // SquareIndex takes the row first, the reverse of this method's parameters; the masks wrap
    // both into 0 to 7, so 8 reads as 0.
    return Station.Session.Game().Board[SquareIndex(row & 7, col & 7)];
}

bool TStationBoardSource::Turned() const {
    return Station.Settings.ReverseMask != 0;
}

TSquare TStationBoardSource::CursorSquare() const {
    return Station.Cursor.At;
}

bool TStationBoardSource::IsLastMove(int col, int row) const {
    if (!Station.LastMoveOutlined()) return false;
    const auto& m = Station.Session.Game().LastMove;
    return ((m.FromRow & 7) == row && (m.FromCol & 7) == col) ||
           ((m.ToRow & 7) == row && (m.ToCol & 7) == col);
}

std::optional<TSquare> TStationBoardSource::PickedUp() const {
    if (!Station.Session.Dragging()) return std::nullopt;
    const TDragState& drag = Station.Session.Drag();
    return TSquare{drag.FromRow, drag.FromCol};
}

bool TStationBoardSource::IsTarget(int col, int row) const {
    // Targets count only while a piece is in hand.
    if (!Station.Session.Dragging()) return false;
    const auto& targets = Station.Session.Hints().Targets;
    return std::find(targets.begin(), targets.end(), SquareIndex(row, col)) != targets.end();
}
