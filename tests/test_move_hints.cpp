// Move hints and refusal reasons, from a table of positions.
#include "game/move_hints.h"
#include "support/position_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks what a player is shown when a piece is picked up and why a drop is refused, using two
// tables of positions. Sq turns each square name into a column and row for the calls, and the
// answers come back as board indexes or as a refusal with its text. Names turns indexes back into
// names, so 19 is row 2, column 3, and sorts them so that the order in which squares are found
// does not matter.
std::vector<std::string> Names(const TSquareList& squares) {
    std::vector<std::string> names;
    for (int index : squares)
        names.push_back(SquareNameOf(index / 8, index % 8));
    std::sort(names.begin(), names.end());
    return names;
}

// White's man has just jumped from A3 to C5 and can jump D6 next; F4 could take G5 but must
// wait for the sequence to end.
TGame InSequence() {
    TGame game = PositionWith(
        {{"C5", WhiteMan}, {"D6", BlackMan}, {"G3", WhiteMan}, {"G5", BlackMan}, {"F4", WhiteMan}},
        cWhite);
    // The last move is what marks the sequence: A3 to C5 spans two squares, so it was a capture
    // and only C5 may go on, to E7. Without it F4, which can jump G5 to H6, would be a capturer as
    // well.
    game.LastMove = MoveBetween("A3", "C5");
    return game;
}

// In this table at most one of the two lists is filled: targets when the piece can move, capturers
// when a capture elsewhere holds it back. Both are empty for B2, which is boxed in with no capture
// on the board. Expected names must be in alphabetical order.
struct THintCase {
    const char* What;
    TGame Game;
    const char* PickedUp;
    std::vector<std::string> Targets;
    std::vector<std::string> Capturers;
};

TEST(MoveHints, APickedUpPieceShowsWhereItMayGoOrWhoMustCapture) {
    const TGame sequence = InSequence();
    // In the black king row E5 stands above both black pieces: D4 may jump it to F6, while F4's
    // jump to D6 would take a man backwards, so D4 is the only capturer. In the A1 row the step to
    // B2 is free but not offered, because C3 and E3 can both capture.
    const std::vector<THintCase> cases{
        {"a man in the opening", StartPosition(cWhite), "C3", {"B4", "D4"}, {}},
        {"a man at the edge", StartPosition(cWhite), "A3", {"B4"}, {}},
        {"a man boxed in behind its own", StartPosition(cWhite), "B2", {}, {}},
        {"a king steps all ways",
         PositionWith({{"D4", WhiteKing}, {"A1", BlackMan}}, cWhite),
         "D4",
         {"C3", "C5", "E3", "E5"},
         {}},
        {"the capture is the only move",
         PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}}, cWhite),
         "C3",
         {"E5"},
         {}},
        {"another piece must capture",
         PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}}, cWhite),
         "G3",
         {},
         {"C3"}},
        {"two pieces may capture",
         PositionWith({{"C3", WhiteMan}, {"E3", WhiteMan}, {"D4", BlackMan}, {"A1", WhiteMan}},
                      cWhite),
         "A1",
         {},
         {"C3", "E3"}},
        {"a king captures backwards, a man cannot",
         PositionWith({{"D4", BlackKing}, {"E5", WhiteMan}, {"F4", BlackMan}}, cBlack),
         "F4",
         {},
         {"D4"}},
        {"the sequence goes on with the same piece", sequence, "C5", {"E7"}, {}},
        {"in a sequence another piece must wait", sequence, "F4", {}, {"C5"}},
        {"a black man goes down the board", StartPosition(cBlack), "B6", {"A5", "C5"}, {}},
    };
    for (const THintCase& c : cases) {
        SCOPED_TRACE(c.What);
        TMoveHints hints;
        hints.PickUp(c.Game, Sq(c.PickedUp).Col, Sq(c.PickedUp).Row);
        EXPECT_EQ(Names(hints.Targets), c.Targets);
        EXPECT_EQ(Names(hints.Capturers), c.Capturers);
        EXPECT_EQ(Names(TargetSquares(c.Game, Sq(c.PickedUp).Col, Sq(c.PickedUp).Row)), c.Targets);
    }
}

