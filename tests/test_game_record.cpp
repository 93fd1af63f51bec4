// The game record: square numbers, entries joined over a capture sequence, numbering per full
// move, the FEN of a position that is not the opening, the result, and the PDN text read back.
#include "game/game_record.h"
#include "game/kept_record.h"
#include "game/rules.h"
#include "support/pdn_text.h"
#include "support/position_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Plays moves written as in the record, one rules call per jump, recording each applied jump
// as the station does.
void Play(TGame& game, TGameRecord& record, const std::vector<std::string>& moves) {
    // A written move is split into its single jumps, so 6x15x24 makes two rules calls and two
    // AddMove calls, and the record has to join them into one entry again.
    ForEachJump(moves, [&](int fromCol, int fromRow, int toCol, int toRow) {
        // Read before TryMove, because an applied jump can pass the turn to the other colour,
        // while AddMove needs the side that made the jump.
        const uint8_t side = game.SideToMove;
        // A refused jump fails the test, but the return leaves only this callback: the jump is not
        // recorded and the calling test runs on.
        ASSERT_TRUE(TryMove(game, fromCol, fromRow, toCol, toRow));
        record.AddMove(game, side);
    });
}

TEST(GameRecord, SquaresAreNumberedRowByRowFromBlacksSide) {
    // Rows count from 0 at rank 8 and columns from 0 at A, so a dark square has the number row * 4
    // + col / 2 + 1. D4 is row 4, column 3, which gives 16 + 1 + 1 = 18. A8 and H1 are light
    // squares, and those get 0.
    const std::vector<std::pair<const char*, int>> cases{
        {"B8", 1},  {"H8", 4},  {"A7", 5},  {"B6", 9}, {"A5", 13}, {"D4", 18},
        {"C3", 22}, {"A1", 29}, {"G1", 32}, {"A8", 0}, {"H1", 0},
    };
    for (const auto& [name, number] : cases)
        EXPECT_EQ(SquareNumber(Sq(name).Row, Sq(name).Col), number) << name;
    // SquareAt is its inverse over the dark squares.
    for (int number = 1; number <= 32; ++number) {
        // Going from number to square and back for all 32 also shows that no two numbers share a
        // square.
        const TSquareAt square = SquareAt(number);
        EXPECT_EQ(SquareNumber(square.Row, square.Col), number);
    }
}

