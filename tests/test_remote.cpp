// The game protocol: the tag exchange, lines cut from frames however the data is split, the
// board and the commands, plain and packed moves in both directions, and chat lines.
#include "link/game_protocol.h"
#include "support/board_mouse.h"
#include "support/linked_station.h"
#include "support/position_builder.h"
#include "support/session_edit.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TSplitCase {
    std::string Text;
    int Count;
    std::vector<std::string> Words;
};

// The result has exactly Count entries, so callers can index it without a size check. Words past
// the count are dropped, and a tab is part of a word because only the given separator splits.
TEST(Remote, SplitWordsSkipsEmptyWordsAndPadsMissingOnes) {
    const std::vector<TSplitCase> cases{
        {"Move w.piece C3D4", 3, {"Move", "w.piece", "C3D4"}},
        {"Move   w.piece    C3D4  ", 3, {"Move", "w.piece", "C3D4"}},
        {"Move C3D4", 3, {"Move", "C3D4", ""}},
        {"a b c d e", 3, {"a", "b", "c"}},
        {"", 2, {"", ""}},
        {"one\ttwo", 2, {"one\ttwo", ""}},
    };
    for (const TSplitCase& c : cases)
        EXPECT_EQ(SplitWords(' ', c.Text, c.Count), c.Words) << c.Text;
}

// A bad letter gives 0, the same as 'A', so the caller cannot tell the two apart. A move with such
// a letter has to be refused later, by the rules.
TEST(Remote, FileIndexReadsCapitalFilesOnly) {
    const std::string files = "ABCDEFGH";
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(FileIndex(files[i]), i);
    for (char c : {'a', 'h', 'I', 'Z', '1', ' ', '\0'})
        EXPECT_EQ(FileIndex(c), 0) << c;
}

// The position is the one after the move: the piece already stands on the target square and Black
// is to move. The encoders take the piece's name from there, so they have to run once the move is
// applied.
TGame AfterWhiteMove(const char* from, const char* to, uint8_t pieceOnTarget) {
    TGame game = PositionWith({{to, pieceOnTarget}}, cBlack);
    game.LastMove = MoveBetween(from, to);
    return game;
}

// A packed square is column * 32 + row * 4, with rows counted from the top, so rank 3 is row 5. C3
// gives 2 * 32 + 5 * 4 = 84 and D4 gives 3 * 32 + 4 * 4 = 112.
TEST(Remote, MoveEncodersWriteTheWorkedExample) {
    const TGame game = AfterWhiteMove("C3", "D4", WhiteMan);
    EXPECT_EQ(EncodeMove(game), "Move w.piece C3D4\r");
    EXPECT_EQ(EncodePackedMove(game), std::string("M") + char(84) + char(112) + "\r");
}

// The man that left B7 is sent as a king because it was crowned on arrival. An empty target square
// gives the name "none".
TEST(Remote, PlainMoveNamesTheCrownedPiece) {
    EXPECT_EQ(EncodeMove(AfterWhiteMove("B7", "A8", WhiteKing)), "Move w.king B7A8\r");
    EXPECT_EQ(EncodeMove(AfterWhiteMove("A8", "A8", pcEmpty)), "Move none A8A8\r");
}

// A zero byte is valid data, so packed lines must be handled by length and not as C strings. Each
// packed square is a multiple of 4 and 13 is not, so cutting lines at the CR cannot split a packed
// move.
TEST(Remote, PackedSquareOfA8IsAZeroByteAndNoSquareIsACR) {
    EXPECT_EQ(EncodePackedMove(AfterWhiteMove("A8", "H1", WhiteMan)),
              std::string("M") + '\0' + char(7 * 32 + 7 * 4) + "\r");
    for (int col = 0; col < 8; ++col)
        for (int row = 0; row < 8; ++row)
            EXPECT_NE(col * 32 + row * 4, 13);
}

// A running game on a linked client, the other station (White) to move with its man on C3.
void PrepareRemoteMove(TRecordedStation& s) {
    LinkAsClient(s);
    s.Station.Session.Restore(PositionWith({{"C3", WhiteMan}, {"F6", BlackMan}}, cWhite));
    // Restore takes a whole TGame, so the role, the colour and the running state are set after it.
    // Black here and White to move is what lets a received move of White through.
    EditGame(s.Station.Session, [&](TGame& g) {
        g.IsServer = 0;
        g.LocalColour = cBlack;
        g.GameStarted = 1;
    });
}

