// engine_match: the computer opponent at a level and a time per move against the reference
// player (or against itself at another level), from every opening of one move each side, each
// with both colours. A game ends when a side has no move (it loses), after 40 moves of each
// side without a capture or a man moving, or when a position occurs a third time (draws).
// Prints every game and the wins, draws and losses of the engine. --no-history plays as the
// engine did before it saw the game's earlier positions.
#include "engine/game_adapter.h"
#include "engine/search.h"
#include "reference_player.h"

#include <algorithm>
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
    int Openings = 0;      // 0: all
    int OpponentLevel = 0; // 0: the reference player
    int History = 1;       // 0: the searches get no history
};

enum TOutcome { ocWin, ocDraw, ocLoss, ocRepetition };

// Hard stop for a game that neither side ends; the quiet-move rule ends every real one first.
constexpr int LongestGame = 400;

TOutcome PlayGame(const TPosition& opening, uint8_t engineColour, const TOptions& o,
                  TSearch& engine, TSearch& opponent, int& plies) {
    TReferencePlayer reference{o.ReferenceDepth};
    engine.Forget();
    opponent.Forget();
    TPosition p = opening;
    std::vector<uint64_t> history; // since the last capture or man move
    const std::vector<uint64_t> none;
    for (plies = 0; plies < LongestGame; ++plies) {
        TWholeMoveList list;
        GenerateMoves(p, list);
        if (list.Count == 0) return p.Side == engineColour ? ocLoss : ocWin;
        if (p.Quiet >= QuietPliesForDraw) return ocDraw;
        if (std::count(history.begin(), history.end(), p.Hash) >= 2) return ocRepetition;
        const std::vector<uint64_t>& seen = o.History ? history : none;
        const TWholeMove move =
            p.Side == engineColour ? engine.Play(p, o.Ms, o.Level, nullptr, seen).Move
            : o.OpponentLevel > 0  ? opponent.Play(p, o.Ms, o.OpponentLevel, nullptr, seen).Move
                                   : reference.Choose(p);
        history.push_back(p.Hash);
        p = MakeMove(p, move);
        if (p.Quiet == 0) history.clear();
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
            !ReadOption(i, argc, argv, "--openings", o.Openings) &&
            !ReadOption(i, argc, argv, "--opponent-level", o.OpponentLevel)) {
            if (std::strcmp(argv[i], "--no-history") == 0) {
                o.History = 0;
                continue;
            }
            std::fprintf(stderr, "usage: engine_match [--ms 500] [--level 5] [--depth 11] "
                                 "[--jobs 6] [--openings N] [--opponent-level N] "
                                 "[--no-history]\n");
            return 2;
        }
    auto openings = Openings();
    std::printf("%zu openings of one move each side, each with both colours\n", openings.size());
    if (o.Openings > 0 && static_cast<size_t>(o.Openings) < openings.size())
        openings.resize(o.Openings);
    const int games = static_cast<int>(openings.size()) * 2;
    std::atomic<int> next{0};
    std::mutex printing;
    int counts[4] = {0, 0, 0, 0};
    const auto worker = [&] {
        TSearch engine, opponent;
        for (int g = next++; g < games; g = next++) {
            const auto& [opening, name] = openings[g / 2];
            const uint8_t colour = g % 2 == 0 ? cEngineWhite : cEngineBlack;
            int plies = 0;
            const TOutcome outcome = PlayGame(opening, colour, o, engine, opponent, plies);
            std::lock_guard lock(printing);
            ++counts[outcome];
            static const char* Names[] = {"win", "draw", "loss", "draw by repetition"};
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
    const double points = counts[ocWin] + 0.5 * (counts[ocDraw] + counts[ocRepetition]);
    const std::string against = o.OpponentLevel > 0 ? "level " + std::to_string(o.OpponentLevel)
                                                    : "depth " + std::to_string(o.ReferenceDepth);
    std::printf("level %d at %d ms against %s%s: wins %d draws %d (%d by repetition) losses %d, "
                "score %.1f%%\n",
                o.Level, o.Ms, against.c_str(), o.History ? "" : ", no history", counts[ocWin],
                counts[ocDraw] + counts[ocRepetition], counts[ocRepetition], counts[ocLoss],
                games > 0 ? 100.0 * points / games : 0.0);
    return 0;
}
