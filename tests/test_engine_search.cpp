// The computer opponent's search: it finds the known shots, plays only legal moves, repeats
// itself exactly at a fixed depth, scores the quiet-move draw as a draw, stops when told, and
// the bestmove program answers as documented.
#include "engine/evaluation.h"
#include "engine/search.h"
#include "engine_support.h"
#include "support/position_builder.h"
#include "support/tool_run.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The time field is 0, so the depth alone ends the search and the result doesn't hang on the speed
// of the machine. The search object is new on each call, so nothing learnt from an earlier
// position can colour the result.
TSearchResult SearchToDepth(const TGame& game, int depth) {
    TSearch search(16);
    return search.Think(PositionFromGame(game), TSearchLimits{0, depth});
}

TEST(EngineSearch, FindsTheTwoForOneShot) {
    // D4-C5 gives a man: B6 must take it, and C3 takes D4 and F6 in one sequence.
    const TGame game = PositionWith({{"D4", WhiteMan},
                                     {"C3", WhiteMan},
                                     {"B2", WhiteMan},
                                     {"B6", BlackMan},
                                     {"F6", BlackMan},
                                     {"B8", BlackMan},
                                     {"A7", BlackMan}},
                                    cWhite);
    // The shot takes three plies: D4-C5, then B6 takes C5 and lands on D4, then C3 jumps to E5 and
    // on to G7. Depth 6 sees past its end, to where White has given one man for two.
    const TSearchResult result = SearchToDepth(game, 6);
    ASSERT_TRUE(result.HasMove);
    EXPECT_EQ(MoveText(result.Move), "D4-C5");
}

TEST(EngineSearch, WinsAKingTrappedInTheCorner) {
    // The white king on A1 can only go to B2, where the king on C3 takes it.
    const TGame game = PositionWith(
        {{"A1", WhiteKing}, {"C3", BlackKing}, {"D4", BlackKing}, {"H8", BlackMan}}, cBlack);
    // Scores are seen from the side to move: Black moves here, so a win lies above WinBound, while
    // the search after the move has White to move and must lie below -WinBound.
    const TSearchResult result = SearchToDepth(game, 8);
    ASSERT_TRUE(result.HasMove);
    EXPECT_GT(result.Score, WinBound);
    // Whatever waiting move it chooses keeps the trap: the win is still there after it.
    const TPosition after = MakeMove(PositionFromGame(game), result.Move);
    // A second search object is used so that the check after the move owes nothing to what the
    // first one stored.
    TSearch search(16);
    EXPECT_LT(search.Think(after, TSearchLimits{0, 8}).Score, -WinBound);
}

// The move found is checked in two ways: it must be in the generator's list, and the game's own
// rules must accept it and reach the same board as MakeMove.
TEST(EngineSearch, PlaysOnlyLegalMovesAtEveryLevel) {
    int positions = 0;
    for (const TGame& game : RandomGames(60, 99)) {
        const TPosition p = PositionFromGame(game);
        TWholeMoveList list;
        GenerateMoves(p, list);
        for (int level = LowestLevel; level <= HighestLevel; ++level) {
            TSearch search(16);
            // The top levels search without a depth limit: give them a few milliseconds.
            const TSearchResult result = search.Play(p, level <= 3 ? 0 : 3, level, nullptr);
            // A position without a legal move must give a result without a move, not an invented
            // one. Such positions are then skipped.
            ASSERT_EQ(result.HasMove, list.Count > 0);
            if (!result.HasMove) continue;
            ASSERT_NE(std::find(list.begin(), list.end(), result.Move), list.end());
            // The rules change the game they play on, so each level gets its own copy.
            TGame played = game;
            ASSERT_TRUE(ApplyThroughRules(played, result.Move)) << game.GetBoardText();
            // Only the board and the side to move are compared, because that is where the two ways
            // of making a move have to agree.
            EXPECT_EQ(BoardAndSide(played),
                      BoardAndSide(GameFromPosition(MakeMove(p, result.Move))));
            ++positions;
        }
    }
    // This counts pairs of position and level, not positions. It keeps the test from passing
    // emptily should the random games mostly end in positions without moves.
    EXPECT_GT(positions, 200);
}

// A used search that has been told to forget must behave like a new one. Without Forget, entries
// from the other game could change the result or the amount of work.
TEST(EngineSearch, IsTheSameAtAFixedDepthAfterForgettingAnotherGame) {
    const TGame start = StartPosition(cBlack);
    TSearch used(16);
    // This search only serves to fill the table; the next line proves that there is something to
    // forget.
    used.Think(PositionFromGame(RandomGames(1, 5)[0]), TSearchLimits{0, 7});
    EXPECT_GT(used.TableBytes(), 0u);
    used.Forget();
    EXPECT_EQ(used.TableBytes(), 0u);
    const TSearchResult again = used.Think(PositionFromGame(start), TSearchLimits{0, 9});
    const TSearchResult fresh = SearchToDepth(start, 9);
    EXPECT_EQ(again.Move, fresh.Move);
    EXPECT_EQ(again.Score, fresh.Score);
    // The node count is the strictest of these checks: leftover state can alter the order or
    // number of positions visited while move and score stay the same.
    EXPECT_EQ(again.Nodes, fresh.Nodes);
    EXPECT_EQ(fresh.Depth, 9);
}