bool Moved(const TRecordedStation& s) {
    return PieceOn(s.Station.Session.Game(), "D4") == WhiteMan;
}

// Each test gets its own station, prepared in SetUp, and feeds raw text to channel 0 as if it had
// come over the link.
struct RemoteMove : ::testing::Test {
    TRecordedStation S;
    void SetUp() override { PrepareRemoteMove(S); }
    void Receive(const std::string& data) { Probe(S.Station).ReceiveText(0, data); }
    // The scope operator is needed: inside the struct the plain name finds this member, which
    // takes no argument, and hides the free function.
    bool Moved() const { return ::Moved(S); }
};

// Text is collected in the channel's RecvBuffer until a CR ends the line. The side to move is
// checked before and after, so a move applied early or twice would show, and the handled line must
// leave the buffer.
TEST_F(RemoteMove, PlainMoveSplitAcrossThreeFramesIsHandledOnceAtTheCR) {
    Receive("Mo");
    Receive("ve w.piece C3");
    EXPECT_FALSE(Moved());
    EXPECT_EQ(S.Station.Session.Game().SideToMove, cWhite);
    Receive("D4\r");
    EXPECT_TRUE(Moved());
    EXPECT_EQ(S.Station.Session.Game().SideToMove, cBlack);
    EXPECT_EQ(S.View.Outlines, 1);
    EXPECT_TRUE(S.Station.Links.Channel(0).RecvBuffer.empty());
}

TEST_F(RemoteMove, PackedMoveIsAppliedAndOutlined) {
    Receive(std::string("M") + char(84) + char(112) + "\r");
    EXPECT_TRUE(Moved());
    EXPECT_EQ(S.View.Outlines, 1);
}

// The two chat lines stand on either side of the move, and each loses its leading T when shown.
// The tail without a CR stays in the buffer as "Tunfini" and is completed by the next frame.
TEST_F(RemoteMove, SeveralMessagesInOneFrameAreHandledInOrderAndTheTailWaits) {
    Receive("TFirst\rMove w.piece C3D4\rTSecond\rTunfini");
    EXPECT_TRUE(Moved());
    ASSERT_EQ(S.View.Chat.size(), 2u);
    EXPECT_EQ(S.View.Chat[0].first, "First");
    EXPECT_EQ(S.View.Chat[1].first, "Second");
    EXPECT_EQ(S.Station.Links.Channel(0).RecvBuffer, "Tunfini");
    Receive("shed\r");
    EXPECT_EQ(S.View.Chat.back().first, "unfinished");
}

struct TDroppedMove {
    const char* Name;
    std::string Line;
};

// Nothing is answered to a bad line, and the position stays as it was. In "Move C3D4" the squares
// are read as the piece name, which leaves the squares empty. The move c3d4 becomes A3 to A4,
// where no piece stands. A second tag on a linked channel gets no reply either.
TEST(Remote, MalformedMovesAreDropped) {
    const std::vector<TDroppedMove> cases{
        {"no piece name", "Move C3D4\r"},
        {"squares too short", "Move w.piece C3D\r"},
        {"packed with one byte", std::string("M") + char(84) + "\r"},
        {"lower-case files read as column A", "Move w.piece c3d4\r"},
        {"unknown first letter", "Xmove w.piece C3D4\r"},
        {"second tag", TagLine},
    };
    for (const TDroppedMove& c : cases) {
        // A new station for every case keeps a move wrongly taken in one from hiding the result of
        // the next.
        TRecordedStation s;
        PrepareRemoteMove(s);
        Probe(s.Station).ReceiveText(0, c.Line);
        EXPECT_FALSE(Moved(s)) << c.Name;
        EXPECT_EQ(PieceOn(s.Station.Session.Game(), "C3"), WhiteMan) << c.Name;
        EXPECT_TRUE(DataSent(s).empty()) << c.Name;
    }
}

