// Playing without a mouse, seen through a recording view: the board's keys take, drop and put
// back through the mouse drop's step, a jump that can go on keeps its piece in hand, moves
// typed into the chat line are played or refused with the reason, and what happens on the
// board and the link is said once.
#include "support/board_mouse.h"
#include "support/linked_station.h"
#include "support/position_builder.h"
#include "support/recording_view.h"
#include "support/session_edit.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// White's A3 can take B4, then D6; G3 could step; Black has F8 far away.
TGame CapturePosition(uint8_t sideToMove) {
    // A3 jumps B4 to C5, then D6 to E7. F8 has to be there after both jumps: without it Black
    // would have no piece left, and the sequence would end the game instead of passing the turn.
    return PositionWith(
        {{"A3", WhiteMan}, {"G3", WhiteMan}, {"B4", BlackMan}, {"D6", BlackMan}, {"F8", BlackMan}},
        sideToMove);
}

// White's C3 and G3 can step; nothing can capture.
TGame QuietPosition() {
    // C3 can step to B4 or D4 and G3 to F4 or H4. The black pieces stand too far off to be jumped,
    // so a plain step is not refused for a compulsory capture.
    return PositionWith({{"C3", WhiteMan}, {"G3", WhiteMan}, {"F6", BlackMan}, {"B8", BlackMan}},
                        cWhite);
}

class StationKeyboard : public ::testing::Test {
  protected:
    TRecordedStation S;
    TStation& Station = S.Station;
    TRecordingView& View = S.View;

    // Linked as the server, this station playing White in a running game.
    void Play(const TGame& position, uint8_t started = 1) {
        LinkAsServer(S);
        Station.Session.Restore(position);
        EditGame(Station.Session, [&](TGame& g) {
            g.GameStarted = started;
            g.LocalColour = cWhite;
        });
        View.Announced.clear();
        View.Panels.clear();
        // The set-up's positions were drawn as they came: only what the keys draw counts.
        View.PieceDraws = 0;
    }
    void Keys(std::initializer_list<TCursorKey> keys) {
        for (TCursorKey key : keys)
            Station.BoardKey(key);
    }
    void CursorTo(const std::string& square) {
        const TSquareName s = Sq(square);
        Station.Cursor.At = {s.Row, s.Col};
    }
    std::string CursorSquare() const {
        return SquareNameOf(Station.Cursor.At.Row, Station.Cursor.At.Col);
    }
    std::string Held() const {
        if (!Station.Session.Dragging()) return "";
        return SquareNameOf(Station.Session.Drag().FromRow, Station.Session.Drag().FromCol);
    }
    std::string LastSaid() const { return View.Announced.empty() ? "" : View.Announced.back(); }
};

constexpr TCursorKey Up = TCursorKey::ckUp, Down = TCursorKey::ckDown, Left = TCursorKey::ckLeft,
                     Right = TCursorKey::ckRight, Select = TCursorKey::ckSelect,
                     Escape = TCursorKey::ckEscape;

TEST_F(StationKeyboard, ArrowsMoveTheCursorAsTheOperatorSeesTheBoardAndTheViewFollows) {
    Play(QuietPosition());
    CursorTo("C3");
    Keys({Up, Right});
    EXPECT_EQ(CursorSquare(), "D4");
    EXPECT_EQ(View.CursorShows, 2);
    // Turned, up on the screen is towards White's side.
    Station.ToolButton14Click();
    // With the board turned, right also runs the other way: D4 up is D3, and right of that is C3.
    Keys({Up, Right});
    EXPECT_EQ(CursorSquare(), "C3");
    // At the edge nothing moves.
    CursorTo("A1");
    // The board is still turned, so A1 is the top right corner and Right would leave the board.
    // Unturned, the same key would lead to B1.
    Keys({Right});
    EXPECT_EQ(CursorSquare(), "A1");
    EXPECT_EQ(View.CursorShows, 4);
}

