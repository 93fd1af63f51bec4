// The server's tool bar commands with their questions, the "Disconnect" button and the chat
// line, with and without a linked opponent.
#include "support/linked_station.h"
#include "support/position_builder.h"
#include "support/session_edit.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TBoxes = std::vector<std::pair<std::string, std::string>>;

TEST(GameCommands, NewGameAnsweredNoChangesNothing) {
    TRecordedStation s;
    LinkAsServer(s);
    // A lone man with White to move differs from the opening in both board and side, so an
    // unwanted reset would show in the comparison.
    s.Station.Session.Restore(PositionWith({{"C3", WhiteMan}}, cWhite));
    const TGame before = s.Station.Session.Game();
    s.View.Answers = {false};
    s.Station.ToolButton1Click();
    EXPECT_EQ(s.View.Boxes, (TBoxes{{"ask", "Do you want to start a new game?"}}));
    EXPECT_EQ(s.View.AskDefaults, std::vector<TDefaultAnswer>{TDefaultAnswer::Yes});
    EXPECT_EQ(s.Station.Session.Game(), before);
    EXPECT_TRUE(s.Transport.Written.empty());
}

// No answer is set here, and the recorded view then agrees to the question. The client gets the
// bare command and no board text.
TEST(GameCommands, NewGameOnALinkedServerSendsTheResetCommandOnly) {
    TRecordedStation s;
    LinkAsServer(s);
    // A new game opens with Black, so White is put on move first; otherwise the reset would leave
    // no trace to check.
    EditGame(s.Station.Session, [&](TGame& g) { g.SideToMove = cWhite; });
    s.Station.ToolButton1Click();
    EXPECT_EQ(DataSent(s), std::vector<std::string>{"C0\r"});
    EXPECT_EQ(s.Station.Session.Game().SideToMove, cBlack);
}

TEST(GameCommands, NewGameWithoutLinkResetsOnlyTheOwnBoard) {
    TRecordedStation s;
    EngineUp(s);
    s.Station.ToolButton1Click();
    EXPECT_TRUE(s.Transport.Written.empty());
    EXPECT_EQ(s.Station.Session.Game().SideToMove, cBlack);
}

// A link alone isn't an opponent: the first click comes without any link, the second after the
// link report but before the tag, and both get the same refusal.
TEST(GameCommands, StartGameNeedsAnOpponentWhoseTagHasArrived) {
    TRecordedStation s;
    EngineUp(s);
    s.Station.ToolButton5Click();
    Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED To Station REMOTE");
    // The link report may itself make the station write, so the record is emptied to leave only
    // what the click sends.
    s.Transport.Written.clear();
    s.Station.ToolButton5Click();
    EXPECT_EQ(s.View.Boxes, (TBoxes{{"inform", "No opponents connected!"},
                                    {"inform", "No opponents connected!"}}));
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 0);
    EXPECT_TRUE(s.Transport.Written.empty());
}

TEST(GameCommands, StartGameOnTheStoredDefaultSetsUpANewGameFirst) {
    // The stored default has White to move; a game opens with Black, on both stations.
    for (uint8_t serverColour : {cWhite, cBlack}) {
        SCOPED_TRACE(int(serverColour));
        TRecordedStation s;
        LinkAsServer(s);
        // The 70th character of a board text is the server's colour, so replacing it gives the
        // stored default for either colour without touching the position.
        s.Station.Session.SetPosition(std::string(DefaultBoardText.substr(0, 69)) +
                                      std::to_string(serverColour));
        ASSERT_EQ(s.Station.Session.Game().SideToMove, cWhite);
        s.Station.ToolButton5Click();
        EXPECT_EQ(s.Station.Session.Game().SideToMove, cBlack);
        // Setting up the new game must not lose the server's colour, which was chosen before it.
        EXPECT_EQ(s.Station.Session.Game().ServerColour, serverColour);
        EXPECT_EQ(s.Station.Session.Game().GameStarted, 1);
        // The order matters: C0 resets the client's board and C1 starts the game, so the client
        // has the opening position before play begins.
        EXPECT_EQ(DataSent(s), (std::vector<std::string>{"C0\r", "C1\r"}));
        EXPECT_TRUE(s.View.Boxes.empty());
    }
}

