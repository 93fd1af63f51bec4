// The record browser: positions replayed through the rules, the full-move layout of the
// moves, and the selection that steps through them.
#include "game/record_browser.h"
#include "game/pdn_written.h"
#include "game/rules.h"

#include <algorithm>

std::vector<TGame> RecordPositions(const TGameRecord& record) {
    std::vector<TGame> positions{record.StartGame()};
    for (const TRecordedMove& move : record.Moves()) {
        TGame game = positions.back();
        PlayRecordedMove(game, move);
        positions.push_back(game);
    }
    return positions;
}

TRecordBrowser::TRecordBrowser() {
    ReadRecord.Today = nullptr;
    Positions.push_back(ReadRecord.StartGame());
    Lay();
}

void TRecordBrowser::ShowLive(const TGameRecord& record) {
    Live = &record;
    Read = false;
    ReadTags.clear();
    Fault.clear();
    Replay(record.StartGame(), record.Moves(), 0);
    Lay();
    Selected = MoveCount();
}

void TRecordBrowser::ShowRead(const TPdnRecord& record) {
    Read = true;
    ReadTags = record.Tags;
    Fault = record.ReadWhole() ? std::string()
                               : "Line " + std::to_string(record.ErrorLine) + ": " + record.Error;
    ReplayRead(record, ReadRecord);
    Replay(ReadRecord.StartGame(), ReadRecord.Moves(), 0);
    Lay();
    Selected = 0;
}

TRecordBrowser::TLiveChange TRecordBrowser::LiveChanged() {
    if (Read || Live == nullptr) return lcNone;
    const bool wasLive = Selected == MoveCount(); // as it was before the record changed
    const std::vector<TRecordedMove>& moves = Live->Moves();
    // Usually one entry is new or has grown by a jump; the positions before it stay.
    const bool sameStart = Live->StartGame() == Positions.front();
    size_t same = 0;
    while (sameStart && same < moves.size() && same < ReplayedMoves.size() &&
           moves[same] == ReplayedMoves[same])
        ++same;
    Replay(Live->StartGame(), moves, same);
    Lay();
    if (wasLive) {
        Selected = MoveCount();
        return lcFollowed;
    }
    // The positions up to the selected one are still those that were shown.
    if (sameStart && static_cast<int>(same) >= Selected) return lcKept;
    Selected = MoveCount();
    return lcLost;
}

void TRecordBrowser::Replay(const TGame& start, const std::vector<TRecordedMove>& moves,
                            size_t from) {
    Positions.resize(from + 1);
    Positions.front() = start;
    for (size_t i = from; i < moves.size(); ++i) {
        TGame game = Positions.back();
        // The record came from the rules, so a refusal is a fault: the position stays as the
        // last one the rules allowed rather than showing one that could not arise.
        PlayRecordedMove(game, moves[i]);
        Positions.push_back(game);
    }
    ReplayedMoves = moves;
}

void TRecordBrowser::Lay() {
    FullMoves = Shown().FullMoves();
    Cells.clear();
    for (size_t row = 0; row < FullMoves.size(); ++row) {
        if (!FullMoves[row].Black.empty()) Cells.push_back({static_cast<int>(row), cBlack});
        if (!FullMoves[row].White.empty()) Cells.push_back({static_cast<int>(row), cWhite});
    }
}

int TRecordBrowser::MoveAt(int row, uint8_t colour) const {
    const auto cell = std::find(Cells.begin(), Cells.end(), TMoveCell{row, colour});
    return cell == Cells.end() ? -1 : static_cast<int>(cell - Cells.begin());
}

bool TRecordBrowser::Select(int index) {
    index = std::clamp(index, 0, MoveCount());
    if (index == Selected) return false;
    Selected = index;
    return true;
}

std::string TRecordBrowser::PositionAt(int index) const {
    return Positions[static_cast<size_t>(std::clamp(index, 0, MoveCount()))].GetBoardText();
}

std::vector<TSquareAt> TRecordBrowser::SelectedPath() const {
    std::vector<TSquareAt> path;
    if (Selected == 0) return path;
    for (int square : Moves()[static_cast<size_t>(Selected - 1)].Squares)
        path.push_back(SquareAt(square));
    return path;
}

std::string TRecordBrowser::ViewingText() const {
    if (IsLive()) return {};
    if (Selected == 0) return "Viewing the start position";
    const TMoveCell cell = CellOf(Selected - 1);
    return "Viewing move " + std::to_string(FullMoves[static_cast<size_t>(cell.Row)].Number) +
           (cell.Colour == cBlack ? ", Black " : ", White ") +
           Moves()[static_cast<size_t>(Selected - 1)].Text();
}

std::string TRecordBrowser::Pdn(const std::vector<TMoveNote>& notes) const {
    if (!Read) return Shown().Pdn(Shown().Tags(), notes);
    return PdnUnderTags(ReadTags, ReadRecord, notes);
}
