// perft [--fast] BOARDTEXT DEPTH: counts complete moves from a position, one line per depth,
// with the leaves per second, to check the move rules against published counts. Plain perft
// tries every move through the rules themselves; --fast counts on the computer opponent's
// bitboard generator, whose counts must be the same.
#include "game/perft.h"
#include "engine/game_adapter.h"
#include "game/board.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    const bool fast = argc > 1 && std::strcmp(argv[1], "--fast") == 0;
    if (fast) {
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: perft [--fast] BOARDTEXT DEPTH\n");
        return 2;
    }
    const std::string text = argv[1];
    const std::string fault = BoardTextFault(text);
    if (!fault.empty()) {
        std::fprintf(stderr, "perft: the board text is malformed: %s\n", fault.c_str());
        return 2;
    }
    long depth = 0;
    if (!ReadStrictNumber(argv[2], 1, 30, depth)) {
        std::fprintf(stderr, "perft: the depth must be a number from 1 to 30\n");
        return 2;
    }
    const TGame game = GameFromBoardText(text);
    const TPosition position = PositionFromGame(game);
    std::printf("%-6s %14s %14s\n", "depth", "count", fast ? "leaves/s" : "nodes/s");
    for (int d = 1; d <= depth; ++d) {
        const auto start = std::chrono::steady_clock::now();
        const uint64_t count = fast ? FastPerft(position, d) : Perft(game, d);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double rate = seconds > 0 ? static_cast<double>(count) / seconds : 0.0;
        std::printf("%-6d %14llu %14.0f\n", d, static_cast<unsigned long long>(count), rate);
        std::fflush(stdout);
    }
    return 0;
}
