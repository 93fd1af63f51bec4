// The board text: any text gives a position whose text reads back as the same position, and
// moves tried on it by the rules keep the board made of known pieces, never adding any.
// Input: the board text (up to 70 bytes), then four bytes per move tried.
#include "fuzz_support.h"
#include "game/board.h"
#include "game/rules.h"

#include <string_view>

namespace {

int Pieces(const TBoard& board) {
    int n = 0;
    for (uint8_t code : board)
        n += code != pcEmpty;
    return n;
}

void CheckRoundTrip(const TGame& game) {
    const std::string text = game.GetBoardText();
    QV_FUZZ_CHECK(text.size() == 70);
    TGame again;
    again.IsServer = game.IsServer;
    again.SetBoardText(text);
    QV_FUZZ_CHECK(again.Board == game.Board && again.LastMove == game.LastMove);
    QV_FUZZ_CHECK(again.SideToMove == game.SideToMove && again.ServerColour == game.ServerColour);
    QV_FUZZ_CHECK(again.GetBoardText() == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TGame game;
    game.IsServer = size > 0 && (data[0] & 1);
    game.SetBoardText(input.substr(0, 70));
    for (uint8_t code : game.Board)
        QV_FUZZ_CHECK(code <= WhiteKing);
    QV_FUZZ_CHECK(game.SideToMove <= 1 && game.ServerColour <= 1);
    CheckRoundTrip(game);

    for (size_t at = 70; at + 4 <= size; at += 4) {
        const int before = Pieces(game.Board);
        const TGame previous = game;
        const bool applied = TryMove(game, data[at], data[at + 1], data[at + 2], data[at + 3]);
        QV_FUZZ_CHECK(Pieces(game.Board) <= before);
        if (!applied) QV_FUZZ_CHECK(game == previous);
        for (uint8_t code : game.Board)
            QV_FUZZ_CHECK(code <= WhiteKing);
        CheckRoundTrip(game);
    }
    return 0;
}