TEST_F(StationKeyboard, SpaceTakesAnOwnPieceWithTheDragsHintsAndEscapePutsItBack) {
    Play(CapturePosition(cWhite));
    CursorTo("F8");
    Keys({Select});
    EXPECT_EQ(Held(), "") << "not an own piece";
    CursorTo("G3");
    Keys({Select});
    EXPECT_EQ(Held(), "G3");
    // The session's drag and the cursor's own record of it are set together; Escape has to clear
    // both.
    ASSERT_TRUE(Station.Cursor.Held.has_value());
    // A capture is compulsory: the pieces that can capture are marked instead, as for a drag.
    EXPECT_EQ(Station.Session.Hints().Capturers, (TSquareList{SquareIndex(5, 0)}));
    EXPECT_EQ(LastSaid(), "Picked up G3");
    EXPECT_EQ(View.PieceDraws, 1);
    EXPECT_TRUE(View.DraggedAt.empty()) << "the piece stays on its square";

    Keys({Escape});
    EXPECT_EQ(Held(), "");
    EXPECT_FALSE(Station.Cursor.Held.has_value());
    EXPECT_EQ(LastSaid(), "Put back on G3");
    // Space on the square it came from puts it back too.
    Keys({Select, Select});
    // The cursor has not left G3, so the first Space takes the piece and the second drops it on
    // its own square, without a refusal.
    EXPECT_EQ(Held(), "");
    EXPECT_EQ(LastSaid(), "Put back on G3");
    EXPECT_TRUE(DataSent(S).empty());
}

TEST_F(StationKeyboard, ADropOffTheDiagonalsSaysWhy) {
    Play(CapturePosition(cWhite));
    CursorTo("G3");
    Keys({Select, Left, Left}); // to E3, along the row
    Keys({Select});
    EXPECT_EQ(Held(), "");
    EXPECT_EQ(View.Panel(TPanel::Hint), "Pieces move diagonally");
    EXPECT_EQ(View.Announced, (std::vector<std::string>{"Picked up G3", "Pieces move diagonally",
                                                        "Put back on G3"}));
    EXPECT_TRUE(DataSent(S).empty());
}

TEST_F(StationKeyboard, KeysOnTheBoardBeforeTheGameRunsAskToStartIt) {
    Play(QuietPosition(), 0);
    CursorTo("C3");
    Keys({Select});
    EXPECT_EQ(Held(), "");
    EXPECT_EQ(View.Panel(TPanel::Hint), "You must start the game!");
    EXPECT_EQ(LastSaid(), "You must start the game!");
}

TEST_F(StationKeyboard, ARefusedDropSaysWhyPutsThePieceBackAndSendsNothing) {
    Play(CapturePosition(cWhite));
    CursorTo("G3");
    Keys({Select, Up, Left}); // to F4
    // G3 to F4 would be a legal step on its own; it fails because A3 can take B4.
    Keys({Select});
    EXPECT_EQ(Held(), "");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "G3"), WhiteMan);
    EXPECT_EQ(View.Panel(TPanel::Hint), "A capture is compulsory");
    EXPECT_EQ(View.Announced, (std::vector<std::string>{"Picked up G3", "A capture is compulsory",
                                                        "Put back on G3"}));
    EXPECT_TRUE(DataSent(S).empty());
}

TEST_F(StationKeyboard, AJumpThatCanGoOnKeepsItsPieceInHandUntilTheSequenceEnds) {
    Play(CapturePosition(cWhite));
    CursorTo("A3");
    Keys({Select, Up, Right, Up, Right}); // A3 over B4 to C5
    Keys({Select});
    EXPECT_EQ(PieceOn(Station.Session.Game(), "B4"), pcEmpty);
    EXPECT_EQ(Held(), "C5");
    EXPECT_EQ(Station.Cursor.Held, (std::optional<TSquare>{TSquare{3, 2}}));
    EXPECT_EQ(DataSent(S), (std::vector<std::string>{"Move w.piece A3C5\r"}));
    EXPECT_EQ(View.Announced, (std::vector<std::string>{"Picked up A3", "White A3 to C5, takes B4",
                                                        "Picked up C5"}));
    EXPECT_TRUE(Station.LastMoveOutlined()) << "the jump stays outlined";

    // It cannot be put back, by Escape or by Space on its square.
    for (TCursorKey key : {Escape, Select}) {
        Keys({key});
        EXPECT_EQ(Held(), "C5");
        EXPECT_EQ(View.Panel(TPanel::Hint), "The capture goes on from C5");
        EXPECT_EQ(LastSaid(), "The capture goes on from C5");
    }

    Keys({Up, Right, Up, Right, Select}); // over D6 to E7
    EXPECT_EQ(Held(), "");
    EXPECT_EQ(PieceOn(Station.Session.Game(), "E7"), WhiteMan);
    EXPECT_EQ(Station.Session.Game().SideToMove, cBlack);
    EXPECT_EQ(DataSent(S),
              (std::vector<std::string>{"Move w.piece A3C5\r", "Move w.piece C5E7\r"}));
    // The jump that went on kept the turn and said nothing of it; the last one passes it on.
    EXPECT_EQ(View.Announced.end()[-2], "White C5 to E7, takes D6");
    EXPECT_EQ(LastSaid(), "Black to move");
}

