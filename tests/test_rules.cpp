// The move rules: steps, jumps, compulsory capture, capture sequences, crowning, and
// whether a side has any move left.
#include "game/rules.h"
#include "support/position_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Sets up small positions by square name, makes moves through TryMove or ApplyMove, and checks the
// board, the side to move and the last move afterwards. Other tests ask LegalMoves, NoMovesLeft
// and Outcome about a position without changing it. The state shared by these calls is the TGame:
// its LastMove together with SideToMove tells whether a capture sequence is under way, so tests
// that begin in the middle of one must set both. Columns count from 0 at A and rows from 0 at the
// eighth rank, so C3 is column 2, row 5, and White moves towards lower rows.
bool Move(TGame& game, const std::string& from, const std::string& to) {
    const TSquareName f = Sq(from), t = Sq(to);
    return TryMove(game, f.Col, f.Row, t.Col, t.Row);
}

struct TRuleCase {
    const char* Name;
    TGame Position;
    const char* From;
    const char* To;
    bool Applied;
    // Refused cases put 0 here and leave After empty, since the test goes on to the next case
    // before reading either.
    uint8_t SideAfter;                                  // when applied
    std::vector<std::pair<const char*, uint8_t>> After; // squares to check when applied
};

// Most refusals differ from an accepted case in one detail, so a failure points at one rule. G3 to
// H4 is a good step by itself and is refused only because C3 can take D4. After A3 takes B4, D6
// can be taken from C5, so White keeps the turn. A man crowned on D8 could take C7 as a king, yet
// the turn passes, because crowning ends it. In the edge case H7 is placed where a jump from A5
// that ran over the board's side would find a piece to take.
const std::vector<TRuleCase> WorkedExamples{
    {"white man steps forward",
     PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite),
     "C3",
     "D4",
     true,
     cBlack,
     {{"C3", pcEmpty}, {"D4", WhiteMan}}},
    {"white man may not step backwards",
     PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite),
     "C3",
     "B2",
     false,
     0,
     {}},
    {"a move must be diagonal",
     PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite),
     "C3",
     "C4",
     false,
     0,
     {}},
    {"a jump needs a piece to jump",
     PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite),
     "C3",
     "E5",
     false,
     0,
     {}},
    {"white man takes the black man",
     PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"H8", BlackMan}}, cWhite),
     "C3",
     "E5",
     true,
     cBlack,
     {{"C3", pcEmpty}, {"D4", pcEmpty}, {"E5", WhiteMan}}},
    {"a white man may not take its own colour",
     PositionWith({{"C3", WhiteMan}, {"D4", WhiteMan}, {"H8", BlackMan}}, cWhite),
     "C3",
     "E5",
     false,
     0,
     {}},
    {"a capture must land on an empty square",
     PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"E5", BlackMan}}, cWhite),
     "C3",
     "E5",
     false,
     0,
     {}},
    {"a simple move is refused while a capture exists",
     PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}}, cWhite),
     "G3",
     "H4",
     false,
     0,
     {}},
    {"the first of two captures may be chosen",
     PositionWith(
         {{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}, {"H4", BlackMan}, {"F4", BlackMan}},
         cWhite),
     "C3",
     "E5",
     true,
     cBlack,
     {{"D4", pcEmpty}, {"E5", WhiteMan}, {"F4", BlackMan}}},
    {"the second of two captures may be chosen",
     PositionWith(
         {{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}, {"H4", BlackMan}, {"F4", BlackMan}},
         cWhite),
     "G3",
     "E5",
     true,
     cBlack,
     {{"F4", pcEmpty}, {"E5", WhiteMan}, {"D4", BlackMan}}},
    {"a capture that can go on keeps the turn",
     PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}}, cWhite),
     "A3",
     "C5",
     true,
     cWhite,
     {{"B4", pcEmpty}, {"C5", WhiteMan}, {"D6", BlackMan}}},
    {"a black man may not take backwards",
     PositionWith({{"D4", BlackMan}, {"E5", WhiteMan}}, cBlack),
     "D4",
     "F6",
     false,
     0,
     {}},
    {"a black king takes backwards",
     PositionWith({{"D4", BlackKing}, {"E5", WhiteMan}}, cBlack),
     "D4",
     "F6",
     true,
     cWhite,
     {{"E5", pcEmpty}, {"F6", BlackKing}}},
    {"a black king steps back to C5",
     PositionWith({{"D4", BlackKing}, {"A1", WhiteMan}}, cBlack),
     "D4",
     "C5",
     true,
     cWhite,
     {{"D4", pcEmpty}, {"C5", BlackKing}}},
    {"a black king steps back to E5",
     PositionWith({{"D4", BlackKing}, {"A1", WhiteMan}}, cBlack),
     "D4",
     "E5",
     true,
     cWhite,
     {{"E5", BlackKing}}},
    {"a black king steps forward",
     PositionWith({{"D4", BlackKing}, {"A1", WhiteMan}}, cBlack),
     "D4",
     "C3",
     true,
     cWhite,
     {{"C3", BlackKing}}},
    {"a king does not jump an empty square",
     PositionWith({{"D4", BlackKing}, {"A1", WhiteMan}}, cBlack),
     "D4",
     "F6",
     false,
     0,
     {}},
    {"a king moves one square at a time",
     PositionWith({{"D4", BlackKing}, {"A1", WhiteMan}}, cBlack),
     "D4",
     "G7",
     false,
     0,
     {}},
    {"a black king may not step while it can take",
     PositionWith({{"D4", BlackKing}, {"E5", WhiteMan}}, cBlack),
     "D4",
     "C5",
     false,
     0,
     {}},
    {"a white man reaching the far row is crowned",
     PositionWith({{"A7", WhiteMan}, {"H2", BlackMan}}, cWhite),
     "A7",
     "B8",
     true,
     cBlack,
     {{"A7", pcEmpty}, {"B8", WhiteKing}}},
    {"a black man reaching the far row is crowned",
     PositionWith({{"B2", BlackMan}, {"H8", WhiteMan}}, cBlack),
     "B2",
     "C1",
     true,
     cWhite,
     {{"C1", BlackKing}}},
    {"crowning by a capture ends the turn",
     PositionWith({{"D6", WhiteMan}, {"C7", BlackMan}, {"H2", BlackMan}}, cWhite),
     "D6",
     "B8",
     true,
     cBlack,
     {{"C7", pcEmpty}, {"B8", WhiteKing}}},
    {"crowning ends the turn even when the new king could jump on",
     PositionWith({{"F6", WhiteMan}, {"E7", BlackMan}, {"C7", BlackMan}}, cWhite),
     "F6",
     "D8",
     true,
     cBlack,
     {{"E7", pcEmpty}, {"D8", WhiteKing}, {"C7", BlackMan}}},
    {"a crowned black man ends the turn too",
     PositionWith({{"E3", BlackMan}, {"D2", WhiteMan}, {"B2", WhiteMan}}, cBlack),
     "E3",
     "C1",
     true,
     cWhite,
     {{"D2", pcEmpty}, {"C1", BlackKing}, {"B2", WhiteMan}}},
    {"a king that lands on the edge does not jump across it",
     // From A5 a jump that wrapped round the edge would look at H7 and G8.
     PositionWith({{"C3", WhiteKing}, {"B4", BlackMan}, {"H7", BlackMan}, {"A1", BlackMan}},
                  cWhite),
     "C3",
     "A5",
     true,
     cBlack,
     {{"B4", pcEmpty}, {"A5", WhiteKing}, {"H7", BlackMan}}},
    {"a king in the corner can only leave inwards",
     PositionWith({{"H8", BlackKing}, {"A1", WhiteMan}}, cBlack),
     "H8",
     "G7",
     true,
     cWhite,
     {{"G7", BlackKing}}},
    {"a move from an empty square is refused",
     PositionWith({{"H8", BlackMan}}, cWhite),
     "C3",
     "D4",
     false,
     0,
     {}},
    {"a move onto an occupied square is refused",
     PositionWith({{"C3", WhiteMan}, {"D4", WhiteMan}}, cWhite),
     "C3",
     "D4",
     false,
     0,
     {}},
};

