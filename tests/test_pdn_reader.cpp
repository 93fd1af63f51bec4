// The PDN reader: every record the program writes reads back as it was played, hand-written
// texts with short and full capture paths, comments, set-ups and several games, errors that
// name their line, stepping through the positions, and appending a record to a file's text.
#include "game/game_record.h"
#include "game/pdn_reader.h"
#include "game/rules.h"
#include "support/pdn_text.h"
#include "support/position_builder.h"
#include "support/strict_pdn.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

using TJump = std::array<uint8_t, 4>; // fromCol, fromRow, toCol, toRow

// Every single step or jump the rules accept from the position, each tried on a copy.
std::vector<TJump> LegalJumps(const TGame& game) {
    std::vector<TJump> jumps;
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            if (PieceColour(game.Board[SquareIndex(row, col)]) != game.SideToMove) continue;
            for (const TDelta& d : StepDeltas)
                for (int distance : {1, 2}) {
                    const int toRow = row + d.Row * distance, toCol = col + d.Col * distance;
                    // This must come before the casts to uint8_t: from row 1 a delta of -1 over
                    // distance 2 gives row -1, which would turn into 255.
                    if (toRow < 0 || toRow > 7 || toCol < 0 || toCol > 7) continue;
                    const TJump jump{uint8_t(col), uint8_t(row), uint8_t(toCol), uint8_t(toRow)};
                    // TryMove plays the jump it accepts, so a fresh copy for each try keeps the
                    // position the loops are reading unchanged.
                    TGame copy = game;
                    if (TryMove(copy, jump[0], jump[1], jump[2], jump[3])) jumps.push_back(jump);
                }
        }
    return jumps;
}

// A game played by random legal jumps as the station plays one, its record kept jump by jump
// and the position after each record entry.
struct TPlayedGame {
    TGameRecord Record;
    // Positions[0] is the start and Positions[i + 1] the board text after entry i of the record,
    // so there is one more position than moves. A capture sequence is a single entry, however many
    // jumps it took.
    std::vector<std::string> Positions;
};

// Plays up to the given number of single jumps, stopping early when no legal one is left. With a
// null played the game moves on unrecorded, which is how PlayGame reaches a set-up position.
void PlayRandomly(std::mt19937& random, TGame& game, int jumps, TPlayedGame* played) {
    for (int i = 0; i < jumps; ++i) {
        const std::vector<TJump> legal = LegalJumps(game);
        if (legal.empty()) return;
        const TJump jump = legal[random() % legal.size()];
        // Taken before the move, because TryMove may pass the turn; AddMove wants the side that
        // made the jump together with the game after it.
        const uint8_t mover = game.SideToMove;
        ASSERT_TRUE(TryMove(game, jump[0], jump[1], jump[2], jump[3]));
        if (played == nullptr) continue;
        played->Record.AddMove(game, mover);
        // A first jump adds an entry and a further jump of the same capture extends it. From one
        // position and no moves, the first jump makes 1 + 1 > 1 and a position is added; a second
        // jump in the sequence leaves one move, 1 + 1 > 2 is false, and the last position is
        // overwritten.
        if (played->Record.Moves().size() + 1 > played->Positions.size())
            played->Positions.push_back(game.GetBoardText());
        else
            played->Positions.back() = game.GetBoardText();
    }
}

