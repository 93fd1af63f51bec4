// engine_match: the computer opponent at a level and a time per move against the reference
// player, from every opening of one move each side, each with both colours. A game ends when
// a side has no move (it loses) or after 40 moves of each side without a capture or a man
// moving (a draw). Prints every game and the wins, draws and losses of the engine.
#include "engine/game_adapter.h"
#include "engine/search.h"
#include "reference_player.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct TOptions {
    int Ms = 500;
    int Level = HighestLevel;
    int ReferenceDepth = 11;
    int Jobs = 6;
    int Openings = 0; // 0: all
};

enum TOutcome { ocWin, ocDraw, ocLoss };

// Hard stop for a game that neither side ends; the quiet-move rule ends every real one first.
constexpr int LongestGame = 400;

TOutcome PlayGame(const TPosition& opening, uint8_t engineColour, const TOptions& o,
                  TSearch& engine, int& plies) {
    TReferencePlayer reference{o.ReferenceDepth};
    TPosition p = opening;
    std::vector<uint64_t> history;
    for (plies = 0; plies < LongestGame; ++plies) {
        TWholeMoveList list;
        GenerateMoves(p, list);
        if (list.Count == 0) return p.Side == engineColour ? ocLoss : ocWin;
        if (p.Quiet >= QuietPliesForDraw) return ocDraw;
        const TWholeMove move = p.Side == engineColour
                                    ? engine.Play(p, o.Ms, o.Level, nullptr, history).Move
                                    : reference.Choose(p);
        history.push_back(p.Hash);
        p = MakeMove(p, move);
    }
    return ocDraw;
}

std::vector<std::pair<TPosition, std::string>> Openings() {
    std::vector<std::pair<TPosition, std::string>> openings;
    // A new game starts with Black to move.
    const TPosition start = StartingPosition(cEngineBlack);
    TWholeMoveList first;
    GenerateMoves(start, first);
    for (const TWholeMove& a : first) {
        const TPosition after = MakeMove(start, a);
        TWholeMoveList second;
        GenerateMoves(after, second);
        for (const TWholeMove& b : second)
            openings.push_back({MakeMove(after, b), MoveText(a) + " " + MoveText(b)});
    }
    return openings;
}

bool ReadOption(int& i, int argc, char** argv, const char* name, int& value) {
    if (std::strcmp(argv[i], name) != 0 || i + 1 >= argc) return false;
    value = std::atoi(argv[++i]);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    TOptions o;
    for (int i = 1; i < argc; ++i)
        if (!ReadOption(i, argc, argv, "--ms", o.Ms) &&
            !ReadOption(i, argc, argv, "--level", o.Level) &&
            !ReadOption(i, argc, argv, "--depth", o.ReferenceDepth) &&
            !ReadOption(i, argc, argv, "--jobs", o.Jobs) &&
            !ReadOption(i, argc, argv, "--openings", o.Openings)) {
            std::fprintf(stderr, "usage: engine_match [--ms 500] [--level 5] [--depth 11] "
                                 "[--jobs 6] [--openings N]\n");
            return 2;
        }
    auto openings = Openings();
    std::printf("%zu openings of one move each side, each with both colours\n", openings.size());
    if (o.Openings > 0 && static_cast<size_t>(o.Openings) < openings.size())
        openings.resize(o.Openings);
    const int games = static_cast<int>(openings.size()) * 2;
    std::atomic<int> next{0};
    std::mutex printing;
    int counts[3] = {0, 0, 0};
    const auto worker = [&] {
        TSearch engine;
        for (int g = next++; g < games; g = next++) {
            const auto& [opening, name] = openings[g / 2];
            const uint8_t colour = g % 2 == 0 ? cEngineWhite : cEngineBlack;
            int plies = 0;
            const TOutcome outcome = PlayGame(opening, colour, o, engine, plies);
            std::lock_guard lock(printing);
            ++counts[outcome];
            static const char* Names[] = {"win", "draw", "loss"};
            std::printf("game %3d  %-12s engine %-5s  %-4s after %d plies\n", g + 1, name.c_str(),
                        colour == cEngineWhite ? "White" : "Black", Names[outcome], plies);
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < std::max(1, o.Jobs); ++j)
        threads.emplace_back(worker);
    for (std::thread& t : threads)
        t.join();
    const double points = counts[ocWin] + 0.5 * counts[ocDraw];
    std::printf("level %d at %d ms against depth %d: wins %d draws %d losses %d, score %.1f%%\n",
                o.Level, o.Ms, o.ReferenceDepth, counts[ocWin], counts[ocDraw], counts[ocLoss],
                games > 0 ? 100.0 * points / games : 0.0);
    return 0;
}
