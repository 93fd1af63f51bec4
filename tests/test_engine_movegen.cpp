// The computer opponent's move generator against the move rules themselves: the same
// counts, the same positions after every move, in games from the start and in games saved
// in the middle of a capture sequence. Both perfts count whole moves (a capture sequence is
// one move, each road of it counted once), so their leaves are the same sequences.
#include "engine_support.h"
#include "game/perft.h"
#include "link/game_protocol.h"
#include "support/position_builder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

namespace {

TEST(EngineMoves, PerftFromTheStartEqualsTheRulesPerftThroughDepthNine) {
    const TGame start = StartPosition(cBlack);
    const TPosition p = PositionFromGame(start);
    // Each depth is compared on its own, so the first one reported is the shallowest where the two
    // generators part.
    for (int depth = 1; depth <= 9; ++depth)
        EXPECT_EQ(FastPerft(p, depth), Perft(start, depth)) << "depth " << depth;
}

TEST(EngineMoves, PerftEqualsTheRulesPerftFromRandomGamesAndHalfPlayedSequences) {
    int halfPlayed = 0;
    for (const TGame& game : RandomGames(300, 18)) {
        const TPosition p = PositionFromGame(game);
        // A Lock of zero or more marks a position in which a capture sequence is still under way.
        // They are counted because the comparison would pass just as well if no such game turned
        // up.
        halfPlayed += p.Lock >= 0 ? 1 : 0;
        for (int depth = 1; depth <= 3; ++depth)
            ASSERT_EQ(FastPerft(p, depth), Perft(game, depth))
                << game.GetBoardText() << " depth " << depth;
    }
    EXPECT_GT(halfPlayed, 10) << "the games must include capture sequences left half played";
}

TEST(EngineMoves, RandomGamesReachTheSamePositionsAfterEveryMoveAsTheRules) {
    // The seed is fixed and the standard defines what mt19937 yields, so a failing game can be
    // played again. Taking the remainder keeps that true, where a library distribution may differ
    // between implementations.
    std::mt19937 random(1818);
    for (int g = 0; g < 30; ++g) {
        TGame game;
        game.ResetPosition();
        for (int ply = 0; ply < 200; ++ply) {
            // The position is made afresh from the rules' game at each ply, so an error in
            // MakeMove shows at the move that caused it and is not carried further.
            const TPosition p = PositionFromGame(game);
            ASSERT_EQ(p.Hash, ComputeHash(p));
            ASSERT_EQ(EngineOutcomes(p), RulesOutcomes(game)) << game.GetBoardText();
            TWholeMoveList list;
            GenerateMoves(p, list);
            // Leaves before the remainder below would divide by zero. The outcomes were compared
            // above, so a side without moves is checked as well.
            if (list.Count == 0) break;
            const TWholeMove& m = list[static_cast<int>(random() % list.Count)];
            const TPosition next = MakeMove(p, m);
            // Advances the game itself, so next has to be made from p beforehand; from here on
            // both stand after the same move.
            ASSERT_TRUE(ApplyThroughRules(game, m)) << game.GetBoardText() << " " << MoveText(m);
            ASSERT_EQ(BoardAndSide(game), BoardAndSide(GameFromPosition(next)));
            // The position made move by move hashes as the same position built afresh.
            EXPECT_EQ(next.Hash, PositionFromGame(game).Hash);
        }
    }
}

struct TRulesCase {
    const char* Name;
    TGame Game;
};

TEST(EngineMoves, AgreesWithTheRulesInTheirOwnCornerCases) {
    TGame midSequence = PositionWith(
        {{"C5", WhiteMan}, {"D6", BlackMan}, {"G3", WhiteMan}, {"H4", BlackMan}, {"H8", BlackMan}},
        cWhite);
    // The last move ended on C5 and White is still to move, which binds the man there. It goes on
    // over D6 to E7.
    midSequence.LastMove = MoveBetween("A3", "C5");
    // A saved game whose bound piece cannot jump while another piece of its side can.
    TGame boundButStuck = PositionWith(
        {{"C5", WhiteMan}, {"G3", WhiteMan}, {"F4", BlackMan}, {"H8", BlackMan}}, cWhite);
    // The man on G3 could take F4 and land on E5, but the bound man on C5 has no black piece next
    // to it, so White has no move at all.
    boundButStuck.LastMove = MoveBetween("A3", "C5");
    // The king takes D4, lands on E5 and can go on over F4, D6 or F6, which makes three whole
    // moves sharing their first jump.
    TGame kingLoop = PositionWith({{"C3", WhiteKing},
                                   {"D4", BlackMan},
                                   {"F4", BlackMan},
                                   {"D6", BlackMan},
                                   {"F6", BlackMan},
                                   {"A7", BlackMan}},
                                  cWhite);
    // In the crowning case F6 takes E7 and is crowned on D8, where a king could go on over C7 to
    // B6. In the last case the man on D4 has E5 behind it, so the only capture is the king's, from
    // B6 over C7 to D8.
    const TRulesCase cases[] = {
        {"a sequence saved half played goes on with its piece only", midSequence},
        {"a bound piece that cannot jump leaves its side without a move", boundButStuck},
        {"a king's loop round four men counts each way round", kingLoop},
        {"a man crowned by a jump stops even where the king could jump on",
         PositionWith({{"F6", WhiteMan}, {"E7", BlackMan}, {"C7", BlackMan}, {"A5", BlackMan}},
                      cWhite)},
        {"men do not jump backwards, kings do",
         PositionWith({{"D4", BlackMan}, {"E5", WhiteMan}, {"B6", BlackKing}, {"C7", WhiteMan}},
                      cBlack)},
    };
    for (const TRulesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPosition p = PositionFromGame(c.Game);
        EXPECT_EQ(EngineOutcomes(p), RulesOutcomes(c.Game));
        for (int depth = 1; depth <= 5; ++depth)
            EXPECT_EQ(FastPerft(p, depth), Perft(c.Game, depth)) << "depth " << depth;
    }
    // A fixed number, because the comparisons above would also hold if both generators were wrong
    // in the same way.
    EXPECT_EQ(FastPerft(PositionFromGame(boundButStuck), 1), 0u);
    EXPECT_EQ(FastPerft(PositionFromGame(kingLoop), 1), Perft(kingLoop, 1));
}

TEST(EngineMoves, AGameReadFromItsBoardTextAndWrittenBackIsTheSamePosition) {
    for (const TGame& game : RandomGames(100, 7)) {
        const TPosition p = PositionFromGame(game);
        EXPECT_EQ(PositionFromGame(GameFromPosition(p)), p) << game.GetBoardText();
        EXPECT_TRUE(BoardTextFault(game.GetBoardText()).empty());
    }
}

TEST(EngineMoves, MalformedBoardTextsAreNamedForWhatIsWrong) {
    const std::string good(DefaultBoardText);
    struct TCase {
        std::string Text, Fault;
    };
    // Each text breaks one rule and, after the first two, keeps the length of 70, so that the
    // length is not what gets reported. The first 64 characters are the squares, the next four are
    // digits up to 7, and the one at index 68 may be 0 or 1.
    const TCase cases[] = {
        {good.substr(0, 69), "70 characters"},
        {good + "0", "70 characters"},
        {"x" + good.substr(1), "not one of"},
        {"p" + good.substr(1), "not played on"},
        {good.substr(0, 64) + "8000" + good.substr(68), "digit 0 to 7"},
        {good.substr(0, 68) + "20", "0 or 1"},
    };
    for (const TCase& c : cases)
        EXPECT_NE(BoardTextFault(c.Text).find(c.Fault), std::string::npos) << c.Text;
}

TEST(EngineMoves, MovesAreNamedAsTheProtocolNamesTheirSquares) {
    TGame game = PositionWith(
        {{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}, {"H8", BlackMan}, {"H2", WhiteMan}},
        cWhite);
    TWholeMoveList list;
    GenerateMoves(PositionFromGame(game), list);
    // A capture is compulsory, so the free man on H2 adds no move and the double jump from A3 is
    // the only one.
    ASSERT_EQ(list.Count, 1);
    EXPECT_EQ(MoveText(list[0]), "A3xC5xE7");
    // Each step played through the rules is sent with the same square names.
    std::string sent;
    for (const TMoveStep& s : MoveSteps(list[0])) {
        ASSERT_TRUE(TryMove(game, s.FromCol, s.FromRow, s.ToCol, s.ToRow));
        // EncodeMove is given only the game, so it must be called after each step is played and
        // before the next; a double jump thus becomes two messages.
        sent += EncodeMove(game);
    }
    EXPECT_EQ(sent, "Move w.piece A3C5\rMove w.piece C5E7\r");

    // The same list is filled again, and the names expected below hold only if the earlier capture
    // is gone from it.
    GenerateMoves(PositionFromGame(PositionWith({{"C3", WhiteMan}}, cWhite)), list);
    std::vector<std::string> names;
    for (const TWholeMove& m : list)
        names.push_back(MoveText(m));
    EXPECT_EQ(SortedOutcomes(names), (std::vector<std::string>{"C3-B4", "C3-D4"}));
}

TEST(PerftTool, FastModeCountsOnTheEngineWithLeavesPerSecond) {
    const TGame start = StartPosition(cBlack);
    const TToolRun run = RunTool("perft", "--fast " + start.GetBoardText() + " 6");
    const std::string& output = run.Output;
    ASSERT_EQ(run.Status, 0) << output;
    std::istringstream lines(output);
    std::string header;
    // The header has to be read off first, or the numeric reads below would fail on its words.
    std::getline(lines, header);
    EXPECT_NE(header.find("leaves/s"), std::string::npos);
    for (int depth = 1; depth <= 6; ++depth) {
        int shown = 0;
        uint64_t count = 0;
        double rate = -1;
        // The rate only has to parse as a number, since its value depends on the machine.
        ASSERT_TRUE(lines >> shown >> count >> rate) << output;
        EXPECT_EQ(shown, depth);
        EXPECT_EQ(count, Perft(start, depth));
    }
    EXPECT_EQ(RunTool("perft", "--fast short 3").Status, 2);
}

} // namespace