// Seed by seed: the opening, the opening with White first, or a position reached by random
// play (kept as a FEN); then up to 160 jumps, stopping wherever the count ends (in the middle
// of a capture sequence too); then perhaps a draw or a resignation.
void PlayGame(unsigned seed, TPlayedGame& played) {
    std::mt19937 random(seed);
    // The remainder by 3 picks the start and the remainder by 4 the ending, so 12 seeds in a row
    // pair each start with each ending. Seed 5 begins at a position reached by random play (5 % 3
    // == 2) and ends in an agreed draw (5 % 4 == 1), unless the play has decided it.
    TGame game = StartPosition(seed % 3 == 1 ? cWhite : cBlack);
    if (seed % 3 == 2) PlayRandomly(random, game, 10 + int(random() % 60), nullptr);
    played.Record.Today = [] { return std::string("2026.12.24"); };
    played.Record.Start(game);
    played.Record.SetPlayers("N0AAA", "K1XYZ-7");
    played.Record.SetSite("N0AAA", 1);
    played.Positions = {game.GetBoardText()};
    PlayRandomly(random, game, 1 + int(random() % 160), &played);
    // A game the play itself has decided keeps its outcome; only an open one may be drawn, or
    // resigned by the side to move. Remainders 0 and 3 leave it open.
    if (played.Record.Outcome() != grOpen) return;
    if (seed % 4 == 1) played.Record.AgreeDraw();
    if (seed % 4 == 2) played.Record.Resign(game.SideToMove);
}

// The record a reader gets from the text matches the game as played.
void ExpectReadAsPlayed(const TPdnRecord& read, const TPlayedGame& played) {
    const TGameRecord& record = played.Record;
    EXPECT_EQ(read.Moves, record.Moves());
    EXPECT_EQ(read.Result, record.Outcome());
    EXPECT_EQ(read.Tag("FEN"), record.Fen());
    EXPECT_EQ(read.Tag("SetUp"), record.Fen().empty() ? "" : "1");
    EXPECT_EQ(read.Tag("Date"), "2026.12.24");
    EXPECT_EQ(read.Tag("Site"), "N0AAA, port 2");
    EXPECT_EQ(read.Tag("White"), "N0AAA");
    EXPECT_EQ(read.Tag("Black"), "K1XYZ-7");
    // A fatal check, since the lines below index both lists up to this size. It leaves this helper
    // only, and the calling test goes on.
    ASSERT_EQ(read.Positions.size(), played.Positions.size());
    // The set-up carries neither the last move nor the server's colour.
    EXPECT_EQ(read.Positions[0].substr(0, 64), played.Positions[0].substr(0, 64));
    // Of the set-up only the 64 squares and character 68 are compared; from the first move on the
    // whole text must match.
    EXPECT_EQ(read.Positions[0][68], played.Positions[0][68]);
    for (size_t i = 1; i < read.Positions.size(); ++i)
        EXPECT_EQ(read.Positions[i], played.Positions[i]) << "after move " << i;
}

// A strict reader elsewhere takes the record: the whole moves, with a capture sequence still
// open at the end left out of them.
void ExpectStrictReaderTakes(const std::string& pdn, const TGameRecord& record) {
    const strict_pdn::TGame strict = strict_pdn::Read(pdn);
    ASSERT_EQ(strict.Fault, "") << pdn;
    std::vector<std::string> whole;
    for (const TRecordedMove& move : record.Moves())
        if (!move.SequenceOpen) whole.push_back(move.Text());
    EXPECT_EQ(strict.Moves, whole);
    EXPECT_EQ(strict.Result, record.Result());
}

