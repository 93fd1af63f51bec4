// The board as assistive technology reads it, over the station: the position and the piece in
// hand from its game session, the cursor, the board's turn and the outline of the last move.
#pragma once

#include "views/board_accessible.h"

class TStation;

class TStationBoardSource : public TBoardAccessSource {
  public:
    explicit TStationBoardSource(const TStation& station) : Station(station) {}

    uint8_t PieceAt(int col, int row) const override;
    bool Turned() const override;
    TSquare CursorSquare() const override;
    bool IsLastMove(int col, int row) const override;
    std::optional<TSquare> PickedUp() const override;
    bool IsTarget(int col, int row) const override;

  private:
    const TStation& Station;
};
