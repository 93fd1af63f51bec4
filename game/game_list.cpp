// The game list: the scan of a file's games, the cells of their rows, the filter, and the
// reading of one game.
#include "game/game_list.h"

#include <algorithm>
#include <cctype>

namespace {

// Letters are compared byte by byte through tolower, and the cast to unsigned char is needed
// because tolower is undefined for negative values. An empty part is found in any text but an
// empty one, where search returns the end; Matching therefore tests for an empty filter itself.
bool HoldsFolded(std::string_view text, std::string_view part) {
    const auto fold = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    return std::search(text.begin(), text.end(), part.begin(), part.end(), fold) != text.end();
}

} // namespace

// Text is declared before Games and Games before Faults, so the scan reads the member already
// filled, not the emptied parameter, and Faults gets one unset slot per game.
TGameList::TGameList(std::string text)
    : Text(std::move(text)), Games(ScanPdnGames(Text)), Faults(Games.size()) {}

const char* TGameList::ColumnTitle(int column) {
    static const char* const Titles[ColumnCount] = {"No.",  "White",  "Black", "Event",
                                                    "Date", "Result", "Moves"};
    return column >= 0 && column < ColumnCount ? Titles[column] : "";
}

std::string TGameList::Cell(size_t i, int column) const {
    const TPdnSummary& game = Games[i];
    switch (column) {
    case colNumber:
        return std::to_string(i + 1);
    case colWhite:
        return game.Tag("White");
    case colBlack:
        return game.Tag("Black");
    case colEvent:
        return game.Tag("Event");
    case colDate:
        return game.Tag("Date");
    case colResult:
        return game.Error.empty() ? std::string(PdnResult(game.Result)) : std::string();
    case colMoves: {
        // The first request for this cell reads the whole game through Fault; later requests use
        // the kept answer.
        const std::string fault = Fault(i);
        if (!fault.empty()) return fault;
        return std::to_string(game.MoveCount);
    }
    default:
        return {};
    }
}

std::string TGameList::Fault(size_t i) const {
    const TPdnSummary& game = Games[i];
    if (!game.Error.empty()) return "Line " + std::to_string(game.ErrorLine) + ": " + game.Error;
    // An unset slot means not read yet, while an empty string means read and found sound, so a
    // sound game isn't read again.
    if (!Faults[i]) {
        try {
            const TPdnRecord read = Read(i);
            Faults[i] = read.ReadWhole()
                            ? std::string()
                            : "Line " + std::to_string(read.ErrorLine) + ": " + read.Error;
        } catch (const TPdnError& error) {
            Faults[i] = error.what();
        }
    }
    return *Faults[i];
}

std::vector<size_t> TGameList::Matching(std::string_view filter) const {
    std::vector<size_t> matching;
    for (size_t i = 0; i < Games.size(); ++i) {
        const TPdnSummary& game = Games[i];
        if (filter.empty() || HoldsFolded(game.Tag("White"), filter) ||
            HoldsFolded(game.Tag("Black"), filter) || HoldsFolded(game.Tag("Event"), filter))
            matching.push_back(i);
    }
    return matching;
}

TPdnRecord TGameList::Read(size_t i) const {
    const TPdnSummary& game = Games[i];
    if (!game.Error.empty()) throw TPdnError(game.ErrorLine, game.Error);
    // Only the game's own slice is parsed. FirstLine goes with it because the slice can't tell
    // where in the file it starts.
    TPdnGames read = ReadPdnGames(std::string_view(Text).substr(game.Begin, game.End - game.Begin),
                                  game.FirstLine);
    if (!read.Refused.empty()) throw read.Refused.front();
    if (read.Games.empty()) throw TPdnError(game.FirstLine, "there is no game here");
    return std::move(read.Games.front());
}
