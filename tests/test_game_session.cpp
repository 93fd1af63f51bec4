// The game session keeps its own rules: which operations let go of a held piece, which start
// a new record, who may pick up what, and when its observer hears of a change.
#include "game/game_session.h"
#include "support/position_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A running game in which this station plays White, White to move, and C3 can step.
TGame WhiteToPlay() {
    // F6 is too far away to be captured, so C3 is free to make a plain step. The two fields set
    // below are also needed, since a piece can be picked up only in a running game and only by the
    // player of its colour.
    TGame game = PositionWith({{"C3", WhiteMan}, {"G3", WhiteMan}, {"F6", BlackMan}}, cWhite);
    game.GameStarted = 1;
    game.LocalColour = cWhite;
    return game;
}

// The assertions return from this helper only, so after a failure here the calling test still runs
// on.
void PickUpC3(TGameSession& session) {
    session.Restore(WhiteToPlay());
    ASSERT_TRUE(session.PickUp(Sq("C3").Col, Sq("C3").Row));
    ASSERT_TRUE(session.Dragging());
    ASSERT_FALSE(session.Hints().Targets.empty());
}

struct TOperation {
    const char* Name;
    std::function<void(TGameSession&)> Run;
    // True if the operation puts a position in place, even one equal to the old. It must then drop
    // the held piece and raise the position count by one.
    bool ChangesPosition;
    // True if the moves recorded so far must be gone afterwards. It is independent of the flag
    // above: an applied step changes the position but extends the record, and RestartRecord does
    // the reverse.
    bool StartsRecord;
};

// Steps are given as column and row from 0 at A8, so 2, 5 to 3, 4 is C3 to D4, and 2, 5 to 2, 4 is
// C3 straight up to C4, which is refused. JoinPosition appears twice because the record goes on
// only if the server's board fits it.
const std::vector<TOperation> Operations{
    {"a board text", [](TGameSession& s) { s.SetPosition(DefaultBoardText); }, true, true},
    {"a restored game", [](TGameSession& s) { s.Restore(GameInProgress()); }, true, true},
    {"a new game", [](TGameSession& s) { s.NewGame(); }, true, true},
    {"an applied step", [](TGameSession& s) { s.ApplyStep(2, 5, 3, 4); }, true, false},
    {"a refused step", [](TGameSession& s) { s.ApplyStep(2, 5, 2, 4); }, false, false},
    {"the position shared", [](TGameSession& s) { s.RestartRecord(); }, false, true},
    {"the position shared again over a link", [](TGameSession& s) { s.ShareRecord(); }, false,
     false},
    {"the server's board of the position reached",
     [](TGameSession& s) { s.JoinPosition(s.BoardText()); }, true, false},
    {"the server's board of another position",
     [](TGameSession& s) { s.JoinPosition(DefaultBoardText); }, true, true},
    {"the game stopped", [](TGameSession& s) { s.Stop(); }, false, false},
    {"the other side of the link", [](TGameSession& s) { s.SetIsServer(0); }, false, false},
    {"the server's colour", [](TGameSession& s) { s.SetServerColour(cBlack); }, false, false},
    {"the players named", [](TGameSession& s) { s.SetPlayers("N0AAA", "N0BBB"); }, false, false},
};

TEST(GameSession, EveryChangeOfThePositionLetsGoOfTheHeldPieceAndNothingElseDoes) {
    for (const TOperation& op : Operations) {
        SCOPED_TRACE(op.Name);
        TGameSession session;
        PickUpC3(session);
        // The whole drag state is copied, so an operation that keeps the piece but disturbs its
        // square or its place on the screen fails too.
        const TDragState held = session.Drag();
        op.Run(session);
        EXPECT_EQ(session.Dragging(), !op.ChangesPosition);
        if (op.ChangesPosition) {
            EXPECT_TRUE(session.Hints().Targets.empty()) << "no hints without a piece";
        } else {
            EXPECT_EQ(session.Drag(), held);
        }
    }
}