TEST(GameRecord, AWholeGameReadsBackFromItsPdn) {
    TGame game = StartPosition(cBlack);
    TGameRecord record;
    int changes = 0;
    // Set before Start, so that the start itself is counted as a change.
    record.Changed = [&] { ++changes; };
    record.Start(game);
    // The 23rd move is Black's twelfth, 24x31, which crowns the man. The king leaves the square
    // with 31x24 at move 13, so the game has to pause here for the crowning to be seen.
    Play(game, record, {WholeGame.begin(), WholeGame.begin() + 23});
    EXPECT_EQ(PieceOn(game, "E1"), BlackKing); // square 31
    Play(game, record, {WholeGame.begin() + 23, WholeGame.end()});
    // There are 51 written moves: 25 full ones and Black's 26th. One of them, 6x15x24, takes two
    // jumps, which makes 52 recorded steps.
    EXPECT_EQ(changes, 1 + 52); // the start and every jump or step
    EXPECT_EQ(record.Moves().size(), WholeGame.size());
    EXPECT_EQ(record.Fen(), "");
    EXPECT_EQ(record.Result(), "1-0"); // Black, the first to move, has won
    const std::vector<std::string> lines = record.MoveLines();
    ASSERT_EQ(lines.size(), 26u);
    EXPECT_EQ(lines[0], "1. 9-13 23-18");
    EXPECT_EQ(lines[8], "9. 6x15x24 23-19");
    EXPECT_EQ(lines[25], "26. 10x17");

    // Only the date and the players are filled in. The event, the "?" for the site, the "-" for
    // the round and the game type in the expected text have to come without the caller's help.
    TPdnTags tags;
    tags.Date = "2026.12.22";
    tags.White = "N0ABC";
    tags.Black = "K1XYZ-7";
    const std::string pdn = record.Pdn(tags);
    // Lines of move text break between words and may part a move from its reply. The first line
    // has 77 characters and would have 83 with 22-17 added. The last break falls before the
    // result, which would have made 81.
    EXPECT_EQ(pdn, "[Event \"Packet radio game\"]\n[Site \"?\"]\n[Date \"2026.12.22\"]\n"
                   "[Round \"-\"]\n[White \"N0ABC\"]\n[Black \"K1XYZ-7\"]\n[Result \"1-0\"]\n[GameType \"21\"]\n\n"
                   "1. 9-13 23-18 2. 11-15 18x11 3. 8x15 27-23 4. 4-8 24-19 5. 15x24 28x19 6. 5-9\n"
                   "22-17 7. 13x22 26x17 8. 10-14 17x10 9. 6x15x24 23-19 10. 12-16 19x12 11. 7-10\n"
                   "31-27 12. 24x31 32-27 13. 31x24 25-22 14. 2-6 30-26 15. 9-14 26-23 16. 24-27\n"
                   "23-18 17. 14x23 22-17 18. 8-11 29-25 19. 11-15 12-8 20. 3x12 17-13 21. 27-32\n"
                   "25-22 22. 12-16 22-18 23. 15x22 13-9 24. 6x13 21-17 25. 16-19 17-14 26. 10x17\n"
                   "1-0\n\n");
    const TPdnGame read = ReadPdn(pdn);
    EXPECT_EQ(read.Moves, WholeGame);
    EXPECT_EQ(read.Tags.at("White"), "N0ABC");
    EXPECT_EQ(read.Tags.at("Black"), "K1XYZ-7");
    EXPECT_EQ(read.Tags.at("Result"), "1-0");
    EXPECT_EQ(read.Tags.at("GameType"), "21");
    // The game began from the opening, for which Fen() is empty, so no FEN tag may be written.
    EXPECT_EQ(read.Tags.count("FEN"), 0u);

    // The moves read back replay to the same position and the same record.
    TGame again = StartPosition(cBlack);
    // A second record, fed only with the moves read back, proves that the PDN holds enough to
    // rebuild the game. The boards are compared as well as the entries.
    TGameRecord replayed;
    replayed.Start(again);
    Play(again, replayed, read.Moves);
    EXPECT_EQ(again.Board, game.Board);
    EXPECT_EQ(replayed.Moves(), record.Moves());
}

TEST(GameRecord, AnotherPositionIsKeptAsFenAndWhiteOpensTheNumbering) {
    // In square numbers C3 is 22, D4 is 18, B8 is 1 and H2 is 28.
    TGame game = PositionWith(
        {{"C3", WhiteMan}, {"D4", BlackMan}, {"B8", BlackKing}, {"H2", WhiteKing}}, cWhite);
    TGameRecord record;
    record.Start(game);
    // The side to move comes first, then White's list and Black's, each in rising square order
    // with K before a king.
    EXPECT_EQ(record.Fen(), "W:W22,K28:BK1,18");
    Play(game, record, {"22x15", "1-6"});
    // A move by White fills the second half of a full move. White opening the record therefore
    // gets "1..." with Black's half missing, and Black's reply already begins number 2.
    EXPECT_EQ(record.MoveLines(), (std::vector<std::string>{"1... 22x15", "2. 1-6"}));

    TPdnTags tags;
    // A tag value stands between quotation marks in the PDN, so quotes inside it must be written
    // in a way that lets the reader return them unchanged.
    tags.White = "SAY \"HI\"";
    const TPdnGame read = ReadPdn(record.Pdn(tags));
    EXPECT_EQ(read.Tags.at("SetUp"), "1");
    EXPECT_EQ(read.Tags.at("FEN"), "W:W22,K28:BK1,18");
    EXPECT_EQ(read.Tags.at("White"), "SAY \"HI\"");
    EXPECT_EQ(read.Moves, (std::vector<std::string>{"22x15", "1-6"}));
}

