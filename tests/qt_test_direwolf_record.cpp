// Two real main windows on two real Direwolf engines: the called station chooses Black, and a
// game with a capture is played with the mouse on both boards. Both stations keep the same
// record, and the Black station's board is turned. Skipped when direwolf is not installed.
#include "tests/support/direwolf_pair.h"
#include "tests/support/program_window.h"
#include "tests/support/station_internals.h"
#include "views/game_record_window.h"

#include <QAction>
#include <QDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int Deadline = 10000;

TEST(DirewolfRecord, BothWindowsKeepTheSameRecordAndBlacksBoardIsTurned) {
    if (std::string missing = TDirewolfPair::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    TDirewolfPair engines;
    ASSERT_TRUE(engines.Start()) << engines.Error;
    TProgramWindow a(engines.Call('a'), engines.AgwPort('a'));
    TProgramWindow b(engines.Call('b'), engines.AgwPort('b'));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !a.St().Engine.Ports().empty() && !b.St().Engine.Ports().empty(); },
        Deadline));
    Probe(a.St()).ConnectStation(0, engines.Call('a'), engines.Call('b'), "", 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.St().Links.IsLinked() && b.St().Links.IsLinked(); },
                                Deadline))
        << engines.Log('a');

    b.Click(TToolButton::ServerAsBlack); // answered Yes: the called station plays Black
    b.Click(TToolButton::StartGame);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return a.St().Session.Game().GameStarted == 1 &&
                   a.St().Session.Game().ServerColour == cBlack;
        },
        Deadline));
    EXPECT_EQ(b.St().Settings.ReverseMask, 7) << "Black's own men at the bottom";
    EXPECT_EQ(a.St().Settings.ReverseMask, 0);

    // 9-13 22-18, 10-14 18x9, 5x14: Black moves on b's board, White on a's.
    struct TStep {
        TProgramWindow* Mover;
        int FromCol, FromRow, ToCol, ToRow;
    };
    const std::vector<TStep> steps{
        {&b, 1, 2, 0, 3}, {&a, 2, 5, 3, 4}, {&b, 3, 2, 2, 3}, {&a, 3, 4, 1, 2}, {&b, 0, 1, 2, 3}};
    for (const TStep& s : steps) {
        DragOnWidget(*s.Mover->Form, s.FromCol, s.FromRow, s.ToCol, s.ToRow);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return a.St().Session.Game().GetBoardText() == b.St().Session.Game().GetBoardText();
            },
            Deadline));
    }
    const std::vector<std::string> lines{"1. 9-13 22-18", "2. 10-14 18x9", "3. 5x14"};
    EXPECT_EQ(a.St().Session.Record().MoveLines(), lines);
    EXPECT_EQ(b.St().Session.Record().MoveLines(), lines);
    // The "Game record" windows from the "View" menu show the same rows.
    std::vector<std::string> rows[2];
    for (int side = 0; side < 2; ++side) {
        TForm1& form = *(side == 0 ? a : b).Form;
        form.Gamerecord1->trigger();
        const QTreeWidget* moves = form.GameRecordWindow->Moves;
        for (int i = 0; i < moves->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = moves->topLevelItem(i);
            rows[side].push_back(
                (row->text(0) + "|" + row->text(1) + "|" + row->text(2)).toStdString());
        }
    }
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1.|9-13|22-18", "2.|10-14|18x9", "3.|5x14|"}));
    EXPECT_EQ(rows[1], rows[0]);
    EXPECT_EQ(a.St().Session.Record().Fen(), "");
    EXPECT_EQ(b.St().Session.Record().Fen(), "");
    EXPECT_EQ(b.St().Settings.ReverseMask, 7);
    // On b's turned board the black man on C5 (board row 3, column 2) shows at screen row 4,
    // column 5.
    const QImage shown = b.Form->BoardImage->Canvas();
    EXPECT_LT(shown.pixelColor(20 + 49 * 5 + 24, 20 + 49 * 4 + 24).lightness(), 90);
    const QString folder = QStringLiteral(QV_BINARY_DIR "/screenshots");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(b.Form->grab().save(folder + "/direwolf_black_window.png"));
    EXPECT_TRUE(a.Form->grab().save(folder + "/direwolf_white_window.png"));
}

} // namespace
