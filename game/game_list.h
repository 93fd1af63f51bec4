// The games of a PDN file as a list to choose from: its players, event, date, result and
// moves, found by a scan that replays nothing, filtered by player or event, and each game read
// whole only when it is asked for. Plain C++, no Qt.
#pragma once

#include "game/pdn_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TGameList {
  public:
    TGameList() = default;
    explicit TGameList(std::string text);

    size_t Count() const { return Games.size(); }
    const TPdnSummary& At(size_t i) const { return Games[i]; }
    // The cells of a row: "12", "N0AAA", "K1XYZ", "Club night", "2026.12.24", "1-0", "31";
    // a refused game shows "Line 7: ..." in place of its moves.
    enum TColumn { colNumber, colWhite, colBlack, colEvent, colDate, colResult, colMoves };
    static constexpr int ColumnCount = 7;
    static const char* ColumnTitle(int column);
    std::string Cell(size_t i, int column) const;
    // Why a game cannot be opened or is read only in part, found by reading it whole once;
    // empty for a sound game.
    std::string Fault(size_t i) const;

    // The games whose White, Black or Event holds the filter, in any case; every game for an
    // empty filter.
    std::vector<size_t> Matching(std::string_view filter) const;

    // Game i read whole: throws TPdnError for a game the reader refuses; one with a bad move
    // reads up to the move before it, with its Error.
    TPdnRecord Read(size_t i) const;

  private:
    std::string Text;
    std::vector<TPdnSummary> Games;
    // The fault of each game once read whole; nothing until then.
    mutable std::vector<std::optional<std::string>> Faults;
};
