// BoardText: the starting position, reading odd and short texts, writing, and resetting.
#include "game/board.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text is taken by value, so the caller's string stays as it was. Position must lie between 1
// and the text's length: 66 changes text[65], while 0 would wrap the unsigned index and write
// outside the string.
std::string WithCharAt(std::string text, size_t position, char c) {
    text[position - 1] = c; // positions count from 1
    return text;
}

int CountPieces(const TBoard& board, uint8_t code) {
    int n = 0;
    for (uint8_t square : board)
        n += square == code;
    return n;
}

} // namespace

TEST(BoardText, DefaultTextIsTheStartingPositionWithWhiteToMove) {
    TGame game;
    game.SetBoardText(DefaultBoardText);
    EXPECT_EQ(game.Board, InitialBoard);
    EXPECT_EQ(CountPieces(game.Board, BlackMan), 12);
    EXPECT_EQ(CountPieces(game.Board, WhiteMan), 12);
    EXPECT_EQ(game.SideToMove, cWhite);
    EXPECT_EQ(game.ServerColour, cWhite);
    EXPECT_EQ(game.LastMove, (TMoveStep{0, 0, 0, 0}));
    EXPECT_EQ(game.GetBoardText(), DefaultBoardText);
}

// Row 0 is rank 8 and column 0 is file A, so a played square has an odd sum of row and column.
// Rows 0 to 2 and 5 to 7 have four such squares each, which gives twelve men a side.
TEST(BoardText, InitialBoardHoldsMenOnlyOnPlayedSquares) {
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            uint8_t code = InitialBoard[SquareIndex(row, col)];
            uint8_t expected = pcEmpty;
            if ((row + col) % 2 == 1 && row <= 2) expected = BlackMan;
            if ((row + col) % 2 == 1 && row >= 5) expected = WhiteMan;
            EXPECT_EQ(code, expected) << "row " << row << " col " << col;
        }
    EXPECT_EQ(InitialBoard[SquareIndex(0, 1)], BlackMan); // B8
    EXPECT_EQ(InitialBoard[SquareIndex(7, 0)], WhiteMan); // A1
}