TEST(GameRecord, KeepsItsPlayersAndSiteUntilANewRecordAndWritesUnknownTagsAsQuestionMarks) {
    TGameRecord record;
    // An empty date stands for a clock that gives none, and the PDN then carries question marks in
    // the date's own form. It is set before Start because Start is what asks for the date.
    record.Today = [] { return std::string(); };
    record.Start(StartPosition(cBlack));
    const TPdnGame unknown = ReadPdn(record.Pdn(record.Tags()));
    EXPECT_EQ(unknown.Tags.at("Date"), "????.??.??");
    EXPECT_EQ(unknown.Tags.at("Site"), "?");
    EXPECT_EQ(unknown.Tags.at("White"), "?");
    EXPECT_EQ(unknown.Tags.at("Black"), "?");
    EXPECT_EQ(unknown.Tags.at("Event"), "Packet radio game");
    record.SetPlayers("N0AAA", "N0BBB");
    // The port is passed counting from 0 and written counting from 1, so 0 becomes "port 1".
    record.SetSite("N0AAA-2", 0);
    const TPdnGame known = ReadPdn(record.Pdn(record.Tags()));
    EXPECT_EQ(known.Tags.at("Site"), "N0AAA-2, port 1");
    EXPECT_EQ(known.Tags.at("White"), "N0AAA");
    EXPECT_EQ(known.Tags.at("Black"), "N0BBB");
    // Start drops the players and the site, so these must be set after it. The tags themselves go
    // back to empty, and the question marks appear only when the PDN is written.
    record.Start(StartPosition(cBlack));
    EXPECT_EQ(record.Tags().White, "");
    EXPECT_EQ(record.Tags().Site, "");

    // A practice game against the computer went nowhere on the air.
    record.SetPracticeSite("N0NEW-1");
    const TPdnGame practice = ReadPdn(record.Pdn(record.Tags()));
    EXPECT_EQ(practice.Tags.at("Event"), "Practice game against the computer");
    EXPECT_EQ(practice.Tags.at("Site"), "N0NEW-1, off the air");
    // The practice site also changed the event name. A new record has to put the default event
    // back, or a later game on the air would be saved as practice.
    record.Start(StartPosition(cBlack));
    EXPECT_EQ(record.Tags().Event, "Packet radio game");
    EXPECT_EQ(record.Tags().Site, "");
}

TEST(GameRecord, IsDatedByTheDayItStartedNotTheDayItIsSaved) {
    std::string today = "2026.12.24";
    TGameRecord record;
    // The variable is captured by reference, so changing it later moves the record's clock on
    // without setting Today again.
    record.Today = [&] { return today; };
    TGame game = StartPosition(cBlack);
    record.Start(game);
    today = "2026.12.25"; // the game goes on past midnight UTC
    Play(game, record, {"9-13"});
    EXPECT_EQ(record.StartDate(), "2026.12.24");
    EXPECT_EQ(ReadPdn(record.Pdn(record.Tags())).Tags.at("Date"), "2026.12.24");
    // Starting again on the same record asks the clock anew, so this one is dated the 25th.
    record.Start(game);
    EXPECT_EQ(record.Tags().Date, "2026.12.25");
    // Without a clock of its own the record asks the system for the date in UTC.
    TGameRecord system;
    system.Start(game);
    EXPECT_EQ(system.StartDate().size(), 10u);
    EXPECT_EQ(system.StartDate(), TGameRecord::SystemPdnDate());
}

TEST(GameRecord, APositionOtherThanTheOpeningIsWrittenAsFenWithSetUp) {
    struct TCase {
        const char* Name;
        TGame Position;
        std::string Fen;
    };
    // A FEN is left out only if both the board and the side to move are those of the opening. The
    // second case has the opening's board but White to move, and so needs one.
    const std::vector<TCase> cases{
        {"the opening", StartPosition(cBlack), ""},
        {"the opening with White to move", StartPosition(cWhite),
         "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12"},
        {"kings of both colours", PositionWith({{"B8", WhiteKing}, {"G1", BlackKing}}, cBlack),
         "B:WK1:BK32"},
        // The grammar wants a square in every list it has: an empty colour is left out.
        {"no black pieces", PositionWith({{"D4", WhiteMan}}, cWhite), "W:W18"},
        {"no white pieces", PositionWith({{"D4", BlackMan}}, cBlack), "B:B18"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGameRecord record;
        record.Start(c.Position);
        EXPECT_EQ(record.Fen(), c.Fen);
        const TPdnGame read = ReadPdn(record.Pdn(record.Tags()));
        // FEN and SetUp come as a pair: both tags are there or neither is.
        EXPECT_EQ(read.Tags.count("FEN"), c.Fen.empty() ? 0u : 1u);
        EXPECT_EQ(read.Tags.count("SetUp"), c.Fen.empty() ? 0u : 1u);
        if (!c.Fen.empty()) {
            EXPECT_EQ(read.Tags.at("SetUp"), "1");
        }
    }
}

TEST(GameRecord, APositionAlreadyDecidedStartsWithItsResult) {
    struct TCase {
        const char* Name;
        TGame Position;
        TGameResult Result;
    };
    // In the blocked case the man on A3 has B4 as its only forward square. That is occupied, and
    // the jump over it would land on C5, which is occupied too. The last case is the control,
    // where C3 can still step and the record stays open.
    const std::vector<TCase> cases{
        {"Black to move without pieces", PositionWith({{"D4", WhiteMan}}, cBlack), grWhiteWon},
        {"White to move with its men blocked",
         PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"C5", BlackMan}}, cWhite), grBlackWon},
        {"White to move with a move left",
         PositionWith({{"C3", WhiteMan}, {"A7", BlackMan}}, cWhite), grOpen},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGameRecord record;
        record.Start(c.Position);
        // The result has to be there straight after Start, since no move was added that could have
        // set it.
        EXPECT_EQ(record.Outcome(), c.Result);
        EXPECT_EQ(ReadPdn(record.Pdn(record.Tags())).Tags.at("Result"), PdnResult(c.Result));
    }
}

