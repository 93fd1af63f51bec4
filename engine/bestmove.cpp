// bestmove BOARDTEXT MILLISECONDS [LEVEL]: the computer opponent's choice in a position, on
// one thread. Line 1 is the move ("C3-D4", "A3xC5xE7") or "none"; line 2 is the search's
// figures. Exit 0 with a move, 1 without one, 2 for arguments it cannot use.
#include "engine/game_adapter.h"
#include "engine/search.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool ReadNumber(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

int Usage(const char* why) {
    std::fprintf(stderr, "bestmove: %s\nusage: bestmove BOARDTEXT MILLISECONDS [LEVEL]\n", why);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) return Usage("two or three arguments are needed");
    const std::string fault = BoardTextFault(argv[1]);
    if (!fault.empty()) return Usage(("the board text is malformed: " + fault).c_str());
    long ms = 0, level = HighestLevel;
    if (!ReadNumber(argv[2], 1, 3600000, ms))
        return Usage("the time must be a number of milliseconds from 1 to 3600000");
    if (argc == 4 && !ReadNumber(argv[3], LowestLevel, HighestLevel, level))
        return Usage("the level must be a number from 1 to 5");
    TGame game;
    game.SetBoardText(argv[1]);
    const TSearchResult result =
        FindBestMove(PositionFromGame(game), static_cast<int>(ms), static_cast<int>(level));
    if (!result.HasMove) {
        std::printf("none\n");
        return 1;
    }
    std::printf("%s\ndepth %d score %d nodes %llu ms %d\n", MoveText(result.Move).c_str(),
                result.Depth, result.Score, static_cast<unsigned long long>(result.Nodes),
                result.Ms);
    return 0;
}