// C9 is read as C8, so the move is C8 to D7. The piece has to be a king, since White's men move
// towards row 0 and this step leads away from it.
TEST_F(RemoteMove, RowOutsideOneToEightIsReadAsRowZero) {
    // From-row 0 with column C is C8; the other coordinates are as written.
    S.Station.Session.Restore(PositionWith({{"C8", WhiteKing}, {"F6", BlackMan}}, cWhite));
    EditGame(S.Station.Session, [&](TGame& g) {
        g.LocalColour = cBlack;
        g.GameStarted = 1;
    });
    Receive("Move w.king C9D7\r");
    EXPECT_EQ(PieceOn(S.Station.Session.Game(), "D7"), WhiteKing);
}

struct TUnsafeMove {
    const char* Name;
    uint8_t GameStarted;
    uint8_t SideToMove;
    const char* From;
};

// Each case breaks one condition and keeps the others: the game runs, the other side is to move,
// and the piece is of that side's colour. The whole TGame is compared, so a change to any compared
// field counts as a failure.
TEST(Remote, MoveIsTakenOnlyForTheOtherStationsPieceInItsTurnOfARunningGame) {
    const std::vector<TUnsafeMove> cases{
        {"game not running", 0, cWhite, "C3"},
        {"our colour to move", 1, cBlack, "C3"},
        {"our own piece", 1, cWhite, "F6"},
    };
    for (const TUnsafeMove& c : cases) {
        TRecordedStation s;
        PrepareRemoteMove(s);
        EditGame(s.Station.Session, [&](TGame& g) {
            g.GameStarted = c.GameStarted;
            g.SideToMove = c.SideToMove;
        });
        // Our black man on F6 could step to E5, their white man on C3 to D4.
        const TGame before = s.Station.Session.Game();
        // The target is a normal step for the chosen piece, so the refusal comes from the
        // condition under test and not from the shape of the move.
        const std::string to = std::string(c.From) == "F6" ? "E5" : "D4";
        Probe(s.Station).ReceiveText(0, std::string("Move x ") + c.From + to + "\r");
        EXPECT_EQ(s.Station.Session.Game(), before) << c.Name;
        EXPECT_EQ(s.View.Outlines, 0) << c.Name;
    }
}

// The colour a station plays depends on its role on the present link, and must not be carried over
// from the link before. If it were, this station would still play Black, take White's move from
// the other side and refuse its own operator's.
TEST(Remote, AfterAGameAsTheCallerTheCalledStationPlaysTheColourItServes) {
    TRecordedStation s;
    LinkAsClient(s, "LOCAL", "FIRST");
    // The first server plays White, so the caller played Black. White is to move in a game
    // under way (another last move than the stored default, which a start would set up anew).
    std::string board(DefaultBoardText);
    // Characters 64 to 67 of the board text are the last move's digits, so this changes neither
    // the 64 squares nor the side to move at 68.
    board[66] = '1';
    Probe(s.Station).ReceiveText(0, "B" + board + "\r");
    // Without this check the later change to White would prove nothing, because the station might
    // have been White all along.
    ASSERT_EQ(s.Station.Session.Game().LocalColour, cBlack);
    s.Station.Engine.AGWDispatch(
        EngineFrame('d', 0, "FIRST", "LOCAL", "*** DISCONNECTED From FIRST"));

    // Now called, this station serves with the same board: it plays White.
    Probe(s.Station).LinkReport(0, "SECOND", "LOCAL", "*** CONNECTED To Station SECOND");
    Probe(s.Station).ReceiveText(0, TagLine);
    s.Station.ToolButton5Click();
    EXPECT_EQ(s.Station.Session.Game().LocalColour, cWhite);
    EXPECT_EQ(s.View.Label(TLabel::White), "WHITE: LOCAL");
    const TGame before = s.Station.Session.Game();
    Probe(s.Station).ReceiveText(0, "Move w.piece C3D4\r"); // a White man moved by the Black side
    EXPECT_EQ(s.Station.Session.Game(), before);
    // The operator moves White's C3 to D4 on the own board.
    Drag(s.Station, "C3", "D4");
    EXPECT_EQ(PieceOn(s.Station.Session.Game(), "D4"), WhiteMan);
    EXPECT_EQ(s.Station.Session.Game().SideToMove, cBlack);
}

