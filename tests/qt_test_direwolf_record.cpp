// Two real main windows on two real Direwolf engines: the called station chooses Black, and a
// game with a capture is played with the mouse on both boards. Both stations keep the same
// record, and the Black station's board is turned. Skipped when direwolf is not installed.
#include "app/checkers_main.h"
#include "game/board_view.h"
#include "tests/support/direwolf_pair.h"
#include "tests/support/test_seam.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr int Deadline = 10000;

struct TWindowStation {
    QTemporaryDir Folder;
    TTestSeam Seam;
    std::unique_ptr<TForm1> Form;

    TWindowStation(const std::string& call, uint16_t agwPort) {
        QFile ini(Folder.filePath("quorvelante.ini"));
        if (ini.open(QIODevice::WriteOnly))
            ini.write(("[Station setup]\r\nIncomingCall=" + call +
                       "\r\n[TNC setup]\r\nAGWPort=" + std::to_string(agwPort) + "\r\n")
                          .c_str());
        ini.close();
        Form = std::make_unique<TForm1>(Seam, Folder.path() + "/");
        Form->show();
    }
    ~TWindowStation() {
        Seam.Answers.assign(8, true);
        Form->close();
    }
    TStation& St() { return Form->Station(); }
    void Click(TToolButton button) { QTest::mouseClick(Form->Button(button), Qt::LeftButton); }
    // A drag with the real mouse from one board square's centre to another's, on the board as
    // it is turned now.
    void Drag(int fromCol, int fromRow, int toCol, int toRow) {
        const int mask = St().ReverseMask;
        const auto centre = [mask](int col, int row) {
            return QPoint(20 + 49 * (col ^ mask) + 24, 20 + 49 * (row ^ mask) + 24);
        };
        const QPoint from = centre(fromCol, fromRow), to = centre(toCol, toRow);
        QTest::mousePress(Form->BoardImage, Qt::LeftButton, {}, from);
        QTest::mouseMove(Form->BoardImage, (from + to) / 2);
        QTest::mouseMove(Form->BoardImage, to);
        QTest::mouseRelease(Form->BoardImage, Qt::LeftButton, {}, to);
    }
};

TEST(DirewolfRecord, BothWindowsKeepTheSameRecordAndBlacksBoardIsTurned) {
    if (std::string missing = TDirewolfPair::Missing(); !missing.empty()) GTEST_SKIP() << missing;
    TDirewolfPair engines;
    ASSERT_TRUE(engines.Start()) << engines.Error;
    TWindowStation a(engines.Call('a'), engines.AgwPort('a'));
    TWindowStation b(engines.Call('b'), engines.AgwPort('b'));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !a.St().PortList.empty() && !b.St().PortList.empty(); }, Deadline));
    a.St().ConnectStation(0, engines.Call('a'), engines.Call('b'), "", 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.St().IsLinked() && b.St().IsLinked(); }, Deadline))
        << engines.Log('a');

    b.Click(TToolButton::ServerAsBlack); // answered Yes: the called station plays Black
    b.Click(TToolButton::StartGame);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return a.St().Game.GameStarted == 1 && a.St().Game.ServerColour == cBlack; },
        Deadline));
    EXPECT_EQ(b.St().ReverseMask, 7) << "Black's own men at the bottom";
    EXPECT_EQ(a.St().ReverseMask, 0);

    // 9-13 22-18, 10-14 18x9, 5x14: Black moves on b's board, White on a's.
    struct TStep {
        TWindowStation* Mover;
        int FromCol, FromRow, ToCol, ToRow;
    };
    const std::vector<TStep> steps{
        {&b, 1, 2, 0, 3}, {&a, 2, 5, 3, 4}, {&b, 3, 2, 2, 3}, {&a, 3, 4, 1, 2}, {&b, 0, 1, 2, 3}};
    for (const TStep& s : steps) {
        s.Mover->Drag(s.FromCol, s.FromRow, s.ToCol, s.ToRow);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return a.St().Game.GetBoardText() == b.St().Game.GetBoardText(); }, Deadline));
    }
    const std::vector<std::string> lines{"1. 9-13 22-18", "2. 10-14 18x9", "3. 5x14"};
    EXPECT_EQ(a.St().Record.MoveLines(), lines);
    EXPECT_EQ(b.St().Record.MoveLines(), lines);
    EXPECT_EQ(a.St().Record.Fen(), "");
    EXPECT_EQ(b.St().Record.Fen(), "");
    EXPECT_EQ(b.St().ReverseMask, 7);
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