TEST(Rules, WorkedExamplesAreAcceptedOrRefusedAsTheRulesSay) {
    for (const TRuleCase& c : WorkedExamples) {
        SCOPED_TRACE(c.Name);
        TGame game = c.Position;
        const TGame before = game;
        // An assertion that fails here leaves the whole test, so the later cases in the table are
        // not run.
        ASSERT_EQ(Move(game, c.From, c.To), c.Applied);
        if (!c.Applied) {
            EXPECT_EQ(game, before) << "a refused move changes nothing";
            continue;
        }
        EXPECT_EQ(game.SideToMove, c.SideAfter);
        const TSquareName f = Sq(c.From), t = Sq(c.To);
        EXPECT_EQ(game.LastMove,
                  (TMoveStep{uint8_t(f.Col), uint8_t(f.Row), uint8_t(t.Col), uint8_t(t.Row)}));
        // After names just the squares that matter to a case, so a change on a square it leaves
        // out is not noticed here.
        for (const auto& [square, code] : c.After)
            EXPECT_EQ(PieceOn(game, square), code) << "on " << square;
    }
}

TEST(Rules, AStepRecordsTheMoveAsLastMove) {
    TGame game = PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite);
    ASSERT_TRUE(Move(game, "C3", "D4"));
    // Written as numbers, not through Sq, so this also pins the order of the fields, column before
    // row, and the direction of the rows: C3 is 2, 5 and D4 is 3, 4.
    EXPECT_EQ(game.LastMove, (TMoveStep{2, 5, 3, 4}));
}

