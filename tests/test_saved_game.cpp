// Saved games: the file written, what loading reads from good and bad files, the board
// message while linked, and a save that cannot be written.
#include "app/station.h"
#include "dialogs/saved_game.h"
#include "support/file_size_limit.h"
#include "support/linked_station.h"
#include "support/position_builder.h"
#include "support/recording_view.h"
#include "support/session_edit.h"
#include "support/temp_folder.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Drives a station through its load and save tool buttons and checks the bytes on disk, the game
// held by the session, the recorded view and the messages written to the transport. Save and Load
// put a path into the recording view, which stands in for the file dialog, and then click the
// button, so a test covers the whole route from click to file or board. GoogleTest builds a new
// fixture for each test, so the folder, station and recorded output start fresh each time.
struct SavedGame : ::testing::Test {
    TTempFolder Folder{"saved_game"};
    // Built from Folder, so Folder has to be declared above it; the reverse order of destruction
    // then also lets the station go before its folder.
    TRecordedStation S{Folder.Folder()};
    TStation& St = S.Station;

    std::string Path(const std::string& name) const { return Folder.File(name).string(); }
    void Save(const std::string& name) {
        S.View.SaveFile = Path(name);
        St.ToolButton3Click();
    }
    void Load(const std::string& name) {
        S.View.OpenFile = Path(name);
        St.ToolButton2Click();
    }
};

TEST_F(SavedGame, SaveThenLoadGivesBackTheSameGame) {
    St.Session.Restore(GameInProgress());
    Save("game.sav");
    EXPECT_EQ(Folder.Read("game.sav"),
              "[Game]\r\nBoardInfo=" + St.Session.Game().GetBoardText() + "\r\n");

    // Position and server colour are both disturbed before loading. Without that the station would
    // still hold the saved game, and a load that did nothing would pass.
    Probe(St).ResetBoard();
    EditGame(St.Session, [&](TGame& g) { g.ServerColour = cWhite; });
    Load("game.sav");
    const TGame expected = GameInProgress();
    EXPECT_EQ(St.Session.Game().Board, expected.Board);
    EXPECT_EQ(St.Session.Game().LastMove, expected.LastMove);
    EXPECT_EQ(St.Session.Game().SideToMove, cBlack);
    EXPECT_EQ(St.Session.Game().ServerColour, cBlack);
    EXPECT_TRUE(S.View.Pressed[TToolButton::ServerAsBlack]);
    EXPECT_FALSE(S.View.Pressed[TToolButton::ServerAsWhite]);
    EXPECT_GT(S.View.PieceDraws, 0);
    EXPECT_TRUE(S.View.Boxes.empty());
}

TEST_F(SavedGame, LoadingAFinishedGameShowsItsWinner) {
    TGame won;
    // With a lone white king on the board Black has no piece left, so the winner has to be worked
    // out from the position; the file holds no result.
    won.Board.fill(pcEmpty);
    won.Board[SquareIndex(0, 1)] = WhiteKing;
    won.LastMove = {0, 1, 1, 0};
    Folder.Write("won.sav", "[Game]\r\nBoardInfo=" + won.GetBoardText() + "\r\n");
    Load("won.sav");
    EXPECT_EQ(S.View.Label(TLabel::Winner), "White wins!");
}

TEST_F(SavedGame, SavingKeepsTheFileOtherSectionsAndKeys) {
    // The section is spelt [game] here, yet the save has to find it as Game. Only the BoardInfo
    // value may change, in its old place between the neighbouring lines, and no second section may
    // appear.
    Folder.Write("mixed.sav", "; kept\r\n[Other]\r\nKey=1\r\n[game]\r\nBoardInfo=old\r\n"
                              "Extra=2\r\n[Last]\r\nA=b\r\n");
    St.Session.Restore(GameInProgress());
    Save("mixed.sav");
    EXPECT_EQ(Folder.Read("mixed.sav"), "; kept\r\n[Other]\r\nKey=1\r\n[game]\r\nBoardInfo=" +
                                            St.Session.Game().GetBoardText() +
                                            "\r\nExtra=2\r\n[Last]\r\nA=b\r\n");
    Probe(St).ResetBoard();
    Load("mixed.sav");
    EXPECT_EQ(St.Session.Game().GetBoardText(), GameInProgress().GetBoardText());
}