struct TRefusalCase {
    const char* What;
    TGame Game;
    const char* From;
    const char* To;
    // Compared apart from the text because rfNone and rfSilent both give an empty string: by text
    // alone a legal move and an unexplained refusal look the same.
    TRefusal Refusal;
    std::string Text;
};

TEST(MoveHints, ARefusedDropSaysWhy) {
    const TGame capture =
        PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}}, cWhite);
    // C3 has a black man beside it on B4, but A5 behind it is taken, so no capture is compulsory
    // and the drops are refused for the taken square itself.
    const TGame crowded = PositionWith(
        {{"C3", WhiteMan}, {"D4", WhiteMan}, {"B4", BlackMan}, {"A5", BlackMan}}, cWhite);
    const TGame king =
        PositionWith({{"D4", WhiteKing}, {"C3", WhiteMan}, {"H8", BlackMan}}, cWhite);
    // F6 lies on C3's diagonal but three squares off, so that drop is refused in silence; E7 is
    // one column and three rows from D4 and gets the diagonal reason.
    const std::vector<TRefusalCase> cases{
        {"a legal step", StartPosition(cWhite), "C3", "D4", TRefusal::rfNone, ""},
        {"a legal capture", capture, "C3", "E5", TRefusal::rfNone, ""},
        {"a step beside a capture", capture, "G3", "H4", TRefusal::rfCaptureCompulsory,
         "A capture is compulsory"},
        {"a step of the capturing piece", capture, "C3", "B4", TRefusal::rfCaptureCompulsory,
         "A capture is compulsory"},
        {"a white man backwards", PositionWith({{"C3", WhiteMan}}, cWhite), "C3", "B2",
         TRefusal::rfMenForwardOnly, "Men move forward only"},
        {"a black man backwards", PositionWith({{"D6", BlackMan}}, cBlack), "D6", "C7",
         TRefusal::rfMenForwardOnly, "Men move forward only"},
        {"a man jumping backwards", PositionWith({{"E5", WhiteMan}, {"D4", BlackMan}}, cWhite),
         "E5", "C3", TRefusal::rfMenForwardOnly, "Men move forward only"},
        {"onto an own piece", crowded, "C3", "D4", TRefusal::rfSquareTaken, "That square is taken"},
        {"onto a piece two squares on", crowded, "C3", "A5", TRefusal::rfSquareTaken,
         "That square is taken"},
        {"onto an opposing piece", crowded, "C3", "B4", TRefusal::rfSquareTaken,
         "That square is taken"},
        {"a step while the sequence goes on", InSequence(), "F4", "E5",
         TRefusal::rfCaptureCompulsory, "A capture is compulsory"},
        {"a jump while another piece is in a sequence", InSequence(), "F4", "H6",
         TRefusal::rfSilent, ""},
        {"a king steps back freely", king, "D4", "E3", TRefusal::rfNone, ""},
        {"a king onto its own man", king, "D4", "C3", TRefusal::rfSquareTaken,
         "That square is taken"},
        {"back onto its own square", StartPosition(cWhite), "C3", "C3", TRefusal::rfSilent, ""},
        {"a jump over nothing", PositionWith({{"C3", WhiteMan}}, cWhite), "C3", "E5",
         TRefusal::rfSilent, ""},
        {"onto a light square", PositionWith({{"C3", WhiteMan}}, cWhite), "C3", "C4",
         TRefusal::rfNotDiagonal, "Pieces move diagonally"},
        {"along a row", PositionWith({{"C3", WhiteMan}}, cWhite), "C3", "E3",
         TRefusal::rfNotDiagonal, "Pieces move diagonally"},
        {"a king off its diagonals", king, "D4", "E7", TRefusal::rfNotDiagonal,
         "Pieces move diagonally"},
        {"three squares on", PositionWith({{"C3", WhiteMan}}, cWhite), "C3", "F6",
         TRefusal::rfSilent, ""},
        {"from an empty square", PositionWith({{"C3", WhiteMan}}, cWhite), "E3", "F4",
         TRefusal::rfSilent, ""},
    };
    for (const TRefusalCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TRefusal refusal =
            RefusalOf(c.Game, Sq(c.From).Col, Sq(c.From).Row, Sq(c.To).Col, Sq(c.To).Row);
        EXPECT_EQ(refusal, c.Refusal);
        EXPECT_EQ(RefusalText(refusal), c.Text);
    }
}

} // namespace