TEST_F(StationKeyboard, APieceTakenByTheMouseIsDroppedByTheKeysAndTheOtherWayRound) {
    Play(QuietPosition());
    Station.BoardImageMouseDown(true, CentreX("C3", 0), CentreY("C3", 0));
    CursorTo("D4");
    // The cursor took nothing itself here: Space drops because the session has a drag running,
    // whoever began it.
    Keys({Select});
    EXPECT_EQ(PieceOn(Station.Session.Game(), "D4"), WhiteMan);
    EXPECT_EQ(DataSent(S), (std::vector<std::string>{"Move w.piece C3D4\r"}));

    // A piece let go elsewhere is not in the cursor's hand any more.
    EditGame(Station.Session, [](TGame& g) { g.SideToMove = cWhite; });
    CursorTo("G3");
    Keys({Select});
    EXPECT_EQ(Held(), "G3");
    Station.BoardImageMouseUp(false, CentreX("H4", 0), CentreY("H4", 0));
    EXPECT_EQ(PieceOn(Station.Session.Game(), "H4"), WhiteMan);
    CursorTo("D4");
    // The mouse drop of G3 on H4 passed the turn, so Space on D4 can neither drop the old piece
    // nor take White's man there.
    Keys({Select});
    EXPECT_EQ(Held(), "") << "Black is to move";
}

struct TTypedCase {
    const char* Name;
    TGame Position;
    uint8_t Started;
    std::string Line;
    std::vector<std::string> Sent;
    std::string Hint; // after the line; empty when no refusal is shown
    bool Emptied;     // the edit is cleared
};

TEST_F(StationKeyboard, TypedLinesArePlayedStepByStepRefusedWithTheReasonOrChatted) {
    // Square numbers run from 1 at B8 to 32 at G1, four to a row, so 22-18 is C3 to D4 and 21x14x7
    // is A3, C5, E7. Number 33 does not exist, which makes 22-33 chat. A line is chat too when a
    // space leads it or words follow the move; it is sent as T plus the line as typed. The jump to
    // F8 is refused as a whole: after E7 the turn is Black's, so not even the first two jumps are
    // played.
    const std::vector<TTypedCase> cases{
        {"square names", QuietPosition(), 1, "c3-d4", {"Move w.piece C3D4\r"}, "", true},
        {"square names in capitals, no separator",
         QuietPosition(),
         1,
         "C3D4",
         {"Move w.piece C3D4\r"},
         "",
         true},
        {"square numbers", QuietPosition(), 1, "22-18", {"Move w.piece C3D4\r"}, "", true},
        {"a double capture by names",
         CapturePosition(cWhite),
         1,
         "a3xc5xe7",
         {"Move w.piece A3C5\r", "Move w.piece C5E7\r"},
         "",
         true},
        {"a double capture by numbers",
         CapturePosition(cWhite),
         1,
         "21x14x7",
         {"Move w.piece A3C5\r", "Move w.piece C5E7\r"},
         "",
         true},
        {"a man going back", QuietPosition(), 1, "g3-h2", {}, "Men move forward only", false},
        {"a step while a capture is compulsory",
         CapturePosition(cWhite),
         1,
         "g3-f4",
         {},
         "A capture is compulsory",
         false},
        {"a jump more than the turn has",
         CapturePosition(cWhite),
         1,
         "a3xc5xe7xf8",
         {},
         "It is not your move",
         false},
        {"no game running", QuietPosition(), 0, "c3-d4", {}, "You must start the game!", false},
        {"the other station's turn",
         CapturePosition(cBlack),
         1,
         "g3-f4",
         {},
         "It is not your move",
         false},
        {"a line that starts with a space", QuietPosition(), 1, " c3-d4", {"T c3-d4\r"}, "", true},
        {"a move with more words",
         QuietPosition(),
         1,
         "c3-d4 please",
         {"Tc3-d4 please\r"},
         "",
         true},
        {"a square the board does not have", QuietPosition(), 1, "22-33", {"T22-33\r"}, "", true},
    };
    for (const TTypedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordedStation s;
        LinkAsServer(s);
        s.Station.Session.Restore(c.Position);
        EditGame(s.Station.Session, [&](TGame& g) {
            g.GameStarted = c.Started;
            g.LocalColour = cWhite;
        });
        s.View.Panels.clear();
        s.View.Announced.clear();
        const TGame before = s.Station.Session.Game();
        EXPECT_EQ(s.Station.ChatEditEnter(c.Line), c.Emptied);
        EXPECT_EQ(DataSent(s), c.Sent);
        if (!c.Hint.empty()) {
            EXPECT_EQ(s.View.Panel(TPanel::Hint), c.Hint);
            EXPECT_EQ(s.View.Announced, std::vector<std::string>{c.Hint});
            EXPECT_EQ(s.Station.Session.Game().Board, before.Board) << "nothing is played";
        }
        // Only chat shows in the history.
        const bool chat = c.Sent.size() == 1 && c.Sent[0][0] == 'T';
        // Moves go out starting with Move and chat with T, so the sent data tells the two apart.
        // The size is checked first because a refused line sent nothing to index.
        EXPECT_EQ(s.View.Talk().size(), chat ? 1u : 0u);
    }
}

