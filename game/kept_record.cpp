// The live record to and from its kept form: the start, the entries and the tags.
#include "game/kept_record.h"
#include "game/rules.h"

#include <sstream>

namespace {

// The square numbers of an entry ("22x15x6"); empty when the text is none.
std::vector<int> EntrySquares(const std::string& word) {
    std::vector<int> squares;
    int number = 0;
    bool digits = false;
    // The added '-' closes the last number too: "11-15" is read as "11-15-", so 15 is stored by
    // the same branch as 11.
    for (const char c : word + '-') {
        // The limit keeps a long run of digits from overflowing: "1234" stops at 123, and the 4
        // falls through to the refusal.
        if (c >= '0' && c <= '9' && number < 100) {
            number = number * 10 + (c - '0');
            digits = true;
        } else if ((c == '-' || c == 'x') && digits && number >= 1 && number <= 32) {
            squares.push_back(number);
            number = 0;
            digits = false;
        } else {
            return {};
        }
    }
    // A lone square such as "11" is no move.
    return squares.size() >= 2 ? squares : std::vector<int>{};
}

// Plays the step from one square to the other, by the rules; false when they refuse it.
bool PlayStep(TGame& game, int from, int to, TGameRecord& record) {
    const TSquareAt a = SquareAt(from), b = SquareAt(to);
    for (const TMoveStep& move : LegalMoves(game)) {
        if (move.FromRow != a.Row || move.FromCol != a.Col || move.ToRow != b.Row ||
            move.ToCol != b.Col)
            continue;
        // Taken before the move, since the turn may have passed afterwards.
        const uint8_t mover = game.SideToMove;
        if (!ApplyMove(game, move).Applied) return false;
        record.AddMove(game, mover);
        return true;
    }
    return false;
}

} // namespace

TKeptRecord KeptRecordOf(const TGameRecord& record) {
    TKeptRecord kept;
    kept.Start = record.StartGame().GetBoardText();
    for (const TRecordedMove& move : record.Moves()) {
        if (!kept.Moves.empty()) kept.Moves += ' ';
        kept.Moves += move.Text();
    }
    // A result reached on the board is not kept, as replaying the moves brings it back.
    if (record.EndedOffBoard()) kept.Result = record.Result();
    kept.Tags = record.Tags();
    return kept;
}

std::optional<TGameRecord> RestoredRecord(const TKeptRecord& kept, const TGame& position) {
    if (!BoardTextFault(kept.Start).empty()) return std::nullopt;
    // The copy supplies what the board text does not set.
    TGame game = position;
    game.SetBoardText(kept.Start);
    TGameRecord record;
    record.Today = nullptr;
    record.Start(game);
    std::istringstream words(kept.Moves);
    for (std::string word; words >> word;) {
        const std::vector<int> squares = EntrySquares(word);
        if (squares.empty()) return std::nullopt;
        // Each neighbouring pair is one step: "22x15x6" plays 22 to 15, then 15 to 6.
        for (size_t i = 1; i < squares.size(); ++i)
            if (!PlayStep(game, squares[i - 1], squares[i], record)) return std::nullopt;
    }
    // The running state and the local colour are not compared, so a difference there does not
    // reject the record.
    if (game.Board != position.Board || game.SideToMove != position.SideToMove ||
        game.ServerColour != position.ServerColour)
        return std::nullopt;
    // Black's score stands first and Resign takes the loser, so "1-0" has White resign. Other
    // text, empty included, adds no result.
    if (kept.Result == "1/2-1/2")
        record.AgreeDraw();
    else if (kept.Result == "1-0")
        record.Resign(cWhite);
    else if (kept.Result == "0-1")
        record.Resign(cBlack);
    // Restored after the replay and the result, so the kept tags have the last word.
    record.RestoreTags(kept.Tags);
    record.Today = TGameRecord::SystemPdnDate;
    return record;
}