TEST(PdnReader, EveryRecordTheProgramWritesReadsBackAsPlayedAloneAndAppendedToOthers) {
    constexpr unsigned Games = 240;
    std::string file;
    std::vector<TPlayedGame> games(Games);
    int captures = 0, multiJumps = 0, crowned = 0, setUps = 0, unfinished = 0;
    // One count for each value of Outcome(), which serves as the index; a fifth outcome would need
    // a longer array.
    std::array<int, 4> results{};
    for (unsigned seed = 0; seed < Games; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TPlayedGame& played = games[seed];
        PlayGame(seed, played);
        const std::string pdn = played.Record.Pdn(played.Record.Tags());
        ExpectReadAsPlayed(ReadPdnGame(pdn), played);
        ExpectStrictReaderTakes(pdn, played.Record);
        file = AppendedPdn(file, pdn);

        for (const TRecordedMove& move : played.Record.Moves()) {
            captures += move.Capture;
            // A move's squares include the one it starts from, so 1x10x19 has three and counts,
            // while 1x10 has two and does not.
            multiJumps += move.Squares.size() > 2;
            unfinished += move.SequenceOpen;
        }
        crowned += played.Positions.back().substr(0, 64).find_first_of("kK") != std::string::npos;
        setUps += !played.Record.Fen().empty();
        ++results[played.Record.Outcome()];
    }
    // The games cover what a record can hold.
    EXPECT_GT(captures, 0);
    EXPECT_GT(multiJumps, 0);
    EXPECT_GT(crowned, 0);
    EXPECT_GT(setUps, 0);
    EXPECT_GT(unfinished, 0);
    // These counts guard the test itself: if random play stopped producing one of the kinds, the
    // comparisons above would still pass without covering it.
    for (int count : results)
        EXPECT_GT(count, 0);

    const std::vector<TPdnRecord> all = ReadPdnGames(file).Games;
    ASSERT_EQ(all.size(), Games);
    const std::vector<std::string> split = strict_pdn::SplitGames(file);
    ASSERT_EQ(split.size(), Games);
    for (unsigned seed = 0; seed < Games; ++seed)
        EXPECT_EQ(strict_pdn::Read(split[seed]).Fault, "") << "appended game " << seed;
    for (unsigned seed = 0; seed < Games; ++seed) {
        SCOPED_TRACE("appended game " + std::to_string(seed));
        ExpectReadAsPlayed(all[seed], games[seed]);
    }
}

// The strict reader is strict: what it must refuse, each fault found at its place.
TEST(PdnReader, TheTestsStrictReaderRefusesWhatStrictReadersRefuse) {
    const std::string roster = "[Event \"E\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n"
                               "[Round \"-\"]\n[White \"?\"]\n[Black \"?\"]\n";
    const std::string capture = "[FEN \"B:W6,15:B1\"]\n\n";
    const std::vector<std::pair<std::string, std::string>> cases{
        {roster + "[Result \"*\"]\n\n1. 11-15 22-18 *\n", ""},
        {roster + "[Result \"*\"]\n" + capture + "1. 1x10x19 *\n", ""},
        {roster + "[Result \"*\"]\n" + capture + "1. 1x10 *\n",
         "line 10: 1x10 is not a whole legal move (an open capture?)"},
        {roster + "[Result \"*\"]\n\n1. 11-15 22-18 2.\n15x22 *\n",
         "line 9: 2. is apart from its move"},
        {roster + "[Result \"1-0\"]\n\n1. 11-15 *\n", "line 9: the Result tag says otherwise"},
        {"[Event \"E\"]\n[Site \"?\"]\n[Date \"????.??.??\"]\n[White \"?\"]\n"
         "[Black \"?\"]\n[Result \"*\"]\n\n1. 11-15 *\n",
         "line 7: tag 4 is not Round"},
        {roster + "[Result \"*\"]\n\n1. 11-15 2. 22-18 *\n", "line 9: 2. is not move 1"},
    };
    for (const auto& [text, fault] : cases)
        EXPECT_EQ(strict_pdn::Read(text).Fault, fault) << text;
}

