// Stepping through records: the live game's record and a read one give the positions the rules
// replay, the selection steps and clamps, a live record growing keeps a past position or
// follows the game, the squares of a multiple capture, and the PDN of a read record.
#include "game/game_record.h"
#include "game/pdn_reader.h"
#include "game/record_browser.h"
#include "game/rules.h"
#include "support/pdn_text.h"
#include "support/position_builder.h"
#include "support/strict_pdn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A game played jump by jump as the station plays it, and the position after each entry.
struct TLiveGame {
    TGame Game = StartPosition(cBlack);
    TGameRecord Record;
    // Entry 0 is the start and entry i the position after i recorded moves, so the list stays one
    // longer than the record's moves.
    std::vector<std::string> Positions;

    explicit TLiveGame(const TGame& start) {
        Record.Today = nullptr;
        Restart(start);
    }
    // A new game: the record starts again from this position.
    void Restart(const TGame& start) {
        // The same Record object is started again rather than replaced, so a browser already
        // showing it meets the new game through LiveChanged.
        Game = start;
        Record.Start(Game);
        Positions = {Game.GetBoardText()};
    }
    // Moves are in PDN numbers and may hold several jumps, such as 22x15x8. They are played one
    // jump at a time, and the record is told after each.
    void Play(const std::vector<std::string>& moves) {
        for (const std::string& move : moves)
            ForEachJump({move}, [&](int fromCol, int fromRow, int toCol, int toRow) {
                // Taken before TryMove, which can pass the turn to the other side.
                const uint8_t mover = Game.SideToMove;
                ASSERT_TRUE(TryMove(Game, fromCol, fromRow, toCol, toRow)) << move;
                Record.AddMove(Game, mover);
                // Later jumps of a capture extend the record's last move instead of adding one.
                // For 22x15x8 from a fresh start, the first jump makes one move and pushes a
                // second position; after the second jump there is still one move, so that position
                // is overwritten.
                if (Record.Moves().size() + 1 > Positions.size())
                    Positions.push_back(Game.GetBoardText());
                else
                    Positions.back() = Game.GetBoardText();
            });
    }
};

std::vector<std::string> AllPositions(const TRecordBrowser& browser) {
    std::vector<std::string> positions;
    // The bound is inclusive because position 0 comes before any move: n moves give n + 1
    // positions.
    for (int i = 0; i <= browser.MoveCount(); ++i)
        positions.push_back(browser.PositionAt(i));
    return positions;
}

TEST(RecordBrowser, StepsThroughTheLiveGameAsTheRulesPlayedIt) {
    // The station's game has its server colour and a last move that the replay keeps.
    TGame start = GameInProgress();
    // WholeGame is played from the ordinary opening, so the board and the side to move of the game
    // in progress are replaced while its other fields stay.
    start.Board = InitialBoard;
    start.SideToMove = cBlack;
    TLiveGame live(start);
    live.Play(WholeGame);
    TRecordBrowser browser;
    browser.ShowLive(live.Record);
    EXPECT_EQ(AllPositions(browser), live.Positions);
    EXPECT_EQ(browser.PositionAt(0), start.GetBoardText());
    EXPECT_TRUE(browser.IsLive());
    // A live record opens at its newest position. There the viewing text is empty, since nothing
    // past is being looked at.
    EXPECT_EQ(browser.SelectedIndex(), static_cast<int>(WholeGame.size()));
    EXPECT_EQ(browser.ViewingText(), "");

    // From 51 this goes to 50. Black opened, so even positions follow a White move, and 50 / 2
    // gives full move 25.
    EXPECT_TRUE(browser.Previous());
    EXPECT_FALSE(browser.IsLive());
    EXPECT_EQ(browser.SelectedPosition(), live.Positions[WholeGame.size() - 1]);
    EXPECT_EQ(browser.ViewingText(), "Viewing move 25, White 17-14"); // the 50th move
    EXPECT_TRUE(browser.End());
    EXPECT_TRUE(browser.IsLive());
    // The stepping methods return whether the selection changed, so a second End at the last
    // position gives false.
    EXPECT_FALSE(browser.End());
    EXPECT_FALSE(browser.Next());
}