// A view draws the pieces again only when the count has moved: a start, a stop, a colour or a
// record changed leaves the position, and the outline on it, as drawn.
TEST(GameSession, EveryChangeOfThePositionIsCountedOnceAndNothingElseIs) {
    for (const TOperation& op : Operations) {
        SCOPED_TRACE(op.Name);
        TGameSession session;
        session.Restore(WhiteToPlay());
        // Read after Restore, which counts as a change of position itself.
        const uint64_t before = session.PositionCount();
        op.Run(session);
        EXPECT_EQ(session.PositionCount(), before + (op.ChangesPosition ? 1 : 0));
    }
    TGameSession session;
    const TGame game = WhiteToPlay();
    session.Resume(game, TGameRecord());
    EXPECT_EQ(session.PositionCount(), 1u) << "a game taken up again is a position too";
    // A draw or a resignation ends the record but moves no piece, so the count stays at 1.
    session.AgreeDraw();
    session.Resign(cWhite);
    EXPECT_EQ(session.PositionCount(), 1u);
}

TEST(GameSession, ANewPositionOrTheSharedPositionStartsANewRecordAndAStepExtendsIt) {
    for (const TOperation& op : Operations) {
        SCOPED_TRACE(op.Name);
        TGameSession session;
        session.Restore(WhiteToPlay());
        // G3-H4 and F6-E5 are in the record before the operation.
        ASSERT_TRUE(session.ApplyStep(6, 5, 7, 4).Applied);
        ASSERT_TRUE(session.ApplyStep(5, 2, 4, 3).Applied);
        ASSERT_EQ(session.Record().Moves().size(), 2u);
        // Needed to tell afterwards whether the operation moved a piece.
        const TGame before = session.Game();
        op.Run(session);
        if (op.StartsRecord) {
            EXPECT_TRUE(session.Record().Moves().empty());
            // NewGame leads to the opening, whose FEN is empty. RestartRecord keeps the board with
            // the two steps played, so the new record must describe that board as its start.
            EXPECT_EQ(session.Record().Fen(),
                      session.Game().Board == InitialBoard && session.Game().SideToMove == cBlack
                          ? ""
                          : PdnFen(session.Game().Board, session.Game().SideToMove));
        } else {
            // The flags do not tell a step from a joined position, since both change the position
            // and keep the record. The board does: only the applied step alters it and adds a
            // third move.
            const bool stepped = session.Game().Board != before.Board;
            EXPECT_EQ(session.Record().Moves().size(), stepped ? 3u : 2u);
        }
    }
}

TEST(GameSession, ANewRecordForgetsThePlayersAndTheStoppedGameKeepsThem) {
    TGameSession session;
    session.Restore(WhiteToPlay());
    session.SetPlayers("N0AAA", "N0BBB");
    // Stopping comes before the check because a finished game may still be saved, and its names
    // must be there then.
    session.Stop();
    EXPECT_EQ(session.Record().Tags().White, "N0AAA");
    session.NewGame();
    EXPECT_EQ(session.Record().Tags().White, "");
}

struct TPickUpCase {
    const char* Name;
    // Changes the running game before it is restored, so each refusal comes from one condition
    // that is not met.
    std::function<void(TGame&)> Setup;
    const char* Square;
    bool PickedUp;
};