TEST(Remote, CalledStationAnswersTheTagWithItsPosition) {
    TRecordedStation s;
    EngineUp(s);
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED To Station REMOTE");
    // What the connect itself wrote is cleared here, so that AllDataSent holds the answer to the
    // tag alone.
    s.Transport.Written.clear();
    Probe(s.Station).ReceiveText(0, "[QUORVELANTE-9.99z]\r");
    EXPECT_EQ(s.Station.Links.Channel(0).TagReceived, 1);
    EXPECT_TRUE(s.Station.Links.IsLinked());
    EXPECT_EQ(AllDataSent(s), "B" + s.Station.Session.Game().GetBoardText() + "\r");
}

// The role decides the answer. ConnectStation makes this station the caller, which replies with
// its tag and sends no board; the called station replies with the board.
TEST(Remote, CallingStationAnswersTheTagWithItsOwnTag) {
    TRecordedStation s;
    EngineUp(s);
    Probe(s.Station).ConnectStation(0, "LOCAL", "REMOTE", "", 0);
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED With REMOTE");
    s.Transport.Written.clear();
    Probe(s.Station).ReceiveText(0, TagLine);
    EXPECT_EQ(AllDataSent(s), TagLine);
    EXPECT_TRUE(s.Station.Links.IsLinked());
}

// Until the tag has come, neither chat nor a command has any effect. The last line is a tag cut
// short, and it must not count as one.
TEST(Remote, LinesBeforeTheTagAreDropped) {
    TRecordedStation s;
    EngineUp(s);
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED To Station REMOTE");
    s.Transport.Written.clear();
    Probe(s.Station).ReceiveText(0, "Thello\rC1\r[QUORVELANT\r");
    EXPECT_TRUE(s.View.Talk().empty());
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 0);
    EXPECT_EQ(s.Station.Links.Channel(0).TagReceived, 0);
    EXPECT_TRUE(s.Transport.Written.empty());
}

// C1 starts the game and C2 stops it, even with more text after it. C0 sets up a new game, and a
// bare C draws the pieces once more.
TEST(Remote, ClientFollowsTheServersCommands) {
    TRecordedStation s;
    LinkAsClient(s);
    Probe(s.Station).ReceiveText(0, "C1\r");
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 1);
    EXPECT_FALSE(s.View.Enabled[TToolButton::NewGame]);
    Probe(s.Station).ReceiveText(0, "C2 and more\r");
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 0);
    // A new game has Black to move, so White is set first to make the effect of C0 visible.
    EditGame(s.Station.Session, [&](TGame& g) { g.SideToMove = cWhite; });
    Probe(s.Station).ReceiveText(0, "C0\r");
    EXPECT_EQ(s.Station.Session.Game().SideToMove, cBlack);
    const int draws = s.View.PieceDraws;
    Probe(s.Station).ReceiveText(0, "C\r");
    EXPECT_EQ(s.View.PieceDraws, draws + 1);
}

TEST(Remote, ServerIgnoresCommandsButRefreshesItsButtons) {
    TRecordedStation s;
    LinkAsServer(s);
    // With the map emptied, a true entry for NewGame can only come from the refresh that follows
    // the command.
    s.View.Enabled.clear();
    Probe(s.Station).ReceiveText(0, "C1\r");
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 0);
    EXPECT_TRUE(s.View.Enabled[TToolButton::NewGame]);
}

// The server's position is the one that counts, so a board from the other side is ignored as a
// whole.
TEST(Remote, ServerKeepsItsPositionWhenABoardArrives) {
    TRecordedStation s;
    LinkAsServer(s);
    s.Station.Session.Restore(PositionWith({{"C3", WhiteMan}}, cWhite));
    const TGame before = s.Station.Session.Game();
    Probe(s.Station).ReceiveText(0, "B" + std::string(DefaultBoardText) + "\r");
    EXPECT_EQ(s.Station.Session.Game(), before);
}