TEST(RecordBrowser, StepsAndClampsThroughAReadRecordThatIsNeverTheLiveGame) {
    std::string text = "[Event \"Club night\"]\n[White \"N0BBB\"]\n[Black \"N0AAA\"]\n\n";
    // Only Black's moves, at even i, carry a number: i = 0 gives "1. " and i = 2 gives "2. ".
    for (size_t i = 0; i < WholeGame.size(); ++i)
        text += (i % 2 == 0 ? std::to_string(i / 2 + 1) + ". " : "") + WholeGame[i] + " ";
    text += "1-0\n";
    const TPdnRecord read = ReadPdnGame(text);
    TRecordBrowser browser;
    browser.ShowRead(read);
    EXPECT_TRUE(browser.ShowsRead());
    EXPECT_EQ(AllPositions(browser), read.Positions);
    // A read record opens at its start, unlike a live one, which opens at its end.
    EXPECT_EQ(browser.SelectedIndex(), 0);
    EXPECT_EQ(browser.ViewingText(), "Viewing the start position");
    EXPECT_TRUE(browser.SelectedPath().empty());

    struct TStep {
        bool (TRecordBrowser::*Step)();
        int Selected;
        bool Changed;
        const char* Viewing;
    };
    // The rows run in order on one browser, so each starts where the row before it stopped. A full
    // move is two positions, as in 2 to 4. The game has 51 moves, so its 26th row holds a Black
    // move only and NextFullMove has nowhere to go from there.
    const std::vector<TStep> steps{
        {&TRecordBrowser::Previous, 0, false, "Viewing the start position"},
        {&TRecordBrowser::Next, 1, true, "Viewing move 1, Black 9-13"},
        {&TRecordBrowser::Next, 2, true, "Viewing move 1, White 23-18"},
        {&TRecordBrowser::NextFullMove, 4, true, "Viewing move 2, White 18x11"},
        {&TRecordBrowser::PreviousFullMove, 2, true, "Viewing move 1, White 23-18"},
        {&TRecordBrowser::PreviousFullMove, 0, true, "Viewing the start position"},
        {&TRecordBrowser::End, 51, true, "Viewing move 26, Black 10x17"},
        {&TRecordBrowser::NextFullMove, 51, false, "Viewing move 26, Black 10x17"},
        {&TRecordBrowser::Home, 0, true, "Viewing the start position"},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Viewing);
        EXPECT_EQ((browser.*step.Step)(), step.Changed);
        EXPECT_EQ(browser.SelectedIndex(), step.Selected);
        EXPECT_EQ(browser.ViewingText(), step.Viewing);
        // Even at its last position a read record does not count as live.
        EXPECT_FALSE(browser.IsLive());
    }
    // Home left the selection at 0, so -5 clamps to the same place and reports no change, while
    // 500 clamps to 51 and does.
    EXPECT_FALSE(browser.Select(-5));
    EXPECT_TRUE(browser.Select(500));
    EXPECT_EQ(browser.SelectedIndex(), 51);
}

TEST(RecordBrowser, SelectedMultipleCaptureGivesEverySquareItVisited) {
    TLiveGame live(PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"F6", BlackMan}}, cWhite));
    live.Play({"22x15x8"});
    TRecordBrowser browser;
    browser.ShowLive(live.Record);
    ASSERT_EQ(browser.MoveCount(), 1);
    const std::vector<TSquareAt> path = browser.SelectedPath();
    // Two jumps visit three squares, the starting one included: C3, over D4 to E5, over F6 to G7.
    // They still count as one move.
    ASSERT_EQ(path.size(), 3u);
    const std::vector<std::string> names{"C3", "E5", "G7"};
    for (size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].Row, Sq(names[i]).Row) << names[i];
        EXPECT_EQ(path[i].Col, Sq(names[i]).Col) << names[i];
    }
    EXPECT_TRUE(browser.Home());
    EXPECT_TRUE(browser.SelectedPath().empty());
}

TEST(RecordBrowser, LaysMovesOutInFullMoveRowsWhenWhiteOpens) {
    TLiveGame live(StartPosition(cWhite));
    live.Play({"22-18", "11-15", "18x11", "8x15"});
    TRecordBrowser browser;
    browser.ShowLive(live.Record);
    ASSERT_EQ(browser.Rows().size(), 3u);
    // White opens, so Black's cell in row 0 stays empty and each later Black move begins a new
    // row. Four moves therefore need three rows, and the last one lacks its White cell.
    const std::vector<TMoveCell> cells{{0, cWhite}, {1, cBlack}, {1, cWhite}, {2, cBlack}};
    for (size_t i = 0; i < cells.size(); ++i) {
        // CellOf and MoveAt must be inverses. Both count moves from 0, while Select counts
        // positions, so Select(1) below shows the move with index 0.
        EXPECT_EQ(browser.CellOf(static_cast<int>(i)), cells[i]) << i;
        EXPECT_EQ(browser.MoveAt(cells[i].Row, cells[i].Colour), static_cast<int>(i));
    }
    // An empty cell gives -1, at the front of the table as well as at its end.
    EXPECT_EQ(browser.MoveAt(0, cBlack), -1);
    EXPECT_EQ(browser.MoveAt(2, cWhite), -1);
    EXPECT_TRUE(browser.Select(1));
    EXPECT_EQ(browser.ViewingText(), "Viewing move 1, White 22-18");
    // Even with the usual pieces on the board, a start with White to move counts as a set-up.
    EXPECT_TRUE(browser.FromSetUp());
}