TEST(BoardText, OddCharactersReadAsEmptyOrZero) {
    struct Case {
        const char* what;
        size_t position;
        char c;
        void (*check)(const TGame&);
    };
    const Case cases[] = {
        {"lower-case x empties A7", 9, 'x', [](const TGame& g) { EXPECT_EQ(g.Board[8], pcEmpty); }},
        {"letters are case-sensitive", 2, 'K',
         [](const TGame& g) { EXPECT_EQ(g.Board[1], WhiteKing); }},
        {"black king letter", 2, 'k', [](const TGame& g) { EXPECT_EQ(g.Board[1], BlackKing); }},
        {"digit 9 as from-column gives 0", 66, '9',
         [](const TGame& g) { EXPECT_EQ(g.LastMove.FromCol, 0); }},
        {"digit 7 as to-row is kept", 67, '7',
         [](const TGame& g) { EXPECT_EQ(g.LastMove.ToRow, 7); }},
        {"digit 8 as to-column gives 0", 68, '8',
         [](const TGame& g) { EXPECT_EQ(g.LastMove.ToCol, 0); }},
        {"digit 2 as side to move gives White", 69, '2',
         [](const TGame& g) { EXPECT_EQ(g.SideToMove, cWhite); }},
        {"1 as side to move gives Black", 69, '1',
         [](const TGame& g) { EXPECT_EQ(g.SideToMove, cBlack); }},
        {"a letter as server colour gives White", 70, 'B',
         [](const TGame& g) { EXPECT_EQ(g.ServerColour, cWhite); }},
        {"a NUL character is just an empty square", 10, '\0',
         [](const TGame& g) { EXPECT_EQ(g.Board[9], pcEmpty); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TGame game;
        game.SetBoardText(WithCharAt(std::string(DefaultBoardText), c.position, c.c));
        c.check(game);
    }
}

TEST(BoardText, CharactersAfterTheSeventiethAreIgnored) {
    TGame game;
    // The extra characters would all mean something at an earlier position, so reading past the
    // end would have a chance to show.
    game.SetBoardText(std::string(DefaultBoardText) + "11kkK");
    EXPECT_EQ(game.GetBoardText(), DefaultBoardText);
}

TEST(BoardText, ShortTextReadsMissingPositionsAsZero) {
    TGame game;
    game.LastMove = {4, 5, 2, 3};
    game.SideToMove = cBlack;
    game.ServerColour = cBlack;
    game.SetBoardText("0p0p0p0p"); // row 0 only
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(game.Board[i], i % 2 ? BlackMan : pcEmpty);
    for (size_t i = 8; i < 64; ++i)
        EXPECT_EQ(game.Board[i], pcEmpty) << i;
    EXPECT_EQ(game.LastMove, (TMoveStep{0, 0, 0, 0}));
    EXPECT_EQ(game.SideToMove, cWhite);
    EXPECT_EQ(game.ServerColour, cWhite);
}

TEST(BoardText, EmptyTextGivesAnEmptyBoard) {
    TGame game;
    game.SetBoardText("");
    // White is written as '0' just like an empty square, so a blank position with White to move is
    // seventy zeros.
    EXPECT_EQ(game.GetBoardText(), std::string(70, '0'));
}

TEST(BoardText, AnyPositionSurvivesARoundTrip) {
    TGame game;
    game.Board.fill(pcEmpty);
    game.Board[SquareIndex(0, 1)] = WhiteKing;
    game.Board[SquareIndex(3, 4)] = BlackKing;
    game.Board[SquareIndex(6, 1)] = BlackMan;
    game.Board[SquareIndex(7, 6)] = WhiteMan;
    game.LastMove = {5, 4, 4, 3};
    game.SideToMove = cBlack;
    game.ServerColour = cBlack;
    const std::string text = game.GetBoardText();
    ASSERT_EQ(text.size(), 70u);
    EXPECT_EQ(text.substr(64), "453411");

    TGame copy;
    copy.SetBoardText(text);
    EXPECT_EQ(copy.Board, game.Board);
    EXPECT_EQ(copy.LastMove, game.LastMove);
    EXPECT_EQ(copy.SideToMove, game.SideToMove);
    EXPECT_EQ(copy.ServerColour, game.ServerColour);
    EXPECT_EQ(copy.GetBoardText(), text);
}

TEST(BoardText, UnknownPieceCodeIsWrittenAsEmpty) {
    TGame game;
    // The code is put straight into the board, because reading a text could not produce it.
    game.Board[0] = 9;
    EXPECT_EQ(game.GetBoardText()[0], '0');
}

TEST(BoardText, LocalColourFollowsServerColourAndSide) {
    struct Case {
        uint8_t isServer;
        char serverColour;
        uint8_t localColour;
    };
    // The server's station plays ServerColour and the other station the opposite, so '0' gives
    // White with IsServer 1 and Black with IsServer 0.
    const Case cases[] = {{1, '0', cWhite}, {1, '1', cBlack}, {0, '0', cBlack}, {0, '1', cWhite}};
    for (const auto& c : cases) {
        // The cast prints the flag as a number; a uint8_t would be streamed as a raw character.
        SCOPED_TRACE(testing::Message()
                     << "IsServer " << int(c.isServer) << " ServerColour " << c.serverColour);
        TGame game;
        // IsServer has to be set before the text is read, since LocalColour is worked out from
        // both during the read.
        game.IsServer = c.isServer;
        game.SetBoardText(WithCharAt(std::string(DefaultBoardText), 70, c.serverColour));
        EXPECT_EQ(game.LocalColour, c.localColour);
    }
}

TEST(BoardText, ReadingLeavesGameStartedAlone) {
    TGame game;
    game.GameStarted = 1;
    game.SetBoardText(DefaultBoardText);
    EXPECT_EQ(game.GameStarted, 1);
}

TEST(BoardReset, ResetGivesTheStartingPositionWithBlackToMove) {
    TGame game;
    game.SetBoardText(std::string(64, '0') + "524311");
    game.IsServer = 0;
    game.GameStarted = 1;
    game.ResetPosition();
    EXPECT_EQ(game.Board, InitialBoard);
    EXPECT_EQ(game.SideToMove, cBlack);
    EXPECT_EQ(game.LastMove, (TMoveStep{2, 5, 3, 4}));
    EXPECT_EQ(game.ServerColour, cBlack);
    EXPECT_EQ(game.LocalColour, cWhite); // the client plays the other colour
    EXPECT_EQ(game.GameStarted, 1);
}
