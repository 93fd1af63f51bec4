// bestmove [--history TEXT,TEXT,...] BOARDTEXT MILLISECONDS [LEVEL]: the computer opponent's
// choice in a position, on one thread. The history is the game's board texts since the last
// capture or man move, oldest first, the position itself left out: a move that would make a
// position occur a third time is a draw. Line 1 is the move ("C3-D4", "A3xC5xE7") or "none";
// line 2 is the search's figures, ending with the probes of the endgame tables that gave a
// result ("db N"; the tables are looked for in "endgame" beside the program). Exit 0 with a move, 1
// without one, 2 for arguments it cannot use.
#include "engine/game_adapter.h"
#include "engine/search.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Usage(const std::string& why) {
    std::fprintf(stderr,
                 "bestmove: %s\nusage: bestmove [--history TEXT,TEXT,...] BOARDTEXT MILLISECONDS "
                 "[LEVEL]\n",
                 why.c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<uint64_t> history;
    if (argc > 1 && std::strcmp(argv[1], "--history") == 0) {
        if (argc < 3) return Usage("--history needs the board texts");
        std::string texts = argv[2];
        for (size_t start = 0; start <= texts.size();) {
            const size_t comma = std::min(texts.find(',', start), texts.size());
            const std::string text = texts.substr(start, comma - start);
            const std::string fault = BoardTextFault(text);
            if (!fault.empty())
                return Usage("history position " + std::to_string(history.size() + 1) +
                             " is malformed: " + fault);
            history.push_back(PositionFromGame(GameFromBoardText(text)).Hash);
            start = comma + 1;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc < 3 || argc > 4) return Usage("two or three arguments are needed");
    const std::string fault = BoardTextFault(argv[1]);
    if (!fault.empty()) return Usage("the board text is malformed: " + fault);
    long ms = 0, level = HighestLevel;
    if (!ReadStrictNumber(argv[2], 1, 3600000, ms))
        return Usage("the time must be a number of milliseconds from 1 to 3600000");
    if (argc == 4 && !ReadStrictNumber(argv[3], LowestLevel, HighestLevel, level))
        return Usage("the level must be a number from 1 to 5");
    const TSearchResult result =
        FindBestMove(PositionFromGame(GameFromBoardText(argv[1])), static_cast<int>(ms),
                     static_cast<int>(level), nullptr, history, DefaultEndgameDb());
    if (!result.HasMove) {
        std::printf("none\n");
        return 1;
    }
    std::printf("%s\ndepth %d score %d nodes %llu ms %d db %llu\n", MoveText(result.Move).c_str(),
                result.Depth, result.Score, static_cast<unsigned long long>(result.Nodes),
                result.Ms, static_cast<unsigned long long>(result.DbHits));
    return 0;
}