TEST(GameCommands, StartGameOnAnyOtherPositionKeepsIt) {
    TRecordedStation s;
    LinkAsServer(s);
    // White is to move here as in the stored default, but the pieces differ, so the side to move
    // alone must not trigger a reset.
    s.Station.Session.Restore(PositionWith({{"C3", WhiteMan}, {"F6", BlackMan}}, cWhite));
    const TBoard before = s.Station.Session.Game().Board;
    s.Station.ToolButton5Click();
    EXPECT_EQ(s.Station.Session.Game().Board, before);
    EXPECT_EQ(s.Station.Session.Game().SideToMove, cWhite);
    EXPECT_EQ(DataSent(s), std::vector<std::string>{"C1\r"});
}

TEST(GameCommands, StartAndStopTellTheClientAndSwitchTheButtons) {
    TRecordedStation s;
    LinkAsServer(s);
    // A new game has Black to move and so is no longer the stored default. Without this step the
    // start would send C0 before C1.
    s.Station.Session.NewGame();
    s.Station.ToolButton5Click();
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 1);
    EXPECT_TRUE(s.View.Enabled[TToolButton::StopGame]);
    EXPECT_FALSE(s.View.Enabled[TToolButton::StartGame]);
    s.Station.ToolButton6Click();
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 0);
    EXPECT_FALSE(s.View.Enabled[TToolButton::StopGame]);
    EXPECT_EQ(DataSent(s), (std::vector<std::string>{"C1\r", "C2\r"}));
    EXPECT_TRUE(s.View.Boxes.empty());
}

// The stop has to be ignored as a whole: nothing is sent, and the game stays marked as started, so
// the two stations don't come to differ over it.
TEST(GameCommands, StopGameWhileDisconnectingDoesNothing) {
    TRecordedStation s;
    LinkAsServer(s);
    s.Station.ToolButton5Click();
    s.Station.ToolButton9Click();
    ASSERT_EQ(s.View.Panel(TPanel::Link), "Disconnecting from 1:REMOTE");
    // Starting the game and asking to disconnect have both written already; only what the stop
    // button adds is of interest.
    s.Transport.Written.clear();
    s.Station.ToolButton6Click();
    EXPECT_TRUE(s.Transport.Written.empty());
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 1);
}

// Black picks the button to click, while Colour is the value expected in the game and at the end
// of the board text.
struct TColourCase {
    bool Black;
    const char* Question;
    uint8_t Colour;
};

TEST(GameCommands, ServerColourChoiceSendsOneBoardWhoseLastCharacterIsTheColour) {
    const std::vector<TColourCase> cases{
        {false, "Do you want to start a new game as White?", cWhite},
        {true, "Do you want to start a new game as Black?", cBlack},
    };
    for (const TColourCase& c : cases) {
        TRecordedStation s;
        LinkAsServer(s);
        // The colours are 0 and 1, so 1 - Colour is the other one. Starting from it makes sure
        // that the click really changes something.
        EditGame(s.Station.Session, [&](TGame& g) { g.ServerColour = 1 - c.Colour; });
        if (c.Black)
            s.Station.ToolButton12Click();
        else
            s.Station.ToolButton11Click();
        EXPECT_EQ(s.View.Boxes, (TBoxes{{"ask", c.Question}}));
        EXPECT_EQ(s.Station.Session.Game().ServerColour, c.Colour);
        // This station is the server, so its own colour has to follow the server's colour.
        EXPECT_EQ(s.Station.Session.Game().LocalColour, c.Colour);
        const auto sent = DataSent(s);
        // One board message carries both the new position and the colour, so no C0 may go out
        // beside it.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0], "B" + s.Station.Session.Game().GetBoardText() + "\r");
        // The message ends in a CR, so the colour is the last character but one.
        EXPECT_EQ(sent[0][sent[0].size() - 2], static_cast<char>('0' + c.Colour));
        EXPECT_EQ(s.View.Pressed[TToolButton::ServerAsWhite], c.Colour == cWhite);
        EXPECT_EQ(s.View.Pressed[TToolButton::ServerAsBlack], c.Colour == cBlack);
    }
}