TEST(Rules, ACaptureSequenceContinuesOnlyWithTheJumpingPiece) {
    // G3 could take F4 at the start; once A3 has jumped, only A3's man may go on.
    TGame game = PositionWith(
        {{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}, {"G3", WhiteMan}, {"F4", BlackMan}},
        cWhite);
    // The jump takes B4 and lands beside D6, with E7 empty behind it, so the same man can go on
    // and White keeps the turn.
    ASSERT_TRUE(Move(game, "A3", "C5"));
    ASSERT_EQ(game.SideToMove, cWhite);
    const TGame midway = game;
    EXPECT_FALSE(Move(game, "G3", "E5")) << "another piece's capture";
    EXPECT_FALSE(Move(game, "G3", "H4")) << "a simple move";
    EXPECT_FALSE(Move(game, "C5", "B6")) << "a step of the jumping man";
    // Comparing the whole game matters here: had a refused move altered LastMove, the game would
    // no longer know which piece is in its sequence.
    EXPECT_EQ(game, midway);
    ASSERT_TRUE(Move(game, "C5", "E7"));
    // G3 could still take F4, but that is another man's capture. The turn passes once the jumping
    // man itself has no further jump.
    EXPECT_EQ(game.SideToMove, cBlack);
    EXPECT_EQ(PieceOn(game, "D6"), pcEmpty);
    EXPECT_EQ(PieceOn(game, "E7"), WhiteMan);
}

TEST(Rules, AKingMayReturnOverSquaresItPassedInOneSequence) {
    // Round the square C3, E5, G3, E1 and back to C3, taking D4, F4, F2 and D2.
    TGame game = PositionWith({{"C3", WhiteKing},
                               {"D4", BlackMan},
                               {"F4", BlackMan},
                               {"F2", BlackMan},
                               {"D2", BlackMan},
                               {"H8", BlackMan}},
                              cWhite);
    // Each jump removes its piece at once. Back on C3 the king finds D4 already empty, so there is
    // no fifth jump and the turn passes to Black; after the first three jumps it is still White's.
    const std::vector<std::pair<const char*, const char*>> jumps{
        {"C3", "E5"}, {"E5", "G3"}, {"G3", "E1"}, {"E1", "C3"}};
    for (size_t i = 0; i < jumps.size(); ++i) {
        SCOPED_TRACE(jumps[i].first);
        ASSERT_TRUE(Move(game, jumps[i].first, jumps[i].second));
        EXPECT_EQ(game.SideToMove, i + 1 < jumps.size() ? cWhite : cBlack);
    }
    for (const char* taken : {"D4", "F4", "F2", "D2"})
        EXPECT_EQ(PieceOn(game, taken), pcEmpty);
    EXPECT_EQ(PieceOn(game, "C3"), WhiteKing);
}

