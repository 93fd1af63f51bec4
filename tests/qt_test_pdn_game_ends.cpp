// Games ended in every way between two stations on the test engine, one of them resigned in
// the middle of a capture sequence: both stations' games.pdn are taken whole by the pdn tool
// and by the tests' strict reader.
#include "app/pdn_file.h"
#include "app/station.h"
#include "game/pdn_reader.h"
#include "tests/support/live_station.h"
#include "tests/support/position_builder.h"
#include "tests/support/station_internals.h"
#include "tests/support/strict_pdn.h"
#include "tests/support/tool_run.h"
#include "tests/support/trial_moves.h"
#include "tests/support/two_live_stations.h"

#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int Deadline = 5000;

class PdnGameEnds : public TTwoLiveStations {
  protected:
    // The server plays on from the position, as from a record, and starts the game.
    void StartFrom(const TGame& position) {
        (*B)->PlayFromHere(position.GetBoardText());
        ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsEqual(); }, Deadline));
        (*B)->ToolButton5Click();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (*A)->Session.Game().GameStarted == 1; }, Deadline));
    }
    // One step or jump of the side to move, from a square to a square.
    void Jump(const char* from, const char* to) {
        TLiveStation& mover = ToMove();
        DragOnBoard(*mover, Sq(from).Col, Sq(from).Row, Sq(to).Col, Sq(to).Row);
        ASSERT_TRUE(mover->Session.LastStep().Applied);
        ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsEqual(); }, Deadline));
    }
    std::string Kept(TLiveStation& s) {
        std::ifstream in(Probe(*s).ProgramFolder() + KeptRecordsFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(PdnGameEnds, GamesEndedInEveryWayAreKeptAsStrictPdnOnBothStations) {
    Link();
    // A win on the board: White takes Black's last man.
    StartFrom(PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}}, cWhite));
    Jump("C3", "E5");
    ASSERT_TRUE(QTest::qWaitFor([&] { return BothOver(); }, Deadline));

    // A resignation in the middle of White's double capture 22x15x8.
    TGame capture;
    capture.ResetPosition();
    ASSERT_TRUE(ReadPdnFen("W:W22:B18,11,1", capture));
    StartFrom(capture);
    Jump("C3", "E5"); // 22x15, and 15x8 still to come
    ASSERT_EQ((*A)->Session.Game().SideToMove, cWhite);
    ToMove()->ResignClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return BothOver(); }, Deadline));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (*A)->Session.Record().Outcome() == grBlackWon; }, Deadline));

    // A draw agreed.
    NewGameStarted();
    PlayOneMove();
    (*A)->OfferDrawClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return B->View.Shown(TGameEndItem::AcceptDraw); }, Deadline));
    (*B)->AcceptDrawClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return BothOver(); }, Deadline));

    // A resignation between moves.
    NewGameStarted();
    PlayOneMove();
    PlayOneMove();
    (*A)->ResignClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return BothOver(); }, Deadline));

    for (TLiveStation* s : {A.get(), B.get()}) {
        SCOPED_TRACE(Probe(**s).ProgramFolder());
        const std::string file = Probe(**s).ProgramFolder() + KeptRecordsFileName;
        ASSERT_TRUE(QTest::qWaitFor([&] { return strict_pdn::SplitGames(Kept(*s)).size() == 4u; },
                                    Deadline));
        const TToolRun check = RunTool("pdn", "check '" + file + "'");
        EXPECT_EQ(check.Status, 0) << check.Output;
        EXPECT_EQ(check.Output, "4 games read, 0 refused\n");

        const std::vector<std::string> games = strict_pdn::SplitGames(Kept(*s));
        std::vector<std::string> results;
        for (const std::string& game : games) {
            const strict_pdn::TGame strict = strict_pdn::Read(game);
            EXPECT_EQ(strict.Fault, "") << game;
            results.push_back(strict.Result);
        }
        EXPECT_EQ(results, (std::vector<std::string>{"0-1", "1-0", "1/2-1/2",
                                                     (*A)->Session.Record().Result()}));
        // The resigned capture: no whole move, its open jump in a comment.
        EXPECT_TRUE(strict_pdn::Read(games[1]).Moves.empty());
        EXPECT_NE(games[1].find("{open capture: 22x15} 1-0"), std::string::npos) << games[1];
    }
}

} // namespace