TEST(GameRecord, ADrawOrAResignationEndsTheRecordAndAFurtherMoveOpensItAgain) {
    struct TCase {
        const char* Name;
        // Ends the game in a way the board does not show. It is called after 11-15 has been
        // recorded.
        std::function<void(TGameRecord&)> End;
        std::string Result;
    };
    // The results count from Black as the first player, so White resigning gives "1-0".
    const std::vector<TCase> cases{
        {"a draw agreed", [](TGameRecord& r) { r.AgreeDraw(); }, "1/2-1/2"},
        {"White resigns", [](TGameRecord& r) { r.Resign(cWhite); }, "1-0"},
        {"Black resigns", [](TGameRecord& r) { r.Resign(cBlack); }, "0-1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGame game = StartPosition(cBlack);
        TGameRecord record;
        int changes = 0;
        record.Changed = [&] { ++changes; };
        record.Start(game);
        Play(game, record, {"11-15"});
        c.End(record);
        // One change each for the start, the move 11-15 and the ending.
        EXPECT_EQ(changes, 3);
        EXPECT_EQ(record.Result(), c.Result);
        const std::string pdn = record.Pdn(record.Tags());
        EXPECT_TRUE(pdn.ends_with("1. 11-15 " + c.Result + "\n\n")) << pdn;
        EXPECT_EQ(ReadPdn(pdn).Tags.at("Result"), c.Result);
        Play(game, record, {"22-18"});
        EXPECT_EQ(record.Result(), "*");
    }
}

TEST(GameRecord, TheLastCaptureWinsTheGameAndANewRecordForgetsIt) {
    // The result counts from Black, who moves first: "0-1" is White's win.
    for (const auto& [white, result] : {std::pair(true, "0-1"), std::pair(false, "1-0")}) {
        // Either way the side to move takes the other's only piece: 22x15 jumps the man on 18, and
        // 10x19 jumps the man on 15.
        TGame game = white ? PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}}, cWhite)
                           : PositionWith({{"E5", WhiteMan}, {"D6", BlackMan}}, cBlack);
        TGameRecord record;
        record.Start(game);
        Play(game, record, {white ? "22x15" : "10x19"});
        EXPECT_EQ(record.Result(), result);
        // The result must close the move text and also stand in the Result tag, which is checked
        // next.
        EXPECT_TRUE(record.Pdn({}).ends_with(std::string("22x15 ") + result + "\n\n") ||
                    record.Pdn({}).ends_with(std::string("10x19 ") + result + "\n\n"));
        EXPECT_NE(record.Pdn({}).find(std::string("[Result \"") + result + "\"]"),
                  std::string::npos);
        record.Start(StartPosition(cBlack));
        EXPECT_EQ(record.Result(), "*");
        EXPECT_TRUE(record.Moves().empty());
    }
}

// A position shared again over a link (after the link dropped and was called back, or a board
// the server sent for a refused move) continues the record where it fits.
struct TContinueCase {
    const char* Name;
    TGame Start;
    // Moves recorded before the position arrives.
    std::vector<std::string> Played;
    // The position that arrives, made from the start position.
    std::function<TGame(const TGame&)> Arrives;
    TGameRecord::TContinued Expected;
    // The record's move lines after Continue, which are empty when it started anew.
    std::vector<std::string> Lines;
};