TEST(Rules, AGameSavedInASequenceLetsOnlyTheLastPieceCapture) {
    // LastMove ended on C5, which holds a white man, and White is to move.
    TGame game = PositionWith(
        {{"C5", WhiteMan}, {"D6", BlackMan}, {"G3", WhiteMan}, {"F4", BlackMan}, {"A3", WhiteMan}},
        cWhite);
    // The rules learn of a running sequence from the saved fields alone: the last move spans two
    // columns, and its end square holds a piece of the side to move. No move has been made on this
    // object, so nothing else could tell them.
    game.LastMove = {0, 5, 2, 3}; // A3 to C5
    const TGame before = game;
    // Without the sequence this would be a proper capture of F4. It is refused because the man on
    // G3 is not the one that jumped last.
    EXPECT_FALSE(Move(game, "G3", "E5"));
    EXPECT_FALSE(Move(game, "A3", "B4"));
    EXPECT_EQ(game, before);
    EXPECT_TRUE(Move(game, "C5", "E7"));
}

TEST(Rules, ARefusedMoveLeavesTheGameEqual) {
    TGame game = PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}}, cWhite);
    // B6 to C5 spans a single column, so it is a step and starts no sequence. With LastMove and
    // ServerColour filled in, the comparison covers them as well as the board.
    game.LastMove = {1, 2, 2, 3};
    game.ServerColour = cBlack;
    const TGame before = game;
    // Each pair breaks a different rule or meets it in a different way: G3-H4 and C3-B4 are steps
    // while C3 can take D4, C3-C3 goes nowhere, D4-C3 ends on an occupied square, A1-B2 starts
    // from an empty one, and C3-A5 jumps over nothing.
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"G3", "H4"}, {"C3", "B4"}, {"C3", "C3"}, {"D4", "C3"}, {"A1", "B2"}, {"C3", "A5"}}) {
        EXPECT_FALSE(Move(game, from, to)) << from << "-" << to;
        EXPECT_EQ(game, before) << from << "-" << to;
    }
}

TEST(Rules, ASquareOffTheBoardIsRefused) {
    TGame game = PositionWith({{"G1", WhiteMan}, {"H2", WhiteMan}, {"A7", BlackMan}}, cWhite);
    const TGame before = game;
    // From G1 this would be a step to row 8, one past the last row, which is 7.
    EXPECT_FALSE(TryMove(game, 6, 7, 7, 8));
    EXPECT_FALSE(TryMove(game, 8, 7, 7, 6));
    // In eight bits 255 is what -1 turns into, and 255 + 1 wraps to 0, so this could pass for a
    // diagonal step of one if the bounds were not checked first.
    EXPECT_FALSE(TryMove(game, 255, 255, 0, 0));
    EXPECT_EQ(game, before);
}

TEST(Rules, TheRulesDoNotAskWhoseTurnItIs) {
    // Callers let only the colour to move pick up a piece; the rules judge the move alone.
    TGame game = PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite);
    ASSERT_TRUE(Move(game, "C3", "D4"));
    ASSERT_EQ(game.SideToMove, cBlack);
    // It is Black's turn, yet White's man moves. Any caller that must keep to the turn has to
    // check it before calling TryMove.
    EXPECT_TRUE(Move(game, "D4", "E5"));
    // The turn went from Black to White although White's man moved, so it changes by whose turn it
    // was and not by the colour of the piece.
    EXPECT_EQ(game.SideToMove, cWhite);
    EXPECT_FALSE(Move(game, "E5", "F4"));
}

struct TNoMovesCase {
    const char* Name;
    TGame Position;
    uint8_t Colour;
    bool NoMoves;
};

