// first_position [--ms 500] [--defence-ms 5000]: "First Position" (White king 15 and man 20
// against Black's king 28 and man 12, White to move), the classic win of two pieces against
// two. White plays level 5 at the time a move, Black defends with a search ten times as long;
// both see the game's earlier positions. The game ends as the practice game ends one: no move
// (a loss), 40 moves of each side without a capture or a man moving, or a position occurring a
// third time (draws). Prints the moves and the outcome; exit 0 when White won.
#include "engine/game_adapter.h"
#include "engine/search.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr uint32_t Square(int number) {
    return uint32_t{1} << (number - 1);
}

} // namespace

int main(int argc, char** argv) {
    int ms = 500, defenceMs = 5000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--ms") == 0) ms = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--defence-ms") == 0) defenceMs = std::atoi(argv[i + 1]);
    }
    TPosition p = MakePosition(Square(15) | Square(20), Square(28) | Square(12),
                               Square(15) | Square(28), cEngineWhite);
    TSearch white, black;
    std::vector<uint64_t> history;
    std::string outcome = "drawn: no end within 400 plies";
    int plies = 0;
    for (; plies < 400; ++plies) {
        TWholeMoveList list;
        GenerateMoves(p, list);
        if (list.Count == 0) {
            outcome = p.Side == cEngineWhite ? "Black won" : "White won";
            break;
        }
        if (p.Quiet >= QuietPliesForDraw) {
            outcome = "drawn: 40 moves each without a capture or a man moving";
            break;
        }
        if (std::count(history.begin(), history.end(), p.Hash) >= 2) {
            outcome = "drawn: the same position for the third time";
            break;
        }
        const TSearchResult r = p.Side == cEngineWhite
                                    ? white.Play(p, ms, HighestLevel, nullptr, history)
                                    : black.Play(p, defenceMs, HighestLevel, nullptr, history);
        std::printf("%3d %s %-10s score %6d depth %2d\n", plies + 1,
                    p.Side == cEngineWhite ? "White" : "Black", MoveText(r.Move).c_str(), r.Score,
                    r.Depth);
        std::fflush(stdout);
        history.push_back(p.Hash);
        p = MakeMove(p, r.Move);
        if (p.Quiet == 0) history.clear();
    }
    std::printf("First Position at %d ms a move against %d ms: %s after %d plies\n", ms, defenceMs,
                outcome.c_str(), plies);
    return outcome == "White won" ? 0 : 1;
}