TEST(Remote, ClientTakesTheBoardAndLetsGoOfADraggedPiece) {
    TRecordedStation s;
    LinkAsClient(s);
    TGame sent = PositionWith({{"C3", WhiteMan}, {"F6", BlackMan}}, cBlack);
    sent.ServerColour = cBlack;
    // PickUp needs a running game, the own turn and an own piece, so all three are arranged for
    // whichever colour the client has. SquareIndex takes the row first and PickUp the column, so
    // (0, 1) and (1, 0) are the same square, B8.
    EditGame(s.Station.Session, [](TGame& g) {
        g.GameStarted = 1;
        g.SideToMove = g.LocalColour;
        g.Board[SquareIndex(0, 1)] = g.LocalColour == cWhite ? WhiteMan : BlackMan;
    });
    ASSERT_TRUE(s.Station.Session.PickUp(1, 0));
    Probe(s.Station).ReceiveText(0, "B" + sent.GetBoardText() + "\r");
    EXPECT_EQ(s.Station.Session.Dragging(), 0);
    EXPECT_EQ(s.Station.Session.Game().Board, sent.Board);
    EXPECT_EQ(s.Station.Session.Game().ServerColour, cBlack);
    // The local colour is not in the text as such: the client takes the one the server does not
    // have, here White against a Black server.
    EXPECT_EQ(s.Station.Session.Game().LocalColour, cWhite);
}