TGame Opening() {
    TGame game;
    game.ResetPosition();
    // Continue compares this colour as well as the position: a case below changes only it to
    // cBlack and expects a new record.
    game.ServerColour = cWhite;
    return game;
}

// The game is taken by value, so the caller's position stays as it was. The scratch record is
// there only because Play needs one, and it is thrown away.
TGame After(TGame game, const std::vector<std::string>& moves) {
    TGameRecord scratch;
    Play(game, scratch, moves);
    return game;
}

// White's C3 jumps D4 and F6 in one move; a black man stays on A7.
TGame DoubleJump() {
    // The capture runs 22x15x8, over 18 and 11. The man on A7 leaves Black a piece to move
    // afterwards, so the game is not decided by the capture.
    TGame game = PositionWith(
        {{"C3", WhiteMan}, {"D4", BlackMan}, {"F6", BlackMan}, {"A7", BlackMan}}, cWhite);
    game.ServerColour = cWhite;
    return game;
}

// An even trade: 15x22 takes the man on 18, and 25x18 takes back the man that landed on 22.
const std::vector<std::string> Exchange{"11-15", "22-18", "15x22", "25x18"};

TEST(GameRecord, APositionSharedAgainCutsBackToItAddsOneMoveOrStartsAnew) {
    using C = TGameRecord::TContinued;
    const std::vector<TContinueCase> cases{
        {"the end position",
         Opening(),
         Exchange,
         [](const TGame& s) { return After(s, Exchange); },
         C::CutBack,
         {"1. 11-15 22-18", "2. 15x22 25x18"}},
        {"an earlier position",
         Opening(),
         Exchange,
         [](const TGame& s) {
             // Two moves short of the end, so 15x22 and 25x18 must be dropped from the record.
             return After(s, {"11-15", "22-18"});
         },
         C::CutBack,
         {"1. 11-15 22-18"}},
        {"the start position",
         Opening(),
         Exchange,
         [](const TGame& s) { return s; },
         C::CutBack,
         {}},
        {"one move on from the end",
         Opening(),
         Exchange,
         [](const TGame& s) {
             return After(s, {"11-15", "22-18", "15x22", "25x18", "9-14"});
         },
         C::MoveAdded,
         {"1. 11-15 22-18", "2. 15x22 25x18", "3. 9-14"}},
        {"a whole capture sequence on from the end",
         DoubleJump(),
         {},
         [](const TGame& s) { return After(s, {"22x15x8"}); },
         C::MoveAdded,
         {"1... 22x15x8"}},
        {"a position inside a capture sequence",
         DoubleJump(),
         {"22x15x8"},
         [](const TGame& s) { return After(s, {"22x15"}); },
         C::CutBack,
         {"1... 22x15"}},
        {"two moves on from the end",
         Opening(),
         {"11-15"},
         [](const TGame& s) {
             // The record bridges a gap of one whole move, however many jumps that has, but not of
             // two. Here 22-18 and 15x22 are both missing, so it starts anew.
             return After(s, {"11-15", "22-18", "15x22"});
         },
         C::Started,
         {}},
        {"the end position with the colours changed",
         Opening(),
         Exchange,
         [](const TGame& s) {
             // Board and moves match the end of the record exactly, and only the server's colour
             // differs.
             TGame game = After(s, Exchange);
             game.ServerColour = cBlack;
             return game;
         },
         C::Started,
         {}},
        {"a position the record never passed",
         Opening(),
         Exchange,
         [](const TGame& s) { return After(s, {"9-14"}); },
         C::Started,
         {}},
    };
    for (const TContinueCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGameRecord record;
        record.Today = [] { return std::string("2026.12.24"); };
        TGame game = c.Start;
        record.Start(game);
        Play(game, record, c.Played);
        // Set after Start, which would clear it. Whether the site survives then tells a continued
        // record from a new one.
        record.SetSite("N0AAA", 0);
        const TGame arrives = c.Arrives(c.Start);
        EXPECT_EQ(record.Continue(arrives), c.Expected);
        EXPECT_EQ(record.MoveLines(), c.Lines);
        // A record that goes on keeps where it is played; a new one starts from the position.
        EXPECT_EQ(record.Tags().Site, c.Expected == C::Started ? "" : "N0AAA, port 1");
        if (c.Expected == C::Started) {
            // Comparing with PdnFen works because none of the positions that start a new record is
            // the opening, for which Fen() would be empty.
            EXPECT_EQ(record.Fen(), PdnFen(arrives.Board, arrives.SideToMove));
        }
        // The record goes on from the position it has now: the next move extends it.
        TGame next = arrives;
        const TMoveList moves = LegalMoves(next);
        if (moves.empty()) continue;
        // Taken before the move is applied, as in Play. Inside a capture sequence the side may
        // stay the same after the jump.
        const uint8_t side = next.SideToMove;
        ASSERT_TRUE(ApplyMove(next, moves.front()).Applied);
        record.AddMove(next, side);
        // CutBack is also the answer when the position is already the last one and nothing has to
        // be cut.
        EXPECT_EQ(record.Continue(next), C::CutBack) << "the end again";
    }
}