TEST(EngineSearch, ScoresAWinBeyondTheQuietMoveLimitAsADraw) {
    // Two kings against one far away: a win in the long run, but the quiet-move limit is two
    // plies away and nothing can be taken before it.
    const TGame game =
        PositionWith({{"B8", WhiteKing}, {"D8", WhiteKing}, {"G1", BlackKing}}, cWhite);
    TPosition p = PositionFromGame(game);
    TSearch search(16);
    // The same search object serves both searches, so a winning score left in the table by this
    // one must not answer for the later position, which differs only in its quiet-move count.
    EXPECT_GT(search.Think(p, TSearchLimits{0, 6}).Score, 50);
    // With two plies left, a search of six plies runs past the limit on every line, so the score
    // must be exactly 0 although the pieces still favour White.
    p.Quiet = QuietPliesForDraw - 2;
    EXPECT_EQ(search.Think(p, TSearchLimits{0, 6}).Score, 0);
}

TEST(EngineSearch, ACancelledSearchStopsAndStillNamesALegalMove) {
    // The flag is set before the search starts, which is the hardest case: there may be no
    // finished depth to take a move from, yet a legal one must be named.
    std::atomic<bool> cancel{true};
    TSearch search(16);
    const TPosition p = PositionFromGame(StartPosition(cBlack));
    const TSearchResult result = search.Think(p, TSearchLimits{0, 60}, &cancel);
    ASSERT_TRUE(result.HasMove);
    TWholeMoveList list;
    GenerateMoves(p, list);
    EXPECT_NE(std::find(list.begin(), list.end(), result.Move), list.end());
    // A full depth of 60 would mean that the flag was ignored.
    EXPECT_LT(result.Depth, 60);
}

// The weaker choice must depend on the position alone: one object has already searched it and the
// other is new, yet both must play the same move.
TEST(EngineSearch, TheLowestLevelSometimesPlaysItsSecondBestAndAlwaysTheSameThere) {
    int different = 0;
    for (const TGame& game : RandomGames(40, 3)) {
        const TPosition p = PositionFromGame(game);
        TSearch a(16), b(16);
        // This is the plain search under the lowest level's limits, the yardstick for telling when
        // Play chose something else.
        const TSearchResult best = a.Think(p, LevelLimits(LowestLevel, 0));
        const TSearchResult first = a.Play(p, 0, LowestLevel);
        const TSearchResult second = b.Play(p, 0, LowestLevel);
        EXPECT_EQ(first.Move, second.Move);
        if (first.HasMove && !(first.Move == best.Move)) ++different;
    }
    // Of 40 positions, at least 1 and at most 29 may differ: the level has to err sometimes, but
    // not as a habit.
    EXPECT_GT(different, 0);
    EXPECT_LT(different, 30);
}

TEST(EngineSearch, LevelsGrowInDepthAndTime) {
    // The loop stops one short of the highest level because each step looks at level + 1. Depth
    // must rise strictly, while neighbouring levels may share the same time.
    for (int level = LowestLevel; level < HighestLevel; ++level) {
        EXPECT_LT(LevelLimits(level, 1000).MaxDepth, LevelLimits(level + 1, 1000).MaxDepth);
        EXPECT_LE(LevelLimits(level, 1000).TimeMs, LevelLimits(level + 1, 1000).TimeMs);
    }
    EXPECT_EQ(LevelLimits(HighestLevel, 1000).TimeMs, 1000);
}

TToolRun RunBestMove(const std::string& arguments) {
    return RunTool("bestmove", arguments);
}

TEST(BestMoveTool, PrintsTheMoveAndTheSearchFigures) {
    const TGame game = PositionWith(
        {{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}, {"H8", BlackMan}}, cWhite);
    // White's only move is the double capture A3 to C5 to E7, so the expected text doesn't depend
    // on how far 50 ms reaches.
    const TToolRun run = RunBestMove(game.GetBoardText() + " 50 5");
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::istringstream lines(run.Output);
    std::string move, depth, score, nodes, ms;
    int d = -1, t = -1;
    long s = 0, n = -1;
    ASSERT_TRUE(lines >> move >> depth >> d >> score >> s >> nodes >> n >> ms >> t) << run.Output;
    EXPECT_EQ(move, "A3xC5xE7");
    // Joining the four labels checks their spelling and their order in one comparison.
    EXPECT_EQ(depth + score + nodes + ms, "depthscorenodesms");
    EXPECT_GE(n, 0);
    EXPECT_GE(t, 0);
}

