// endgame-db DIR [--pieces N]: builds the endgame tables of up to N pieces (5 by default, 2 at
// least) into DIR, one progress line per table, each table checked against its own moves.
// Tables already in DIR are kept. Exit 0 when all are built, 1 when a check or a write fails,
// 2 for arguments it cannot use.
#include "engine/endgame_db.h"
#include "engine/game_adapter.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    long pieces = 5;
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--pieces") == 0 &&
                       ReadStrictNumber(argv[3], 2, 5, pieces))) {
        std::fprintf(stderr, "usage: endgame-db DIR [--pieces N]   (N from 2 to 5)\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    TEndgameDb db;
    std::string error;
    const bool built = db.Build(
        argv[1], static_cast<int>(pieces),
        [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        },
        error);
    if (!built) {
        std::fprintf(stderr, "endgame-db: %s\n", error.c_str());
        return 1;
    }
    std::printf("endgame-db: all tables of up to %ld pieces in %s, %.0f s\n", pieces, argv[1],
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