// The cases come in near pairs. C3 is shut in by B4 and D4, and with A5 and E5 filled it cannot
// jump them either. Adding D2 gives a backward jump to the empty E1, which a king may use and a
// man may not, so the answer changes with the piece alone. From H2 a jump over G1 would leave the
// board, so that man is stuck. An empty C5 lets A7 take B6; a white man on C5 prevents it.
const std::vector<TNoMovesCase> NoMovesCases{
    {"a colour with no pieces has no move", PositionWith({{"C3", WhiteMan}}, cWhite), cBlack, true},
    {"a man with a free square ahead can move", PositionWith({{"C3", WhiteMan}}, cWhite), cWhite,
     false},
    {"men blocked ahead have no move",
     PositionWith(
         {{"C3", WhiteMan}, {"B4", BlackMan}, {"D4", BlackMan}, {"A5", BlackMan}, {"E5", BlackMan}},
         cWhite),
     cWhite, true},
    {"a backward jump of a man does not count",
     PositionWith({{"C3", WhiteMan},
                   {"B4", BlackMan},
                   {"D4", BlackMan},
                   {"A5", BlackMan},
                   {"E5", BlackMan},
                   {"D2", BlackMan}},
                  cWhite),
     cWhite, true},
    {"a king may use the same backward jump",
     PositionWith({{"C3", WhiteKing},
                   {"B4", BlackMan},
                   {"D4", BlackMan},
                   {"A5", BlackMan},
                   {"E5", BlackMan},
                   {"D2", BlackMan},
                   {"B2", BlackMan}},
                  cWhite),
     cWhite, false},
    {"a king may step backwards",
     PositionWith({{"C3", WhiteKing},
                   {"B4", BlackMan},
                   {"D4", BlackMan},
                   {"A5", BlackMan},
                   {"E5", BlackMan}},
                  cWhite),
     cWhite, false},
    {"a forward jump counts",
     PositionWith({{"A7", BlackMan}, {"B6", WhiteMan}, {"C5", pcEmpty}}, cBlack), cBlack, false},
    {"a man on the edge blocked ahead has no move",
     PositionWith({{"H2", BlackMan}, {"G1", WhiteMan}}, cBlack), cBlack, true},
    {"a white man on the far row cannot move on",
     // Only reachable by a hand-made position; a man there is normally crowned.
     PositionWith({{"B8", WhiteMan}}, cWhite), cWhite, true},
    {"a black man blocked by a protected white man",
     PositionWith({{"A7", BlackMan}, {"B6", WhiteMan}, {"C5", WhiteMan}}, cBlack), cBlack, true},
};

TEST(Rules, NoMovesLeftLooksAtEveryStepAndForwardJump) {
    for (const TNoMovesCase& c : NoMovesCases) {
        SCOPED_TRACE(c.Name);
        // Only the board and a colour go in, so neither the side to move nor a running sequence
        // can affect the answer.
        EXPECT_EQ(NoMovesLeft(c.Position.Board, c.Colour), c.NoMoves);
    }
}

TEST(Rules, NoMovesLeftIsFalseForBothSidesAtTheStart) {
    const TGame start = StartPosition(cBlack);
    EXPECT_FALSE(NoMovesLeft(start.Board, cWhite));
    EXPECT_FALSE(NoMovesLeft(start.Board, cBlack));
}

TEST(Rules, ACaptureAnywhereForTheColourLeavesOnlyJumps) {
    // H2 and B2 could step, but C3 can take D4: the list holds that jump alone.
    const TGame game = PositionWith(
        {{"H2", WhiteMan}, {"C3", WhiteMan}, {"D4", BlackMan}, {"B2", WhiteMan}}, cWhite);
    // The numbers are C3 to E5. The colour is an argument of its own, so the same position can be
    // asked about Black below while White is to move.
    EXPECT_EQ(LegalMovesOf(game, cWhite), (TMoveList{{2, 5, 4, 3}}));
    // D4 cannot land on B2 and cannot take backwards: Black only steps, to E3 (C3 is taken).
    EXPECT_EQ(LegalMovesOf(game, cBlack), (TMoveList{{3, 4, 4, 5}}));
}