TEST(GameSession, OnlyAnOwnPieceInTheOwnTurnOfARunningGameCanBePickedUp) {
    const std::vector<TPickUpCase> cases{
        {"own man, own turn", [](TGame&) {}, "C3", true},
        {"the other colour's man", [](TGame&) {}, "F6", false},
        {"an empty square", [](TGame&) {}, "D4", false},
        {"no game running", [](TGame& g) { g.GameStarted = 0; }, "C3", false},
        {"the other station's turn", [](TGame& g) { g.SideToMove = cBlack; }, "C3", false},
        {"a black player's own man",
         [](TGame& g) {
             // Both fields have to change: the piece must belong to this station's colour, and
             // that colour must have the turn.
             g.LocalColour = cBlack;
             g.SideToMove = cBlack;
         },
         "F6", true},
    };
    for (const TPickUpCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGame game = WhiteToPlay();
        c.Setup(game);
        TGameSession session;
        session.Restore(game);
        const TSquareName s = Sq(c.Square);
        EXPECT_EQ(session.PickUp(s.Col, s.Row), c.PickedUp);
        EXPECT_EQ(session.Dragging(), c.PickedUp);
        if (!c.PickedUp) continue;
        // The drag state takes the row before the column, the other way round from PickUp.
        EXPECT_EQ(session.Drag(),
                  (TDragState{true, static_cast<uint8_t>(s.Row), static_cast<uint8_t>(s.Col),
                              PieceOn(game, c.Square), 0, 0}));
    }
}

TEST(GameSession, ASecondPickUpWhileAPieceIsHeldIsRefused) {
    TGameSession session;
    PickUpC3(session);
    // The piece is moved first, so that a refused pick-up that still reset the drag would show in
    // X and Y.
    session.MoveDragged(100, 120);
    EXPECT_FALSE(session.PickUp(Sq("G3").Col, Sq("G3").Row));
    EXPECT_EQ(session.Drag().FromCol, Sq("C3").Col);
    EXPECT_EQ(session.Drag().X, 100);
    EXPECT_EQ(session.Drag().Y, 120);
}

TEST(GameSession, ARefusedStepChangesNothingAndIsRememberedUntilForgotten) {
    TGameSession session;
    session.Restore(WhiteToPlay());
    const TGame before = session.Game();
    EXPECT_FALSE(session.ApplyStep(2, 5, 2, 4).Applied); // C3 to C4
    EXPECT_EQ(session.Game(), before);
    EXPECT_TRUE(session.Record().Moves().empty());
    ASSERT_TRUE(session.ApplyStep(2, 5, 3, 4).Applied); // C3 to D4
    EXPECT_EQ(session.LastStep(), (TMoveResult{true, false, false, true}));
    // The last step is a memory apart from the game: forgetting it makes Applied false but takes
    // no move back.
    session.ForgetLastStep();
    EXPECT_FALSE(session.LastStep().Applied);
}

TEST(GameSession, TheObserverHearsOfEveryChangeOfTheGameButNotOfTheDrag) {
    TGameSession session;
    int changes = 0;
    session.AddListener([&] { ++changes; });
    session.Restore(WhiteToPlay());
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(session.PickUp(Sq("C3").Col, Sq("C3").Row));
    session.MoveDragged(10, 10);
    session.LetGo();
    EXPECT_EQ(changes, 1);
    session.ApplyStep(2, 5, 2, 4); // refused
    EXPECT_EQ(changes, 1);
    session.ApplyStep(2, 5, 3, 4);
    session.Stop();
    session.Start();
    session.SetIsServer(0);
    session.SetServerColour(cBlack);
    session.RestartRecord();
    // Restore gave the first change. The applied step, Stop, Start, SetIsServer, SetServerColour
    // and RestartRecord give one each, which makes 7.
    EXPECT_EQ(changes, 7);
}

// The station and a record window both hear the session; each listener goes when removed,
// also the one being called.
TEST(GameSession, AnyNumberOfListenersHearEachChangeUntilRemoved) {
    TGameSession session;
    std::vector<std::string> heard;
    const int station = session.AddListener([&] { heard.push_back("station"); });
    // Declared before the listener is added, because the callback captures it by reference and
    // reads the number only when called, after the assignment.
    int window = 0;
    window = session.AddListener([&] {
        heard.push_back("window");
        session.RemoveListener(window);
    });
    session.NewGame();
    session.Start();
    // NewGame reaches both listeners in the order they were added, and the window removes itself
    // during that call. Start then reaches the station alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"station", "window", "station"}));
    session.RemoveListener(station);
    session.Stop();
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(session.ListenerCount(), 0u);
}

} // namespace