TEST(Remote, ClientDropsABoardThatIsNoPosition) {
    // A board text has 70 characters: 64 squares from A8 on, four digits of the last move, the
    // side to move and the server's colour. The cases below each break the length or one of these
    // fields.
    const std::string good = StartPosition(cBlack).GetBoardText();
    const std::vector<std::pair<const char*, std::string>> cases{
        {"no text", ""},
        {"three letters", "xyz"},
        {"100 bytes 0xFF", std::string(100, '\xff')},
        {"one character short", good.substr(0, 69)},
        {"one character too many", good + "0"},
        {"an unknown piece", "x" + good.substr(1)},
        {"a piece on a square not played on", "p" + good.substr(1)},
        {"a move digit past 7", good.substr(0, 64) + "8000" + good.substr(68)},
        {"a side to move of 2", good.substr(0, 68) + "20"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        TRecordedStation s;
        LinkAsClient(s);
        TGame own = PositionWith({{"C3", WhiteMan}, {"F6", BlackMan}}, cBlack);
        own.SetIsServer(0);
        s.Station.Session.Restore(own);
        const TGame before = s.Station.Session.Game();
        Probe(s.Station).ReceiveText(0, "B" + text + "\r");
        // A bad board must be dropped whole. If it were read field by field into the running game,
        // an error at character 68 would leave the squares already overwritten.
        EXPECT_EQ(s.Station.Session.Game(), before);
        EXPECT_TRUE(s.View.Chat.empty());
        // A good board after it is taken.
        Probe(s.Station).ReceiveText(0, "B" + good + "\r");
        EXPECT_EQ(s.Station.Session.Game().Board, StartPosition(cBlack).Board);
    }
}

// Both buttons start in the wrong state, so the test fails if the station presses the right one
// but leaves the other down.
TEST(Remote, TakenBoardPressesTheColourButtonOfTheServersColour) {
    for (uint8_t colour : {cWhite, cBlack}) {
        SCOPED_TRACE(int(colour));
        TRecordedStation s;
        LinkAsClient(s);
        // Left from before: the other colour's button is down.
        s.View.Pressed[TToolButton::ServerAsWhite] = colour != cWhite;
        s.View.Pressed[TToolButton::ServerAsBlack] = colour != cBlack;
        TGame sent;
        sent.ServerColour = colour;
        Probe(s.Station).ReceiveText(0, "B" + sent.GetBoardText() + "\r");
        EXPECT_EQ(s.View.Pressed[TToolButton::ServerAsWhite], colour == cWhite);
        EXPECT_EQ(s.View.Pressed[TToolButton::ServerAsBlack], colour == cBlack);
    }
}

// Markup from the other station reaches the view as plain characters, unchanged. A T with nothing
// after it is still a chat line, with empty text.
TEST(Remote, ChatIsShownAsReceivedInBlue) {
    TRecordedStation s;
    LinkAsServer(s);
    Probe(s.Station).ReceiveText(0, "T<b>hi</b> <a href=\"x\">link</a>\rT\r");
    ASSERT_EQ(s.View.Chat.size(), 2u);
    EXPECT_EQ(s.View.Chat[0].first, "<b>hi</b> <a href=\"x\">link</a>");
    EXPECT_EQ(s.View.Chat[0].second, RemoteChatColour);
    EXPECT_EQ(s.View.Chat[1].first, "");
}

// The limit is 64 KiB. The T and four blocks of 16 KiB make 65537 bytes, one too many, so the line
// is given up. The dropping has to last over later calls until the CR, or the rest would be read
// as a new line.
TEST(Remote, OverlongLineIsDroppedUpToItsCRAndTheNextLineIsRead) {
    TRecordedStation s;
    LinkAsServer(s);
    const std::string block(16 * 1024, 'x');
    Probe(s.Station).ReceiveText(0, "T");
    for (int i = 0; i < 5; ++i)
        Probe(s.Station).ReceiveText(0, block);
    EXPECT_LE(s.Station.Links.Channel(0).RecvBuffer.size(), 64u * 1024);
    Probe(s.Station).ReceiveText(0, block + "tail\rTafter\r");
    ASSERT_EQ(s.View.Chat.size(), 1u);
    EXPECT_EQ(s.View.Chat[0].first, "after");
    EXPECT_TRUE(s.Station.Links.Channel(0).RecvBuffer.empty());
}

// The T and 65535 letters make exactly 65536 bytes. The CR arrives separately and does not count
// towards the limit.
TEST(Remote, LineOfExactlyTheLimitIsStillRead) {
    TRecordedStation s;
    LinkAsServer(s);
    const std::string text(64 * 1024 - 1, 'y');
    Probe(s.Station).ReceiveText(0, "T" + text);
    Probe(s.Station).ReceiveText(0, "\r");
    ASSERT_EQ(s.View.Chat.size(), 1u);
    EXPECT_EQ(s.View.Chat[0].first, text);
}

struct TSentMove {
    uint8_t Compressed;
    std::string Message;
};

// Both forms of the move have to lead the other station to the same result. TryMove takes column
// and row, so (2, 5) to (3, 4) is C3 to D4, and it must come before SendLastMove, which sends the
// move the session has recorded.
TEST(Remote, OperatorsMoveIsSentPlainOrPackedAndReplayedByTheOtherStation) {
    for (const TSentMove& c : {TSentMove{0, "Move w.piece C3D4\r"},
                               TSentMove{1, std::string("M") + char(84) + char(112) + "\r"}}) {
        TRecordedStation mover;
        LinkAsServer(mover);
        mover.Station.Settings.CompressedMoves = c.Compressed;
        mover.Station.Session.Restore(PositionWith({{"C3", WhiteMan}, {"F6", BlackMan}}, cWhite));
        mover.Station.Session.Start();
        ASSERT_TRUE(Probe(mover.Station).TryMove(2, 5, 3, 4));
        Probe(mover.Station).SendLastMove();
        ASSERT_EQ(DataSent(mover), std::vector<std::string>{c.Message});

        TRecordedStation other;
        LinkAsClient(other);
        other.Station.Session.Restore(PositionWith({{"C3", WhiteMan}, {"F6", BlackMan}}, cWhite));
        EditGame(other.Station.Session, [&](TGame& g) {
            g.LocalColour = cBlack;
            g.GameStarted = 1;
        });
        Probe(other.Station).ReceiveText(0, c.Message);
        // Only the board and the last move are compared, because the two stations differ in role
        // and local colour.
        EXPECT_EQ(other.Station.Session.Game().Board, mover.Station.Session.Game().Board);
        EXPECT_EQ(other.Station.Session.Game().LastMove, mover.Station.Session.Game().LastMove);
    }
}

// The connection is up but no tag has arrived, so it is not yet a game link, and SendLastMove must
// write nothing.
TEST(Remote, NoMoveIsSentWithoutAGameLink) {
    TRecordedStation s;
    EngineUp(s);
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED To Station REMOTE");
    s.Transport.Written.clear();
    Probe(s.Station).SendLastMove();
    EXPECT_TRUE(s.Transport.Written.empty());
}

} // namespace