// Moves written as "C3-D4" or "A3xC5", in the list's order.
std::vector<std::string> Written(const TMoveList& moves) {
    std::vector<std::string> texts;
    // TMoveStep is filled with the column first, but SquareNameOf takes the row first, so the
    // arguments stand the other way round here.
    for (const TMoveStep& m : moves)
        texts.push_back(SquareNameOf(m.FromRow, m.FromCol) + (m.IsJump() ? "x" : "-") +
                        SquareNameOf(m.ToRow, m.ToCol));
    return texts;
}

struct TListCase {
    const char* Name;
    TGame Position;
    std::vector<std::string> Moves;
};

TEST(Rules, LegalMovesListsEveryStepOrJumpTheRulesAcceptNow) {
    TGame midCapture = PositionWith(
        {{"C5", WhiteMan}, {"D6", BlackMan}, {"G3", WhiteMan}, {"F4", BlackMan}, {"A3", WhiteMan}},
        cWhite);
    midCapture.LastMove = MoveBetween("A3", "C5"); // C5 has just jumped and holds White's man
    // The copy keeps the same LastMove, so the side to move is the single difference between the
    // two positions.
    TGame otherSequence = midCapture;
    otherSequence.SideToMove = cBlack; // Black's move: White's sequence binds Black to nothing
    // The lists are compared in order, so they also fix the order in which moves are found: the
    // pieces here go from column A towards H, and a king's steps from D4 go to E3, C5, E5 and C3.
    // Mid-capture, White has just C5xE7 although G3 could take F4. With Black to move on the same
    // board, D6 takes C5 and F4 takes G3. The king on A1 has a free step to B2, but D4xF6 shuts it
    // out.
    const std::vector<TListCase> cases{
        {"Black opens",
         StartPosition(cBlack),
         {"B6-A5", "B6-C5", "D6-C5", "D6-E5", "F6-E5", "F6-G5", "H6-G5"}},
        {"White opens",
         StartPosition(cWhite),
         {"A3-B4", "C3-B4", "C3-D4", "E3-D4", "E3-F4", "G3-F4", "G3-H4"}},
        {"a capture anywhere leaves only the captures",
         PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"G3", WhiteMan}, {"F4", BlackMan}},
                      cWhite),
         {"C3xE5", "G3xE5"}},
        {"in a sequence only the piece that jumped may go on", midCapture, {"C5xE7"}},
        {"the other colour is not bound by the sequence", otherSequence, {"D6xB4", "F4xH2"}},
        {"a king steps and jumps in all four directions, never off the board",
         PositionWith({{"A1", WhiteKing}, {"D4", WhiteKing}, {"E5", BlackMan}, {"H8", BlackMan}},
                      cWhite),
         {"D4xF6"}},
        {"a king without captures steps in the order of the deltas",
         PositionWith({{"D4", BlackKing}, {"H2", WhiteMan}}, cBlack),
         {"D4-E3", "D4-C5", "D4-E5", "D4-C3"}},
        {"a man on the far row has nowhere to go", PositionWith({{"B8", WhiteMan}}, cWhite), {}},
        {"no pieces, no moves", PositionWith({{"B8", BlackMan}}, cWhite), {}},
    };
    for (const TListCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Written(LegalMoves(c.Position)), c.Moves);
        // TryMove accepts exactly the listed moves of the side to move.
        for (const TMoveStep& m : LegalMoves(c.Position)) {
            // Each move gets a fresh copy, because TryMove changes the game and the next listed
            // move belongs to the position before it.
            TGame trial = c.Position;
            EXPECT_TRUE(TryMove(trial, m.FromCol, m.FromRow, m.ToCol, m.ToRow));
        }
    }
}

struct TApplyCase {
    const char* Name;
    TGame Position;
    const char* From;
    const char* To;
    TMoveResult Result;
};

