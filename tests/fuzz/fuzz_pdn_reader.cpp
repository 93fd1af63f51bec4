// PDN texts of any content: the reader names the line of each game it cannot read and gives games
// whose moves replay through the rules to its positions, and whose record, written again, reads
// back to the same moves, result and positions.
#include "fuzz_support.h"
#include "game/game_record.h"
#include "game/pdn_reader.h"
#include "game/rules.h"

#include <string>

namespace {

// The moves of a game read, played again jump by jump from its start into a record.
void Replay(const TPdnRecord& game, TGameRecord& record) {
    TGame position = game.Start;
    record.Today = nullptr;
    record.Start(position);
    size_t entry = 0;
    for (const TRecordedMove& move : game.Moves) {
        for (size_t i = 1; i < move.Squares.size(); ++i) {
            const auto [fromRow, fromCol] = SquareAt(move.Squares[i - 1]);
            const auto [toRow, toCol] = SquareAt(move.Squares[i]);
            const uint8_t mover = position.SideToMove;
            QV_FUZZ_CHECK(TryMove(position, uint8_t(fromCol), uint8_t(fromRow), uint8_t(toCol),
                                  uint8_t(toRow)));
            record.AddMove(position, mover);
        }
        ++entry;
        QV_FUZZ_CHECK(game.Positions[entry] == position.GetBoardText());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The reader throws nothing: what it cannot read is named with its line.
    const TPdnGames games = ReadPdnGames(text);
    for (const TPdnError& error : games.Refused) {
        QV_FUZZ_CHECK(error.Line >= 1);
        QV_FUZZ_CHECK(
            std::string(error.what()).starts_with("Line " + std::to_string(error.Line) + ": "));
    }
    for (const TPdnRecord& game : games.Games) {
        QV_FUZZ_CHECK(game.ReadWhole() || game.ErrorLine >= 1);
        QV_FUZZ_CHECK(game.Notes.size() == game.Moves.size());
        QV_FUZZ_CHECK(game.Positions.size() == game.Moves.size() + 1);
        QV_FUZZ_CHECK(game.Positions[0] == game.Start.GetBoardText());
        TGameRecord record;
        Replay(game, record);
        QV_FUZZ_CHECK(record.Moves() == game.Moves);
        const TPdnRecord again = ReadPdnGame(record.Pdn(record.Tags()));
        QV_FUZZ_CHECK(again.Moves == game.Moves);
        QV_FUZZ_CHECK(again.Positions.back().substr(0, 64) == game.Positions.back().substr(0, 64));
    }
    return 0;
}
