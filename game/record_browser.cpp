// The record browser: positions replayed through the rules, the full-move layout of the
// moves, and the selection that steps through them.
#include "game/record_browser.h"
#include "game/rules.h"

#include <algorithm>

namespace {

// Plays one record entry, jump by jump, on the game; false where the rules refuse a jump.
// A record came from the rules, so a refusal is a fault: the position stays as the last one
// the rules allowed rather than showing one that could not arise.
bool PlayEntry(TGame& game, const TRecordedMove& move, TGameRecord* record) {
    for (size_t i = 1; i < move.Squares.size(); ++i) {
        const auto [fromRow, fromCol] = SquareAt(move.Squares[i - 1]);
        const auto [toRow, toCol] = SquareAt(move.Squares[i]);
        if (!TryMove(game, static_cast<uint8_t>(fromCol), static_cast<uint8_t>(fromRow),
                     static_cast<uint8_t>(toCol), static_cast<uint8_t>(toRow)))
            return false;
        if (record != nullptr) record->AddMove(game, move.Colour);
    }
    return true;
}

void AddTagLine(std::string& text, const std::string& name, const std::string& value) {
    text += "[" + name + " \"";
    for (char c : value) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    text += "\"]\n";
}

} // namespace

std::vector<TGame> RecordPositions(const TGameRecord& record) {
    std::vector<TGame> positions{record.StartGame()};
    for (const TRecordedMove& move : record.Moves()) {
        TGame game = positions.back();
        PlayEntry(game, move, nullptr);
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
    Replay(record.StartGame(), record.Moves(), 0);
    Lay();
    Selected = MoveCount();
}

void TRecordBrowser::ShowRead(const TPdnRecord& record) {
    Read = true;
    ReadTags = record.Tags;
    ReadRecord.Start(record.Start);
    TGame game = record.Start;
    for (const TRecordedMove& move : record.Moves)
        if (!PlayEntry(game, move, &ReadRecord)) break; // the reader has checked every jump
    // A draw or a resignation is only in the text; a result on the board the replay has found.
    if (ReadRecord.Outcome() != record.Result) {
        if (record.Result == grDrawn) ReadRecord.AgreeDraw();
        if (record.Result == grBlackWon) ReadRecord.Resign(cWhite);
        if (record.Result == grWhiteWon) ReadRecord.Resign(cBlack);
    }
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
        PlayEntry(game, moves[i], nullptr);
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

std::string TRecordBrowser::Pdn() const {
    if (!Read) return Shown().Pdn(Shown().Tags());
    std::string text;
    for (const auto& [name, value] : ReadTags)
        AddTagLine(text, name, name == "Result" ? Result() : value);
    // The move text is what follows the writer's tags and their blank line.
    const std::string written = ReadRecord.Pdn(TPdnTags{});
    const size_t moves = written.find("\n\n");
    if (!text.empty()) text += "\n";
    text += written.substr(moves + 2);
    return text;
}