TEST_F(StationKeyboard, EveryMoveOnTheBoardAndEveryGameAndLinkEventIsSaidOnce) {
    TRecordedStation s;
    EngineUp(s);
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED To Station REMOTE");
    Probe(s.Station).ReceiveText(0, TagLine);
    EXPECT_EQ(s.View.Announced,
              (std::vector<std::string>{"Link with REMOTE on port 1", "REMOTE calls on port 1",
                                        "Game link with REMOTE"}));

    s.View.Announced.clear();
    s.Station.ToolButton11Click(); // Server as White, answered Yes: Black moves first
    s.Station.ToolButton5Click();
    Probe(s.Station).ReceiveText(0, "Move b.piece B6A5\r");
    Probe(s.Station).ReceiveText(0, "Thello\r");
    s.Station.ChatEditEnter("c3-d4");
    Probe(s.Station).ReceiveText(0, "Move b.piece A5B6\r"); // not a legal move: nothing is said
    s.Station.ToolButton6Click();
    s.Station.Engine.AGWDispatch(EngineFrame('d', 0, "REMOTE", "LOCAL", "*** DISCONNECTED"));
    EXPECT_EQ(s.View.Announced,
              (std::vector<std::string>{"Game started", "Black B6 to A5", "White to move",
                                        "REMOTE says: hello", "White C3 to D4", "Black to move",
                                        "Game stopped", "Link closed"}));
}

TEST_F(StationKeyboard, TheMoveThatEndsTheGameIsSaidWithTheWinner) {
    // C3 takes D4 to E5 and F6 to G7, which leaves Black without a piece. The winner is said after
    // the last jump, not in place of it.
    Play(PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"F6", BlackMan}}, cWhite));
    EXPECT_TRUE(Station.ChatEditEnter("c3xe5xg7"));
    EXPECT_EQ(View.Announced,
              (std::vector<std::string>{"White C3 to E5, takes D4", "White E5 to G7, takes F6",
                                        "Game over: White wins"}));
}

TEST_F(StationKeyboard, AClientHearsTheServerStartAndStopTheGame) {
    TRecordedStation s;
    LinkAsClient(s);
    s.View.Announced.clear();
    Probe(s.Station).ReceiveText(0, "C1\r");
    Probe(s.Station).ReceiveText(0, "C1\r"); // already running: nothing new
    Probe(s.Station).ReceiveText(0, "C2\r");
    EXPECT_EQ(s.View.Announced,
              (std::vector<std::string>{"REMOTE started the game", "REMOTE stopped the game"}));
}

} // namespace