TEST(Rules, ApplyMoveSaysWhatTheMoveDid) {
    // The four flags stand for applied, captured, crowned and turn passed. A plain step gives
    // true, false, false, true; a jump with D6 still to take gives true, true, false, false, since
    // the turn stays. The jump to D8 sets all four, as crowning passes the turn even with C7 open
    // to the new king. Empty braces are the result of a refused move.
    const std::vector<TApplyCase> cases{
        {"a step passes the turn",
         PositionWith({{"C3", WhiteMan}, {"H8", BlackMan}}, cWhite),
         "C3",
         "D4",
         {true, false, false, true}},
        {"a jump with another to follow keeps the turn",
         PositionWith({{"A3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}}, cWhite),
         "A3",
         "C5",
         {true, true, false, false}},
        {"the last jump of a sequence passes the turn",
         PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"H8", BlackMan}}, cWhite),
         "C3",
         "E5",
         {true, true, false, true}},
        {"a step onto the far row crowns",
         PositionWith({{"A7", WhiteMan}, {"H2", BlackMan}}, cWhite),
         "A7",
         "B8",
         {true, false, true, true}},
        {"a crowning jump ends the turn though the king could jump on",
         PositionWith({{"F6", WhiteMan}, {"E7", BlackMan}, {"C7", BlackMan}}, cWhite),
         "F6",
         "D8",
         {true, true, true, true}},
        {"a refused move did nothing", PositionWith({{"C3", WhiteMan}}, cWhite), "C3", "B2", {}},
        {"a move from an empty square did nothing",
         PositionWith({{"C3", WhiteMan}}, cWhite),
         "D4",
         "E5",
         {}},
    };
    for (const TApplyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGame game = c.Position;
        const TSquareName f = Sq(c.From), t = Sq(c.To);
        const TMoveResult result =
            ApplyMove(game, {uint8_t(f.Col), uint8_t(f.Row), uint8_t(t.Col), uint8_t(t.Row)});
        EXPECT_EQ(result, c.Result);
        // A refused move must leave LastMove alone too, while an applied one must record exactly
        // the squares it was given.
        if (!result.Applied)
            EXPECT_EQ(game, c.Position);
        else
            EXPECT_EQ(game.LastMove, MoveBetween(c.From, c.To));
    }
}

struct TOutcomeCase {
    const char* Name;
    TGame Position;
    const char* LastFrom;
    const char* LastTo;
    TOutcome Outcome;
};

TEST(Rules, TheOutcomeLooksOnlyAtTheSideThatDidNotMakeTheLastMove) {
    // Who moved last is read from the piece on the last move's end square, and the other side is
    // then examined. With Black's king on C3, White is looked at, has no piece and loses. With
    // White's man on C5, Black's man on A7 is blocked, so White wins. When the last move ended on
    // A7 itself, the same blocked man belongs to the mover and the game stays open. An empty A8
    // names no mover, so the game is open even though Black has no piece there.
    const std::vector<TOutcomeCase> cases{
        {"White has no piece after Black's move", PositionWith({{"C3", BlackKing}}, cWhite), "B4",
         "C3", TOutcome::ocBlackWins},
        {"Black is blocked after White's move",
         PositionWith({{"A7", BlackMan}, {"B6", WhiteMan}, {"C5", WhiteMan}}, cBlack), "D4", "C5",
         TOutcome::ocWhiteWins},
        {"the mover's own lack of moves decides nothing",
         PositionWith({{"A7", BlackMan}, {"B6", WhiteMan}, {"C5", WhiteMan}}, cWhite), "B8", "A7",
         TOutcome::ocOpen},
        {"an empty to-square decides nothing", PositionWith({{"C3", WhiteMan}}, cBlack), "A8", "A8",
         TOutcome::ocOpen},
        {"the start is open", StartPosition(cBlack), "A8", "A8", TOutcome::ocOpen},
    };
    for (const TOutcomeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGame game = c.Position;
        // A8 to A8 comes out as four zeros, a move from a square to itself, which serves here as
        // the last move of a game with none made.
        game.LastMove = MoveBetween(c.LastFrom, c.LastTo);
        EXPECT_EQ(Outcome(game), c.Outcome);
    }
}

} // namespace
