// pdn: PDN files of English draughts from the command line.
//   pdn check FILE...    each game refused as "FILE:LINE: reason", then "N games read, M
//                        refused"; exit 1 when any is refused, 2 when a file cannot be read.
//   pdn review FILE [--ms N] [--game K]
//                        the games reviewed by the computer, as PDN on standard output: each
//                        move's score in men for the side that made it, a mistake with "$2" or
//                        "$4" and the best move ("{-1.20 best 11-16}"). N ms a position (500),
//                        every game read or only the K-th (from 1).
#include "game/pdn_check.h"
#include "game/pdn_reader.h"
#include "game/pdn_written.h"
#include "review/game_review.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr const char* UsageText = "usage: pdn check FILE...\n"
                                  "       pdn review FILE [--ms N] [--game K]\n";

int Usage(const std::string& why) {
    std::fprintf(stderr, "pdn: %s\n%s", why.c_str(), UsageText);
    return 2;
}

std::optional<std::string> ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    return text;
}

bool ReadNumber(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

int Check(int count, char** names) {
    TPdnCheck all;
    bool unreadable = false;
    for (int i = 0; i < count; ++i) {
        const std::optional<std::string> text = ReadFile(names[i]);
        if (!text) {
            std::fprintf(stderr, "pdn: cannot read the file %s\n", names[i]);
            unreadable = true;
            continue;
        }
        const TPdnCheck check = CheckPdn(names[i], *text);
        for (const std::string& refusal : check.Refusals)
            std::printf("%s\n", refusal.c_str());
        all.Add(check);
    }
    std::printf("%s\n", all.Summary().c_str());
    return unreadable ? 2 : all.Refused > 0 ? 1 : 0;
}

int Review(int count, char** args) {
    if (count < 1) return Usage("review needs a file");
    long ms = 500, game = 0;
    for (int i = 1; i < count; ++i) {
        const std::string option = args[i];
        if (i + 1 >= count) return Usage(option + " needs a number");
        if (option == "--ms") {
            if (!ReadNumber(args[++i], 1, 3600000, ms))
                return Usage("--ms takes milliseconds from 1 to 3600000");
        } else if (option == "--game") {
            if (!ReadNumber(args[++i], 1, 1000000000, game))
                return Usage("--game takes a game's number from 1");
        } else {
            return Usage("unknown option " + option);
        }
    }
    const std::optional<std::string> text = ReadFile(args[0]);
    if (!text) {
        std::fprintf(stderr, "pdn: cannot read the file %s\n", args[0]);
        return 2;
    }
    const TPdnGames games = ReadPdnGames(*text);
    for (const std::string& refusal : CheckPdn(args[0], games).Refusals)
        std::fprintf(stderr, "%s\n", refusal.c_str());
    if (game > static_cast<long>(games.Games.size())) {
        std::fprintf(stderr, "pdn: %s has %zu games read\n", args[0], games.Games.size());
        return 2;
    }
    for (size_t i = 0; i < games.Games.size(); ++i) {
        if (game != 0 && i + 1 != static_cast<size_t>(game)) continue;
        const TPdnRecord& read = games.Games[i];
        TGameReview review(read);
        ReviewInLine(review, static_cast<int>(ms));
        TGameRecord record;
        ReplayRead(read, record);
        std::fputs(PdnUnderTags(read.Tags, record, review.Notes()).c_str(), stdout);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage("a command is needed");
    const std::string command = argv[1];
    if (command == "check") {
        if (argc < 3) return Usage("check needs at least one file");
        return Check(argc - 2, argv + 2);
    }
    if (command == "review") return Review(argc - 2, argv + 2);
    return Usage("unknown command " + command);
}