TEST(RecordBrowser, ALiveRecordGrowingKeepsAPastPositionOrFollowsTheGame) {
    TLiveGame live(StartPosition(cBlack));
    live.Play({"11-15", "22-18"});
    TRecordBrowser browser;
    // The browser is handed the record once and later only told that it changed, so the record has
    // to outlive its use here.
    browser.ShowLive(live.Record);

    // Live: the browser follows, through a capture sequence growing jump by jump too.
    live.Restart(PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}}, cWhite));
    // A restart counts as followed while the live position is selected; it is lost only when a
    // past position was being viewed.
    EXPECT_EQ(browser.LiveChanged(), TRecordBrowser::lcFollowed);
    live.Play({"21x14"});
    EXPECT_EQ(browser.LiveChanged(), TRecordBrowser::lcFollowed);
    EXPECT_EQ(browser.SelectedPosition(), live.Positions.back());
    // This jump continues the capture begun by 21x14. The number of moves stays at one, yet the
    // position and path change, so comparing counts alone would miss it.
    live.Play({"14x7"});
    EXPECT_EQ(browser.LiveChanged(), TRecordBrowser::lcFollowed);
    EXPECT_EQ(browser.MoveCount(), 1);
    EXPECT_EQ(browser.SelectedPosition(), live.Positions.back());
    EXPECT_EQ(browser.SelectedPath().size(), 3u);

    // Viewing a past position: moves after it leave it selected.
    TLiveGame opening(StartPosition(cBlack));
    opening.Play({"11-15", "22-18"});
    browser.ShowLive(opening.Record);
    // Position 1 is after 11-15. The capture played next is the third move and leaves that
    // position as it was.
    EXPECT_TRUE(browser.Select(1));
    opening.Play({"15x22"});
    EXPECT_EQ(browser.LiveChanged(), TRecordBrowser::lcKept);
    EXPECT_EQ(browser.SelectedIndex(), 1);
    EXPECT_EQ(browser.SelectedPosition(), opening.Positions[1]);
    EXPECT_EQ(AllPositions(browser), opening.Positions);

    // A new game takes the viewed position away: the live game is selected again.
    opening.Restart(StartPosition(cBlack));
    // The restarted record has no moves, so position 1 no longer exists and the browser falls back
    // to the live end, which is now the start.
    EXPECT_EQ(browser.LiveChanged(), TRecordBrowser::lcLost);
    EXPECT_TRUE(browser.IsLive());
    EXPECT_EQ(browser.MoveCount(), 0);

    // A read record shown: the live record's changes are not its business.
    browser.ShowRead(ReadPdnGame("1. 9-13 *"));
    opening.Play({"9-13"});
    EXPECT_EQ(browser.LiveChanged(), TRecordBrowser::lcNone);
    // Both records hold one move at this point, so the count alone cannot tell them apart; IsLive
    // shows that the read one is still displayed.
    EXPECT_EQ(browser.MoveCount(), 1);
    EXPECT_FALSE(browser.IsLive());
}

TEST(RecordBrowser, PdnOfAReadRecordKeepsItsTagsAndReadsBackToTheSameGame) {
    struct TCase {
        const char* Name;
        std::string Text;
    };
    // In the first case the Result tag says * while the moves end in a draw. In the second, 22x8
    // names only the ends of a double jump over 18 and 11. In the third, the man from 1 stops on
    // 10 although it could still take 15.
    const std::vector<TCase> cases{
        {"tags in their order, a short capture, a draw",
         "[Event \"Club \\\"night\\\"\"]\n[Round \"3\"]\n[Result \"*\"]\n\n"
         "1. 11-15 {book} 22-18 2. 15x22 25x18 1/2-1/2\n"},
        {"a set-up with White to move and a won game",
         "[SetUp \"1\"]\n[FEN \"W:W22:B18,11\"]\n\n1... 22x8 0-1"},
        {"no tags, ending inside a capture sequence", "[FEN \"B:W6,15:B1\"]\n1. 1x10 *"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPdnRecord read = ReadPdnGame(c.Text);
        TRecordBrowser browser;
        browser.ShowRead(read);
        // Reading, writing and reading again must lose nothing, so the moves, positions and result
        // are compared between the two readings and not as text.
        const TPdnRecord again = ReadPdnGame(browser.Pdn());
        EXPECT_EQ(again.Moves, read.Moves);
        EXPECT_EQ(again.Positions, read.Positions);
        EXPECT_EQ(again.Result, read.Result);
        // The seven of the roster first, as strict readers want them, then the others.
        std::vector<std::string> names;
        for (const auto& tag : again.Tags)
            names.push_back(tag.first);
        // Cuts off the tags after the roster. With fewer than seven tags it pads with empty names,
        // so the comparison fails instead of reading past the end.
        names.resize(7);
        EXPECT_EQ(names, (std::vector<std::string>{"Event", "Site", "Date", "Round", "White",
                                                   "Black", "Result"}));
        // Tags keep their values, escaped quotes included. Result is the exception: it has to
        // follow the browser's result, even where the tag read said something else.
        for (const auto& [name, value] : read.Tags)
            EXPECT_EQ(again.Tag(name), name == "Result" ? browser.Result() : value) << name;
        EXPECT_EQ(strict_pdn::Read(browser.Pdn()).Fault, "");
    }
    TLiveGame live(StartPosition(cBlack));
    live.Play({"11-15"});
    TRecordBrowser browser;
    browser.ShowLive(live.Record);
    // For a live game the browser gives the same text as the record itself with its own tags.
    EXPECT_EQ(browser.Pdn(), live.Record.Pdn(live.Record.Tags()));
}

} // namespace