// A record that ends inside a capture sequence, however it ended: the strict reader gets the
// whole moves, this program's reader the open sequence too, from its comment.
TEST(PdnReader, ARecordEndingInsideACaptureIsWrittenAtItsLastWholeMove) {
    // Plays 28-24 and then 1x10 from the set-up, which leaves Black's man on 10 with 15 still to
    // jump, and lets end close the record. The turn has not passed, so end gets Black as the side
    // to move and a resignation gives 0-1.
    const auto play = [](const std::function<void(TGameRecord&, uint8_t)>& end) {
        TGame game = StartPosition(cBlack);
        ReadPdnFen("W:W6,15,28:B1", game);
        TGameRecord record;
        record.Today = nullptr;
        record.Start(game);
        for (const char* move : {"28-24", "1x10"})
            ForEachJump({move}, [&](int fromCol, int fromRow, int toCol, int toRow) {
                const uint8_t mover = game.SideToMove;
                // ASSERT_TRUE needs a function that returns void, as this inner lambda does; play
                // itself returns a record and could not hold it.
                ASSERT_TRUE(TryMove(game, fromCol, fromRow, toCol, toRow));
                record.AddMove(game, mover);
            });
        end(record, game.SideToMove);
        return record;
    };
    struct TCase {
        const char* Name;
        std::function<void(TGameRecord&, uint8_t)> End;
        std::string Result;
    };
    const std::vector<TCase> cases{
        {"left open", [](TGameRecord&, uint8_t) {}, "*"},
        {"a draw agreed", [](TGameRecord& r, uint8_t) { r.AgreeDraw(); }, "1/2-1/2"},
        {"the capturing side resigns", [](TGameRecord& r, uint8_t side) { r.Resign(side); }, "0-1"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TGameRecord record = play(c.End);
        ASSERT_TRUE(record.Moves().back().SequenceOpen);
        const std::string pdn = record.Pdn(record.Tags());
        // White moves first here, so the number is written 1... instead of 1. as for a move by
        // Black. The unfinished capture goes into a comment before the result, where a reader that
        // skips comments loses it but still finds the whole move 28-24.
        EXPECT_NE(pdn.find("\n1... 28-24 {open capture: 1x10} " + c.Result + "\n"),
                  std::string::npos)
            << pdn;
        const strict_pdn::TGame strict = strict_pdn::Read(pdn);
        EXPECT_EQ(strict.Fault, "");
        EXPECT_EQ(strict.Moves, std::vector<std::string>{"28-24"});
        EXPECT_EQ(strict.Result, c.Result);
        const TPdnRecord read = ReadPdnGame(pdn);
        EXPECT_EQ(read.Moves, record.Moves());
        EXPECT_EQ(read.Result, record.Outcome());
    }
}

// Text() writes each landing square, so a capture given short as 22x8 comes out as 22x15x8 and
// shows which path the reader settled on.
std::vector<std::string> MoveTexts(const TPdnRecord& read) {
    std::vector<std::string> texts;
    for (const TRecordedMove& move : read.Moves)
        texts.push_back(move.Text());
    return texts;
}

TEST(PdnReader, ReadsHandWrittenTexts) {
    struct TCase {
        const char* Name;
        std::string Text;
        std::vector<std::string> Moves; // with every landing square
        TGameResult Result;
        bool LastOpen = false;
    };
    // The man on 22 jumps 18 to land on 15 and 11 to land on 8, so 22x8 names only the ends of a
    // path the reader has to find. Black has the first move in this game, so 1-0 is a win for
    // Black and 0-1 one for White. Moves inside parentheses are passed over. The two parts 1x10
    // and 10x19 join into one move, whereas 1x10 alone stays open.
    const std::vector<TCase> cases{
        {"a short capture path", "[FEN \"W:W22:B18,11,1\"]\n\n1... 22x8 *", {"22x15x8"}, grOpen},
        {"a full capture path",
         "[FEN \"W:W22:B18,11,1\"]\n\n1... 22x15x8 0-1",
         {"22x15x8"},
         grWhiteWon},
        {"a capture written with dashes",
         "[FEN \"W:W22:B18,11,1\"]\n1... 22-15-8 *",
         {"22x15x8"},
         grOpen},
        {"comments, a variation, a glyph and a line comment",
         "[Event \"Club night\"]\n{before the game} 1. 11-15 {a book move} (1. 9-13 22-18) "
         "22-18 $1 ; the usual reply\n2. 15x22 25x18 *",
         {"11-15", "22-18", "15x22", "25x18"},
         grOpen},
        {"numbers stuck to moves, annotations, a result from Black's side",
         "1.11-15 22-18! 2.15x22?! 25x18 1-0",
         {"11-15", "22-18", "15x22", "25x18"},
         grBlackWon},
        {"a draw given as a score", "1. 11-15 22-18 1-1", {"11-15", "22-18"}, grDrawn},
        {"no result token: the Result tag",
         "[Result \"1/2-1/2\"]\n1. 11-15 22-18",
         {"11-15", "22-18"},
         grDrawn},
        {"a FEN with an empty colour, White to move",
         "[SetUp \"1\"]\n[FEN \"W:W18:B\"]\n1... 18-14 *",
         {"18-14"},
         grOpen},
        {"a FEN with a colour left out, a king and a full stop",
         "[FEN \"B:BK1.\"]\n1. 1-5 *",
         {"1-5"},
         grOpen},
        {"a FEN with ranges: the opening", "[FEN \"B:W21-32:B1-12\"]\n1. 9-13 *", {"9-13"}, grOpen},
        {"the long form of the game type",
         "[GameType \"21,B,8,8,N1,0\"]\n1. 9-13 *",
         {"9-13"},
         grOpen},
        {"a record that ends inside a capture sequence",
         "[FEN \"B:W6,15:B1\"]\n1. 1x10 *",
         {"1x10"},
         grOpen,
         true},
        {"a capture sequence written in two parts",
         "[FEN \"B:W6,15:B1\"]\n1. 1x10 10x19 *",
         {"1x10x19"},
         grOpen},
        {"tags only", "[Event \"Adjourned\"]\n[Result \"*\"]\n", {}, grOpen},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPdnRecord read = ReadPdnGame(c.Text);
        EXPECT_EQ(MoveTexts(read), c.Moves);
        EXPECT_EQ(read.Result, c.Result);
        EXPECT_EQ(read.Positions.size(), c.Moves.size() + 1);
        // The tags-only case has no moves, and back() on an empty vector is undefined.
        if (!read.Moves.empty()) {
            EXPECT_EQ(read.Moves.back().SequenceOpen, c.LastOpen);
        }
    }
}

TEST(PdnReader, StepsThroughTheWholeGameAsTheRulesReplayIt) {
    // The double capture written short, the crowning and the rest as a player would type them.
    std::string text = "[Event \"Packet radio game\"]\n[Result \"1-0\"]\n\n";
    for (size_t i = 0; i < WholeGame.size(); ++i) {
        if (i % 2 == 0) text += std::to_string(i / 2 + 1) + ". ";
        // This capture is written by its ends alone; the reader must put the 15 back for its moves
        // to equal WholeGame.
        text += (WholeGame[i] == "6x15x24" ? "6x24 {double}" : WholeGame[i]) + " ";
        if (i % 10 == 9) text += "\n";
    }
    text += "1-0\n";
    const TPdnRecord read = ReadPdnGame(text);
    EXPECT_EQ(MoveTexts(read), WholeGame);
    EXPECT_EQ(read.Result, grBlackWon);

    TGame game = StartPosition(cBlack);
    ASSERT_EQ(read.Positions.size(), WholeGame.size() + 1);
    EXPECT_EQ(read.Positions[0], game.GetBoardText());
    for (size_t i = 0; i < WholeGame.size(); ++i) {
        // A second game, replayed here by the rules, is the measure. A capture of several jumps is
        // played out before the comparison, as the reader keeps one position for a whole move.
        ForEachJump({WholeGame[i]}, [&](int fromCol, int fromRow, int toCol, int toRow) {
            ASSERT_TRUE(TryMove(game, fromCol, fromRow, toCol, toRow));
        });
        EXPECT_EQ(read.Positions[i + 1], game.GetBoardText()) << WholeGame[i];
    }
}

TEST(PdnReader, ReadsSeveralGamesAndTheFirstAloneWhateverFollowsIt) {
    const std::string text = "[Event \"One\"]\n\n1. 11-15 22-18 *\n\n"
                             "[Event \"Two\"]\n\n1. 9-13\n\n" // no result: the next tags end it
                             "[Event \"Three\"]\n[FEN \"W:W22:B18,11,1\"]\n\n1... 22x8 0-1\n\n";
    const std::vector<TPdnRecord> games = ReadPdnGames(text).Games;
    ASSERT_EQ(games.size(), 3u);
    EXPECT_EQ(games[0].Tag("Event"), "One");
    EXPECT_EQ(MoveTexts(games[1]), std::vector<std::string>{"9-13"});
    EXPECT_EQ(games[1].FirstLine, 5);
    EXPECT_EQ(MoveTexts(games[2]), std::vector<std::string>{"22x15x8"});
    EXPECT_EQ(games[2].Result, grWhiteWon);
    EXPECT_EQ(ReadPdnGame(text).Tag("Event"), "One");

    // 10-19 is illegal, but it stands in the second game: ReadPdnGame must return the first and
    // not throw for what comes after it.
    const std::string broken = "1. 11-15 *\n\n[Event \"Bad\"]\n\n1. 10-19 *\n";
    EXPECT_EQ(MoveTexts(ReadPdnGame(broken)), std::vector<std::string>{"11-15"});
}

// A collection with faulty games among sound ones: each fault stays with its own game.
TEST(PdnReader, ACollectionReadsEveryGameAndNamesTheFaultsOfTheOthers) {
    const std::string text = "[Event \"One\"]\n\n1. 11-15 22-18 *\n\n"               // lines 1-3
                             "[Event \"Bad move\"]\n[Result \"0-1\"]\n\n"            // 5-7
                             "1. 11-15 22-18 2. 15x22 25x18\n3. 10-19 24-20 0-1\n\n" // 8-9
                             "[Event \"Bad tag\n[Site \"?\"]\n\n1. 9-13 *\n\n"       // 11-14
                             "[Event \"Four\"]\n\n1. 9-13 {no end\n\n"               // 16-18
                             "[Event \"Five\"]\n\n1. 9-14 1-0\n\n"                   // 20-22
                             "[Event \"Six\"]\n[FEN \"X:W1\"]\n\n1. 9-14 1-0\n\n"    // 24-27
                             "[Event \"Seven\"]\n\n1. 12-16 *\n";                    // 29-31
    // Faults fall into two kinds. An illegal move leaves a usable game, kept in Games with the
    // moves before it and its Error; a broken tag, an open comment or a bad FEN puts the game in
    // Refused, with no entry in Games.
    const TPdnGames read = ReadPdnGames(text);
    std::vector<std::string> events;
    for (const TPdnRecord& game : read.Games)
        events.push_back(game.Tag("Event"));
    EXPECT_EQ(events, (std::vector<std::string>{"One", "Bad move", "Five", "Seven"}));
    ASSERT_EQ(read.Games.size(), 4u);
    // The bad move's game reads up to the move before it, with its tags and result.
    const TPdnRecord& bad = read.Games[1];
    EXPECT_EQ(MoveTexts(bad), (std::vector<std::string>{"11-15", "22-18", "15x22", "25x18"}));
    EXPECT_EQ(bad.Positions.size(), 5u);
    EXPECT_EQ(bad.Notes.size(), 4u);
    EXPECT_EQ(bad.Result, grWhiteWon);
    EXPECT_EQ(bad.ErrorLine, 9);
    EXPECT_EQ(bad.Error, "10-19 is not a legal move for Black");
    EXPECT_TRUE(read.Games[0].ReadWhole());
    EXPECT_EQ(MoveTexts(read.Games[2]), std::vector<std::string>{"9-14"});
    EXPECT_EQ(MoveTexts(read.Games[3]), std::vector<std::string>{"12-16"});
    // A game refused is left from its fault to the next block of tags: a comment left open
    // costs its own game only.
    std::vector<std::pair<int, std::string>> refused;
    for (const TPdnError& error : read.Refused)
        refused.emplace_back(error.Line, error.Reason());
    EXPECT_EQ(refused, (std::vector<std::pair<int, std::string>>{
                           {11, "a tag is written [Name \"value\"] on one line"},
                           {18, "the comment in braces is not closed"},
                           {25, "the FEN \"X:W1\" is not a position"}}));
    // Three whole games and four with faults, the kept "Bad move" among them, make up the seven in
    // the text.
    EXPECT_EQ(read.WholeCount(), 3u);
    EXPECT_EQ(read.FaultCount(), 4u);
}

TEST(PdnReader, TakesWhatOtherWritersWrite) {
    struct TCase {
        const char* Name;
        std::string Text;
        std::vector<std::string> Moves;
        TGameResult Result;
    };
    // Digits run together are split into two squares, 1115 into 11 and 15, 914 into 9 and 14. When
    // the Result tag and the token after the moves differ because one is a "*", the finished
    // result wins, whichever of the two it is.
    const std::vector<TCase> cases{
        {"moves without a separator",
         "1. 1115 2218 2. 1522 *",
         {"11-15", "22-18", "15x22"},
         grOpen},
        {"a one-digit square without a separator", "1. 914 2218 *", {"9-14", "22-18"}, grOpen},
        {"a finished Result tag over a \"*\" in the moves",
         "[Result \"0-1\"]\n\n1. 11-15 *",
         {"11-15"},
         grWhiteWon},
        {"a \"*\" tag under a finished result in the moves",
         "[Result \"*\"]\n\n1. 11-15 1-0",
         {"11-15"},
         grBlackWon},
        {"a move number at the end of a line, its move on the next",
         "1. 11-15 22-18 2.\n15x22 *",
         {"11-15", "22-18", "15x22"},
         grOpen},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPdnRecord read = ReadPdnGame(c.Text);
        EXPECT_EQ(MoveTexts(read), c.Moves);
        EXPECT_EQ(read.Result, c.Result);
    }
}

TEST(PdnReader, ReadsTheGlyphsAndCommentsOfEachMove) {
    const TPdnRecord read =
        ReadPdnGame("{before any move} 1. 11-15 $2 {-1.20 best 9-13} 22-18 2. 15x22 $4 {first} "
                    "{second} 25x18 *");
    // One note for each of the four moves, an empty one where nothing is attached, so Notes[i]
    // belongs to move i. The comment ahead of the first move goes to none of them, and two
    // comments after one move are joined with a space.
    ASSERT_EQ(read.Notes.size(), 4u);
    EXPECT_EQ(read.Notes[0], (TMoveNote{"$2", "-1.20 best 9-13"}));
    EXPECT_EQ(read.Notes[1], TMoveNote{});
    EXPECT_EQ(read.Notes[2], (TMoveNote{"$4", "first second"}));
    EXPECT_EQ(read.Notes[3], TMoveNote{});
}

TEST(PdnReader, WhatItCannotReadIsNamedWithItsLine) {
    struct TCase {
        const char* Name;
        std::string Text;
        std::string Error;
    };
    const std::vector<TCase> cases{
        {"an illegal move", "[Event \"x\"]\n\n1. 10-19 *",
         "Line 3: 10-19 is not a legal move for Black"},
        {"the other side's move", "1. 22-18 *", "Line 1: 22-18 is not a legal move for Black"},
        {"a capture the rules see two ways", "[FEN \"W:W22:B9,10,17,18\"]\n1... 22x6 *",
         "Line 2: 22x6 can be played more than one way: 22x13x6 or 22x15x6"},
        {"a square off the board", "1. 11-15 22-18\n2. 15x22 33-28 *",
         "Line 2: \"33-28\" is not a move"},
        {"a word that is no move", "1. 11-15 hello *", "Line 1: \"hello\" is not a move"},
        {"a move after an unfinished capture", "[FEN \"B:W6,15,30:B1\"]\n1. 1x10 30-26 *",
         "Line 2: 30-26 is not a legal move for Black, whose capture 1x10 goes on"},
        {"a tag without quotes", "[Event Open]\n1. 11-15 *",
         "Line 1: a tag is written [Name \"value\"] on one line"},
        {"a tag that is not closed", "\n[Event \"Open\"\n1. 11-15 *",
         "Line 2: a tag is written [Name \"value\"] on one line"},
        {"a comment that is not closed", "1. 11-15\n{ a long\nthought\n22-18 *",
         "Line 2: the comment in braces is not closed"},
        {"a variation that is not closed", "1. 11-15 (1. 9-13\n22-18 *",
         "Line 1: the variation in parentheses is not closed"},
        {"a stray brace", "1. 11-15 } *", "Line 1: \"}\" is not closing anything"},
        {"a FEN that is no position", "[Event \"x\"]\n[FEN \"B:X1\"]\n1. 1-5 *",
         "Line 2: the FEN \"B:X1\" is not a position"},
        {"a square given twice in a FEN", "[FEN \"B:W5:B5\"]\n*",
         "Line 1: the FEN \"B:W5:B5\" is not a position"},
        {"another draughts game", "[Event \"x\"]\n[GameType \"20\"]\n1. 32-28 *",
         "Line 2: GameType 20 is not English draughts (21)"},
        {"no game at all", "  ; nothing but a comment\n", "Line 1: there is no game in the text"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        try {
            ReadPdnGame(c.Text);
            ADD_FAILURE() << "read without an error";
        } catch (const TPdnError& error) {
            EXPECT_EQ(error.what(), c.Error);
            EXPECT_EQ("Line " + std::to_string(error.Line) + ":",
                      c.Error.substr(0, c.Error.find(':') + 1));
        }
    }
}

TEST(PdnReader, ReadsFenPositions) {
    struct TCase {
        const char* Fen;
        bool Read;
        TGame Position;
    };
    // Squares run from 1 to 32, so 0 and 33 are refused, as is a range that runs backwards, 5-3.
    // Lower case, surrounding blanks, a trailing comma and a colour left out or without pieces are
    // accepted. WK18 is a white king on D4, BK32 a black one on G1.
    const std::vector<TCase> cases{
        {"B:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12", true,
         StartPosition(cBlack)},
        {" w:b1-12:w21-32 ", true, StartPosition(cWhite)},
        {"W:WK18,:B", true, PositionWith({{"D4", WhiteKing}}, cWhite)},
        {"B:BK32", true, PositionWith({{"G1", BlackKing}}, cBlack)},
        {"", false, {}},
        {"X:W1", false, {}},
        {"B:W33", false, {}},
        {"B:W0", false, {}},
        {"B:W5-3", false, {}},
        {"B:W1x5", false, {}},
        {"B;W1", false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Fen);
        // Reading into a game already under way shows up pieces the reader fails to clear when it
        // accepts a text, and gives a refused text something to spoil.
        TGame game = GameInProgress();
        const TGame before = game;
        EXPECT_EQ(ReadPdnFen(c.Fen, game), c.Read);
        if (c.Read) {
            EXPECT_EQ(game.Board, c.Position.Board);
            EXPECT_EQ(game.SideToMove, c.Position.SideToMove);
            EXPECT_EQ(game.LastMove, c.Position.LastMove);
        } else {
            EXPECT_EQ(game, before);
        }
    }
}

TEST(PdnReader, AppendingKeepsTheEarlierGamesByteForByte) {
    const std::string record = "[Event \"New\"]\n\n1. 11-15 *\n\n";
    // Text that is only white space gives way to the record. Otherwise the text is kept and line
    // ends are added only until a blank line parts the two games: two after a bare "*", one after
    // a single line end, none where the blank line is already there.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", record},
        {" \r\n\n", record},
        {"1. 9-13 *\n\n", "1. 9-13 *\n\n" + record},
        {"1. 9-13 *", "1. 9-13 *\n\n" + record},
        {"1. 9-13 *\n", "1. 9-13 *\n\n" + record},
        {"1. 9-13 *\r\n\r\n", "1. 9-13 *\r\n\r\n" + record},
    };
    for (const auto& [existing, expected] : cases) {
        SCOPED_TRACE(existing);
        const std::string text = AppendedPdn(existing, record);
        EXPECT_EQ(text, expected);
        EXPECT_EQ(ReadPdnGames(text).Games.size(),
                  existing.find('*') == std::string::npos ? 1u : 2u);
    }
}

} // namespace