TEST_F(SavedGame, MissingFileKeyOrGarbageLoadsTheDefaultPositionWithWhiteToMove) {
    // BoardInfo stands under [Other] on purpose: a reader that looked for the key without minding
    // the section would pick up kkkk.
    Folder.Write("nokey.sav", "[Game]\r\nReverseBoard=1\r\n[Other]\r\nBoardInfo=kkkk\r\n");
    // The length is given because the bytes include zeros; built from the pointer alone, the
    // string would end after the first eight.
    Folder.Write("garbage.sav", std::string("\x89PNG\r\n\x1a\n\0\0\x01[[=]\xff", 16));
    Folder.Write("empty.sav", "");
    for (const char* name : {"missing.sav", "nokey.sav", "garbage.sav", "empty.sav"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadSavedGame(Path(name)), DefaultBoardText);
        // Each turn starts from a game in progress, so the default position must come from this
        // file's load and not from the one before.
        St.Session.Restore(GameInProgress());
        Load(name);
        EXPECT_EQ(St.Session.Game().GetBoardText(), DefaultBoardText);
        EXPECT_EQ(St.Session.Game().SideToMove, cWhite); // a new game would give Black the move
        EXPECT_TRUE(S.View.Pressed[TToolButton::ServerAsWhite]);
    }
    EXPECT_TRUE(S.View.Boxes.empty());
    EXPECT_FALSE(std::filesystem::exists(Folder.File("missing.sav")));
}

TEST_F(SavedGame, LoadingWhileLinkedSendsOneBoardMessageAndWithoutALinkNothing) {
    St.Session.Restore(GameInProgress());
    Save("game.sav");
    Probe(St).ResetBoard();
    EngineUp(S);
    Load("game.sav");
    // A running engine is not enough: with no link there is nobody to tell, so the load stays
    // local.
    EXPECT_TRUE(S.Transport.Written.empty());

    LinkAsServer(S);
    Probe(St).ResetBoard();
    Load("game.sav");
    // The message is the letter B, the 70 characters of board text and a carriage return, sent
    // once.
    EXPECT_EQ(DataSent(S), std::vector<std::string>{"B" + GameInProgress().GetBoardText() + "\r"});
}

TEST_F(SavedGame, CancellingEitherDialogChangesNothing) {
    St.Session.Restore(GameInProgress());
    // Linked, so that a board message sent by mistake would show up in Written.
    LinkAsServer(S);
    // An empty file name in the view stands for a dialog that was cancelled.
    S.View.OpenFile.reset();
    S.View.SaveFile.reset();
    const TGame before = St.Session.Game();
    const int draws = S.View.PieceDraws;
    St.ToolButton2Click();
    St.ToolButton3Click();
    EXPECT_EQ(St.Session.Game(), before);
    EXPECT_EQ(S.View.PieceDraws, draws);
    EXPECT_TRUE(S.Transport.Written.empty());
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path));
}

// Root writes through permission bits, so the saves are stopped by a full disk, and by a
// folder that does not exist.
TEST_F(SavedGame, FailedSaveIsReportedNamingTheFileAndLeavesTheOldFile) {
    const std::string old = "[Game]\r\nBoardInfo=" + std::string(DefaultBoardText) + "\r\n";
    Folder.Write("game.sav", old);
    // Set only after the old file is written, since that write would hit the limit too. It stays
    // in force to the end of the test and so also covers the direct write in the last line.
    const TFileSizeLimit fullDisk(4);
    for (const std::string name : {"game.sav", "no such folder/game.sav"}) {
        SCOPED_TRACE(name);
        S.View.Boxes.clear();
        St.Session.Restore(GameInProgress());
        Save(name);
        // An ASSERT, because the lines below index the first box and must not run when there is
        // none.
        ASSERT_EQ(S.View.Boxes.size(), 1u);
        EXPECT_EQ(S.View.Boxes[0].first, "error");
        EXPECT_NE(S.View.Boxes[0].second.find(Path(name)), std::string::npos)
            << S.View.Boxes[0].second;
        EXPECT_EQ(St.Session.Game(), GameInProgress());
    }
    EXPECT_EQ(Folder.Read("game.sav"), old);
    // Called directly, the write throws; through the button the same failure came out as an error
    // box.
    EXPECT_THROW(WriteSavedGame(Path("game.sav"), "x"), std::runtime_error);
}

} // namespace
