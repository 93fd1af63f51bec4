// Stepping through a game record: the live game's record or one read from a PDN file, as its
// moves with the position after each, one of them selected. Plain C++, no Qt.
#pragma once

#include "game/board.h"
#include "game/game_record.h"
#include "game/pdn_reader.h"

#include <string>
#include <utility>
#include <vector>

// Where a move stands in the list of full moves: its row, and Black's or White's column.
struct TMoveCell {
    int Row = 0;
    uint8_t Colour = cBlack;
    bool operator==(const TMoveCell&) const = default;
};

// Every position of a record replayed through the rules: the start first, then the position
// after each of its moves.
std::vector<TGame> RecordPositions(const TGameRecord& record);

class TRecordBrowser {
  public:
    // An empty record from the starting position, until one is shown.
    TRecordBrowser();
    // It may point at a live record: a copy would follow it too, unnoticed.
    TRecordBrowser(const TRecordBrowser&) = delete;
    TRecordBrowser& operator=(const TRecordBrowser&) = delete;

    // What a change of the live record did to the selection.
    enum TLiveChange : uint8_t {
        lcNone,     // a read record is shown: the live record's changes do not touch it
        lcFollowed, // the live game was selected and still is, at its new last position
        lcKept,     // a past position stays selected, the new moves are listed after it
        lcLost,     // the selected position is no longer in the record (a new game): live again
    };

    // Shows the live game's record, its last position selected. The record must outlive the
    // browser or be followed by another call; LiveChanged keeps the positions up to date.
    void ShowLive(const TGameRecord& record);
    // Shows a record read from a file, its first position selected. The live record is no
    // longer shown until ShowLive.
    void ShowRead(const TPdnRecord& record);
    TLiveChange LiveChanged();

    bool ShowsRead() const { return Read; }
    // The record starts from a position other than the starting one with Black to move.
    bool FromSetUp() const { return !Shown().Fen().empty(); }
    // The live record with its last position selected: the board shows the game itself.
    bool IsLive() const { return !Read && Selected == MoveCount(); }

    // The moves as last replayed: the live record's changes count from LiveChanged on.
    int MoveCount() const { return static_cast<int>(ReplayedMoves.size()); }
    const std::vector<TRecordedMove>& Moves() const { return ReplayedMoves; }
    // The full-move rows as the record numbers them.
    const std::vector<TFullMove>& Rows() const { return FullMoves; }
    TMoveCell CellOf(int move) const { return Cells[static_cast<size_t>(move)]; }
    // The move in that row and colour, or -1 where the row has none.
    int MoveAt(int row, uint8_t colour) const;

    // 0 is the first position, i the position after the i-th move (counted from 1).
    int SelectedIndex() const { return Selected; }
    // Selects the position, clamped to the record; false when the selection stayed.
    bool Select(int index);
    bool Home() { return Select(0); }
    bool End() { return Select(MoveCount()); }
    bool Previous() { return Select(Selected - 1); }
    bool Next() { return Select(Selected + 1); }
    // The same colour's move one full move earlier or later.
    bool PreviousFullMove() { return Select(Selected - 2); }
    bool NextFullMove() { return Select(Selected + 2); }

    // The BoardText of a position, 0 to MoveCount().
    std::string PositionAt(int index) const;
    std::string SelectedPosition() const { return PositionAt(Selected); }
    // Every square the selected move visited, from the first to the last (each jump's landing
    // square of a capture sequence); empty for the first position.
    std::vector<TSquareAt> SelectedPath() const;
    // "Viewing move 3, White 18x9" or "Viewing the start position"; empty while live.
    std::string ViewingText() const;

    // The record as PDN: the live record with its own tags; a read record with the tags it
    // was read with and its moves as this program writes them; the notes after their moves.
    std::string Pdn(const std::vector<TMoveNote>& notes = {}) const;
    // The tags of a read record as read, none for the live record.
    const std::vector<std::pair<std::string, std::string>>& Tags() const { return ReadTags; }
    // Why a read record ends before its text does: "Line 14: 10-19 is not a legal move for
    // Black"; empty for a record read whole and for the live record.
    const std::string& ReadFault() const { return Fault; }
    // "1-0", "0-1", "1/2-1/2" or "*".
    std::string Result() const { return Shown().Result(); }

  private:
    const TGameRecord& Shown() const { return Read || Live == nullptr ? ReadRecord : *Live; }
    void Replay(const TGame& start, const std::vector<TRecordedMove>& moves, size_t from);
    void Lay();

    const TGameRecord* Live = nullptr;
    bool Read = false;
    TGameRecord ReadRecord; // a read record as this program would have recorded it
    std::vector<std::pair<std::string, std::string>> ReadTags;
    std::string Fault;
    // Positions[i] follows the first i moves of ReplayedMoves, from Positions[0].
    std::vector<TGame> Positions;
    std::vector<TRecordedMove> ReplayedMoves;
    std::vector<TFullMove> FullMoves;
    std::vector<TMoveCell> Cells;
    int Selected = 0;
};