// The Black button was clicked, but after a No the pair must again show the colour still in force,
// which is White.
TEST(GameCommands, ServerColourAnsweredNoKeepsTheColourAndItsButton) {
    TRecordedStation s;
    LinkAsServer(s);
    s.View.Answers = {false};
    s.Station.ToolButton12Click();
    EXPECT_EQ(s.Station.Session.Game().ServerColour, cWhite);
    EXPECT_TRUE(s.View.Pressed[TToolButton::ServerAsWhite]);
    EXPECT_FALSE(s.View.Pressed[TToolButton::ServerAsBlack]);
    EXPECT_TRUE(s.Transport.Written.empty());
}

// Shown is also the expected return value of ChatEditEnter. Sent is all the data joined together,
// and an empty text means that nothing went out.
struct TChatCase {
    const char* Name;
    int Link; // 0 none, 1 link up without the tag, 2 linked
    std::string Text;
    bool Shown;
    std::string Sent;
};

TEST(GameCommands, ChatLineIsShownInMaroonAndSentOnlyWhenLinked) {
    const std::vector<TChatCase> cases{
        {"empty line", 2, "", false, ""},
        {"no link", 0, "hello", true, ""},
        {"during the tag exchange", 1, "hello", true, ""},
        {"linked, kept untrimmed", 2, "  hello  ", true, "T  hello  \r"},
        {"a CR cannot end the message early", 2, "gg\rC2", true, "Tgg C2\r"},
    };
    for (const TChatCase& c : cases) {
        TRecordedStation s;
        EngineUp(s);
        if (c.Link == 1) {
            Probe(s.Station).LinkReport(0, "REMOTE", "LOCAL", "*** CONNECTED To Station REMOTE");
            s.Transport.Written.clear();
        }
        // Only this case completes the tag exchange, and only then may chat text go out.
        if (c.Link == 2) LinkAsServer(s);
        const bool emptied = s.Station.ChatEditEnter(c.Text);
        // The return value tells the caller whether the line was taken and the edit field can be
        // cleared; an empty line is not taken.
        EXPECT_EQ(emptied, c.Shown) << c.Name;
        if (c.Shown) {
            ASSERT_EQ(s.View.Talk().size(), 1u) << c.Name;
            // The operator sees the text exactly as typed, even with a CR in it. On the way out
            // the CR becomes a space; otherwise the other station would read C2 as a line of its
            // own, the command that stops the game.
            EXPECT_EQ(s.View.Talk()[0].first, c.Text) << c.Name;
            EXPECT_EQ(s.View.Talk()[0].second, OwnChatColour) << c.Name;
            // A line that did not go out says so after it.
            ASSERT_EQ(s.View.Chat.back().second, c.Sent.empty() ? EventColour : OwnChatColour)
                << c.Name;
            // The notice is an event line, which Talk leaves out. That is why Talk still has one
            // entry while the last entry of Chat is the notice.
            if (c.Sent.empty()) {
                EXPECT_TRUE(s.View.Chat.back().first.ends_with(" *** Not linked: not sent"))
                    << c.Name;
            }
        } else {
            EXPECT_TRUE(s.View.Talk().empty()) << c.Name;
        }
        EXPECT_EQ(AllDataSent(s), c.Sent) << c.Name;
    }
}

TEST(GameCommands, LongChatLineIsCutIntoFramesAndReassembledByTheReceiver) {
    TRecordedStation sender;
    LinkAsServer(sender);
    sender.Station.Settings.Paclen = 20;
    const std::string text(70, 'q');
    sender.Station.ChatEditEnter(text);
    // The letter T, 70 characters and the CR make 72 bytes; at 20 bytes a frame that is 20 + 20 +
    // 20 + 12, so four frames.
    EXPECT_EQ(DataSent(sender).size(), 4u);

    TRecordedStation receiver;
    LinkAsClient(receiver);
    // The pieces are fed in the order sent. The receiver must hold them until the CR arrives, and
    // then show one line instead of four.
    for (const std::string& piece : DataSent(sender))
        Probe(receiver.Station).ReceiveText(0, piece);
    ASSERT_EQ(receiver.View.Chat.size(), 1u);
    EXPECT_EQ(receiver.View.Chat[0].first, text);
    EXPECT_EQ(receiver.View.Chat[0].second, RemoteChatColour);
}

} // namespace