TEST(BestMoveTool, ExitCodesTellNoMoveFromBadArguments) {
    const std::string blocked =
        PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"C5", BlackMan}}, cWhite).GetBoardText();
    // The man on A3 has B4 as its only way forward, and C5 behind it is occupied, so it can
    // neither step nor take. That is a valid question with the answer none, hence status 1 and not
    // 2.
    const TToolRun none = RunBestMove(blocked + " 20");
    EXPECT_EQ(none.Status, 1);
    EXPECT_EQ(none.Output, "none\n");
    const std::string good(DefaultBoardText);
    // In turn: no arguments, no time, a board text of 69 characters, a wrong first character, a
    // time of 0, a level above the range, and a level that isn't a number.
    for (const std::string& arguments :
         {std::string(), good, good.substr(0, 69) + " 20", "x" + good.substr(1) + " 20",
          good + " 0", good + " 20 6", good + " 20 x"}) {
        const TToolRun run = RunBestMove(arguments);
        EXPECT_EQ(run.Status, 2) << arguments;
        EXPECT_NE(run.Output.find("bestmove:"), std::string::npos) << arguments;
    }
}

TEST(EngineTools, PerftAndBestMoveRefuseTheSameMalformedBoardTextsWithTheReason) {
    const std::string good(DefaultBoardText);
    struct TCase {
        std::string Text, Reason;
    };
    // The messages count characters from 1: the 8 in 0809 stands at index 65 and is reported as
    // character 66. Apart from the case about length, each text keeps its 70 characters, so the
    // length can't be the reason for the refusal.
    const TCase cases[] = {
        {"x" + good.substr(1), "character 1 is 'x'"},
        {good.substr(0, 64) + "0809" + good.substr(68), "character 66 must be a digit 0 to 7"},
        {good.substr(0, 68) + "02", "character 70 must be 0 or 1"},
        {good + "0", "a board text has 70 characters, this one has 71"},
        {"p" + good.substr(1), "character 1 puts a piece on a square not played on"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const TToolRun perft = RunTool("perft", c.Text + " 2");
        EXPECT_EQ(perft.Status, 2);
        EXPECT_NE(perft.Output.find("perft: the board text is malformed: " + c.Reason),
                  std::string::npos)
            << perft.Output;
        const TToolRun best = RunBestMove(c.Text + " 20");
        EXPECT_EQ(best.Status, 2);
        EXPECT_NE(best.Output.find("bestmove: the board text is malformed: " + c.Reason),
                  std::string::npos)
            << best.Output;
    }
}

TEST(EngineTools, NumbersAreDigitsOnly) {
    const std::string good(DefaultBoardText);
    // The quoted entries keep a blank inside the argument. Each text is tried as the time, as the
    // level and as the depth for perft.
    for (const char* number : {"' 100'", "'100 '", "+100", "-1", "1e3", "0x10"}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(RunBestMove(good + " " + number).Status, 2);
        EXPECT_EQ(RunBestMove(good + " 100 " + number).Status, 2);
        EXPECT_EQ(RunTool("perft", good + " " + number).Status, 2);
    }
    // The same command line with plain digits is accepted, so the refusals above are due to the
    // numbers alone.
    EXPECT_EQ(RunBestMove(good + " 100 3").Status, 0);
}

TEST(BestMoveTool, TheHistoryMakesItAvoidAThirdRepetitionAndStillWin) {
    // Three kings against one: a win. Without the game's history the search picks some move;
    // when the position that move leads to has occurred twice already, that move draws, and
    // the move played instead must still win.
    const TGame game = PositionWith(
        {{"C3", WhiteKing}, {"E3", WhiteKing}, {"G3", WhiteKing}, {"D6", BlackKing}}, cWhite);
    const std::string text = game.GetBoardText();
    const TToolRun plain = RunBestMove(text + " 300");
    ASSERT_EQ(plain.Status, 0) << plain.Output;
    const std::string move = plain.Output.substr(0, plain.Output.find('\n'));
    TWholeMoveList list;
    const TPosition p = PositionFromGame(game);
    GenerateMoves(p, list);
    TWholeMove chosen{};
    for (const TWholeMove& m : list)
        if (MoveText(m) == move) chosen = m;
    // If no legal move had the printed text, chosen would still be empty and the rest of the test
    // would prove nothing.
    ASSERT_EQ(MoveText(chosen), move);
    const std::string repeated = GameFromPosition(MakeMove(p, chosen)).GetBoardText();
    // Any position between the two occurrences: the history is only read for its positions.
    const std::string between = text;
    // The history holds the position after the first choice twice, so playing that move again
    // would make its third occurrence. The board to move from follows the list as its own
    // argument.
    const TToolRun run =
        RunBestMove("--history " + repeated + "," + between + "," + repeated + " " + text + " 300");
    ASSERT_EQ(run.Status, 0) << run.Output;
    std::istringstream lines(run.Output);
    std::string other, word;
    int depth = 0, score = 0;
    ASSERT_TRUE(lines >> other >> word >> depth >> word >> score) << run.Output;
    EXPECT_NE(other, move);
    // A draw scores 0, so a score above 300 shows that the replacement move keeps the advantage.
    EXPECT_GT(score, 300) << run.Output;
    EXPECT_EQ(RunBestMove("--history x " + text + " 300").Status, 2);
}

} // namespace