TEST(GameRecord, ARecordCutBackBeforeItsEndOpensItsResultAgain) {
    // White takes Black's last man: the record is won for White, and cut back it is open.
    TGame game = PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}}, cWhite);
    TGameRecord record;
    record.Start(game);
    // A copy taken before Play changes the game, to be shared again as the earlier position.
    const TGame start = game;
    Play(game, record, {"22x15"});
    ASSERT_EQ(record.Outcome(), grWhiteWon);
    EXPECT_EQ(record.Continue(start), TGameRecord::TContinued::CutBack);
    EXPECT_EQ(record.Outcome(), grOpen);
    EXPECT_TRUE(record.Moves().empty());
}

} // namespace

namespace {

// 11-15 22-18 15x22 25x18, then the players agree a draw.
TGameRecord KeptExample(TGame& end) {
    // The final position goes out through the parameter, because restoring a record needs the
    // position it must lead to as well as the record.
    TGameRecord record;
    record.Today = [] { return std::string("2026.12.24"); };
    end = StartPosition(cBlack);
    record.Start(end);
    Play(end, record, {"11-15", "22-18", "15x22", "25x18"});
    record.SetPlayers("N0AAA", "N0BBB");
    record.SetSite("N0AAA", 0);
    record.AgreeDraw();
    return record;
}

} // namespace

TEST(KeptRecord, ARecordKeptOverARestartComesBackWhenItLeadsToThePositionKept) {
    TGame end;
    const TGameRecord record = KeptExample(end);
    const TKeptRecord kept = KeptRecordOf(record);
    EXPECT_EQ(kept.Moves, "11-15 22-18 15x22 25x18");
    // The draw was agreed and cannot be worked out by replaying the moves, so the result has to be
    // kept beside them.
    EXPECT_EQ(kept.Result, "1/2-1/2");
    const std::optional<TGameRecord> back = RestoredRecord(kept, end);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Moves(), record.Moves());
    // Equal PDN texts cover the date, players, site and result, which the comparison of the moves
    // does not.
    EXPECT_EQ(back->Pdn(back->Tags()), record.Pdn(record.Tags()));
    EXPECT_TRUE(back->EndedOffBoard());

    // Copies the good record and changes one field, so each refusal below comes from that one
    // change.
    const auto with = [&](auto change) {
        TKeptRecord changed = kept;
        change(changed);
        return changed;
    };
    const TGame elsewhere = StartPosition(cBlack);
    struct TCase {
        const char* What;
        TKeptRecord Kept;
        const TGame& Position;
    };
    // In the case of the refused step, 11-16 can be played, but it leaves 15 empty, so 15x22 fails
    // later. With one move missing every step is legal, yet the replay stops before 25x18 and does
    // not reach the kept position.
    const std::vector<TCase> refused{
        {"another position kept", kept, elsewhere},
        {"a start that is no board text", with([](TKeptRecord& k) { k.Start = "xyz"; }), end},
        {"a word that is no move", with([](TKeptRecord& k) { k.Moves = "11-15 22/18"; }), end},
        {"a square past 32", with([](TKeptRecord& k) { k.Moves = "11-15 22-33"; }), end},
        {"a step the rules refuse",
         with([](TKeptRecord& k) { k.Moves = "11-16 22-18 15x22 25x18"; }), end},
        {"one move missing", with([](TKeptRecord& k) { k.Moves = "11-15 22-18 15x22"; }), end},
    };
    for (const TCase& c : refused) {
        SCOPED_TRACE(c.What);
        EXPECT_FALSE(RestoredRecord(c.Kept, c.Position).has_value());
    }
}
