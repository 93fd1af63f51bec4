// The check of a PDN file: the faults of its games in the order of their lines.
#include "game/pdn_check.h"

#include <algorithm>
#include <utility>

// Turns the games read from a PDN text into a list of faults and two counts, which Add sums over
// several files. The text form of CheckPdn reads the games and hands them to the other form.
std::string TPdnCheck::Summary() const {
    return std::to_string(Read) + (Read == 1 ? " game" : " games") + " read, " +
           std::to_string(Refused) + " refused";
}

void TPdnCheck::Add(const TPdnCheck& other) {
    // Appended without sorting again, so each file's faults stay together.
    Refusals.insert(Refusals.end(), other.Refusals.begin(), other.Refusals.end());
    Read += other.Read;
    Refused += other.Refused;
}

TPdnCheck CheckPdn(const std::string& fileName, const TPdnGames& games) {
    std::vector<std::pair<int, std::string>> faults;
    for (const TPdnRecord& game : games.Games)
        if (!game.ReadWhole()) faults.emplace_back(game.ErrorLine, game.Error);
    for (const TPdnError& error : games.Refused)
        faults.emplace_back(error.Line, error.Reason());
    // Sorted while the lines are still numbers, so 9 precedes 10; on equal lines, games cut short
    // stay ahead of refused ones.
    std::stable_sort(faults.begin(), faults.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TPdnCheck check;
    for (const auto& [line, reason] : faults)
        check.Refusals.push_back(fileName + ":" + std::to_string(line) + ": " + reason);
    check.Read = games.WholeCount();
    check.Refused = games.FaultCount();
    return check;
}

TPdnCheck CheckPdn(const std::string& fileName, std::string_view text) {
    return CheckPdn(fileName, ReadPdnGames(text));
}
