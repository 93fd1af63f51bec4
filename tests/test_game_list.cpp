// The game list of a PDN file: its rows found without replaying, the faulty games with their
// line and reason, the filter by player or event, and the chosen game read whole.
#include "game/game_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests rely on the line numbers noted beside the text, so a line added or removed here moves
// the expected error lines and first lines of the games after it.
const std::string Collection =
    "[Event \"Club night\"]\n[Date \"2026.12.20\"]\n[White \"N0AAA\"]\n[Black \"K1XYZ\"]\n"
    "[Result \"1-0\"]\n\n1. 11-15 22-18 2. 15x22 25x18 *\n\n"           // lines 1-7
    "[Event \"Bad move\"]\n[White \"G4ABC\"]\n[Black \"n0aaa\"]\n\n"     // 9-12
    "1. 11-15 22-18\n2. 10-19 0-1\n\n"                                  // 13-14
    "[Event \"Broken tag\n\n1. 9-13 *\n\n"                              // 16-18
    "[Event \"Field day\"]\n[White \"W1AW\"]\n[FEN \"Q:W1\"]\n\n1. 9-13 *\n\n" // 20-24
    "[Event \"Ladder\"]\n[White \"W1AW\"]\n[Black \"G4ABC\"]\n\n1. 1115 2218 1/2-1/2\n"; // 26-30

// The whole row is collected, so a comparison also fails when a column is added or changes place.
std::vector<std::string> Row(const TGameList& list, size_t i) {
    std::vector<std::string> cells;
    for (int column = 0; column < TGameList::ColumnCount; ++column)
        cells.push_back(list.Cell(i, column));
    return cells;
}

TEST(GameList, ListsEveryGameAndTheFaultyOnesWithTheirLineAndReason) {
    const TGameList list(Collection);
    ASSERT_EQ(list.Count(), 5u);
    using R = std::vector<std::string>;
    // The Result tag wins over the "*" of the moves; moves counted as written.
    EXPECT_EQ(Row(list, 0), (R{"1", "N0AAA", "K1XYZ", "Club night", "2026.12.20", "1-0", "4"}));
    // The last cell holds the number of moves, or the reason when the game is faulty. After 11-15
    // 22-18 Black has to take with 15x22, so 10-19 is refused. The result comes from the end of
    // the moves, as there is no Result tag.
    EXPECT_EQ(Row(list, 1), (R{"2", "G4ABC", "n0aaa", "Bad move", "", "0-1",
                               "Line 14: 10-19 is not a legal move for Black"}));
    EXPECT_EQ(Row(list, 2), (R{"3", "", "", "", "", "",
                               "Line 16: a tag is written [Name \"value\"] on one line"}));
    EXPECT_EQ(Row(list, 3), (R{"4", "W1AW", "", "Field day", "", "*",
                               "Line 22: the FEN \"Q:W1\" is not a position"}));
    EXPECT_EQ(Row(list, 4), (R{"5", "W1AW", "G4ABC", "Ladder", "", "1/2-1/2", "2"}));
    EXPECT_EQ(list.At(4).FirstLine, 26);
}

TEST(GameList, FiltersByPlayerOrEventInAnyCase) {
    const TGameList list(Collection);
    // The filter matches any part of a player's name or the event. The date of game 0 contains
    // 2026 and the FEN of game 3 contains Q:W1, yet neither is searched.
    const std::vector<std::pair<std::string, std::vector<size_t>>> cases{
        {"", {0, 1, 2, 3, 4}}, {"n0aaa", {0, 1}}, {"G4A", {1, 4}}, {"field", {3}},
        {"W1AW", {3, 4}},      {"NIGHT", {0}},    {"2026", {}},    {"Q:W1", {}},
    };
    for (const auto& [filter, games] : cases)
        EXPECT_EQ(list.Matching(filter), games) << filter;
}

TEST(GameList, TheChosenGameIsReadWholeAndABadMoveEndsItsMoves) {
    const TGameList list(Collection);
    const TPdnRecord ladder = list.Read(4);
    EXPECT_EQ(ladder.Tag("Event"), "Ladder");
    ASSERT_EQ(ladder.Moves.size(), 2u);
    // The file has 2218 without a hyphen; the move is read all the same and written back in the
    // usual form.
    EXPECT_EQ(ladder.Moves[1].Text(), "22-18");
    EXPECT_EQ(ladder.Result, grDrawn);
    EXPECT_EQ(ladder.FirstLine, 26);

    const TPdnRecord bad = list.Read(1);
    // The two moves before the bad one are kept, so the game can still be shown up to there.
    EXPECT_EQ(bad.Moves.size(), 2u);
    EXPECT_EQ(bad.ErrorLine, 14);
    EXPECT_FALSE(bad.ReadWhole());

    // In these two games the fault lies in the tags, so there is no start to play from and Read
    // throws instead of returning a part.
    for (size_t refused : {2u, 3u}) {
        try {
            list.Read(refused);
            ADD_FAILURE() << refused << " was read";
        } catch (const TPdnError& error) {
            EXPECT_EQ(error.Line, refused == 2 ? 16 : 22);
        }
    }
}

} // namespace
