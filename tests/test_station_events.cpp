// What a station shows beside the game and never sends: the grey link and game event lines on
// both sides of a link, the request for attention when the other station's move or chat line
// arrives while the operator is elsewhere, and the game record saved as a PDN file.
#include "game/pdn_reader.h"
#include "support/board_mouse.h"
#include "support/linked_station.h"
#include "support/pdn_text.h"
#include "support/position_builder.h"
#include "support/temp_folder.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr TUtcTime Now{2026, 12, 21, 2, 30, 5};

// A server N0BBB and a client N0AAA whose data frames reach each other when Pass is called.
struct TStationPair {
    TRecordedStation Server, Client;

    TStationPair() {
        for (TRecordedStation* s : {&Server, &Client}) {
            Probe(s->Station).UtcClock() = [] { return Now; };
            EngineUp(*s);
        }
    }
    // The link as the engines report it, the tags and the server's board, both ways.
    void Link() {
        Probe(Client.Station).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
        Probe(Server.Station).LinkReport(0, "N0AAA", "N0BBB", "*** CONNECTED To Station N0AAA");
        Probe(Client.Station).LinkReport(0, "N0BBB", "N0AAA", "*** CONNECTED With N0BBB");
        Pass();
    }
    // Hands every data frame written so far to the other station until nothing more is sent.
    void Pass() {
        for (bool more = true; more;) {
            more = false;
            for (auto [from, to] : {std::pair{&Server, &Client}, std::pair{&Client, &Server}}) {
                const std::vector<std::string> data = DataSent(*from);
                Sent[from == &Server ? 0 : 1] += AllDataSent(*from);
                from->Transport.Written.clear();
                WritableChannel(from->Station.Links, 0).Outstanding = 0;
                for (const std::string& piece : data)
                    Probe(to->Station).ReceiveText(0, piece);
                more = more || !data.empty();
            }
        }
    }
    // Everything each side sent on the link: the server's, then the client's.
    std::string Sent[2];
};

TEST(StationEvents, BothSidesShowTheLinkAndTheGameInOrderAndNothingOfItIsSent) {
    TStationPair p;
    // White to move takes Black's last man and wins; the server plays White.
    TGame position = PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}}, cWhite);
    position.ServerColour = cWhite;
    p.Server.Station.Session.SetPosition(position.GetBoardText());
    p.Link();
    p.Server.Station.ToolButton5Click(); // Start game
    p.Pass();
    Drag(p.Server.Station, "C3", "E5");
    p.Pass();
    ASSERT_EQ(p.Client.Station.Session.Game().Board, p.Server.Station.Session.Game().Board);
    // The game is over: the server stops it for the client itself, after the winning move.
    EXPECT_EQ(p.Server.Station.Session.Game().GameStarted, 0);
    EXPECT_EQ(p.Client.Station.Session.Game().GameStarted, 0);
    p.Client.Station.ToolButton9Click(); // Disconnect, and the engines report the link closed
    Probe(p.Server.Station).LinkClosed(0);
    Probe(p.Client.Station).LinkClosed(0);

    const std::vector<std::string> server{
        "02:30Z *** Link with N0AAA on port 1", "02:30Z *** N0AAA calls on port 1",
        "02:30Z *** Game link with N0AAA",      "02:30Z *** Game started",
        "02:30Z *** Game over: White wins",     "02:30Z *** Link closed"};
    const std::vector<std::string> client{
        "02:30Z *** Link with N0BBB on port 1", "02:30Z *** Game link with N0BBB",
        "02:30Z *** N0BBB started the game", "02:30Z *** Game over: White wins",
        "02:30Z *** Link closed"};
    EXPECT_EQ(p.Server.View.Events(), server);
    EXPECT_EQ(p.Client.View.Events(), client);
    EXPECT_TRUE(p.Server.View.Talk().empty());
    EXPECT_TRUE(p.Client.View.Talk().empty());
    // On the link: the tags, the board, the commands and the move, nothing else.
    EXPECT_EQ(p.Sent[0], std::string(TagLine) + "B" + position.GetBoardText() + "\rC1\r" +
                             "Move w.piece C3E5\rC2\r");
    EXPECT_EQ(p.Sent[1], TagLine);
}

TEST(StationEvents, ALinkLostWithTheEngineConnectionIsShownClosedAndAFailedCallSaysWhy) {
    TRecordedStation s;
    Probe(s.Station).UtcClock() = [] { return Now; };
    LinkAsServer(s, "N0BBB", "N0AAA", 2);
    Probe(s.Station).AGWSocketDisconnect();
    EXPECT_EQ(s.View.Events(), std::vector<std::string>{"02:30Z *** Link closed"});

    s.View.Chat.clear();
    EngineUp(s);
    Probe(s.Station).ConnectStation(0, "N0BBB", "N0CCC", "", 0);
    // The engine's answer to a call nobody took; the status text stays as it was.
    s.Station.Engine.AGWDispatch(EngineFrame('d', 0, "N0CCC", "N0BBB", ""));
    EXPECT_EQ(s.View.Events(), std::vector<std::string>{"02:30Z *** No answer from N0CCC"});
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");

    // A call without the engine is not placed.
    s.View.Chat.clear();
    Probe(s.Station).AGWSocketDisconnect();
    s.Transport.Written.clear();
    Probe(s.Station).ConnectStation(0, "N0BBB", "N0CCC", "", 0);
    s.Station.ConnectWithoutPort(); // the connect dialog without a port list
    EXPECT_EQ(s.View.Events(),
              (std::vector<std::string>{"02:30Z *** No engine: the call was not placed",
                                        "02:30Z *** No engine: the call was not placed"}));
    EXPECT_TRUE(s.Transport.Written.empty());
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");

    // A link that closes after it was up is no unanswered call.
    s.View.Chat.clear();
    LinkAsServer(s, "N0BBB", "N0AAA", 2);
    s.View.Chat.clear();
    s.Station.Engine.AGWDispatch(EngineFrame('d', 2, "N0AAA", "N0BBB", ""));
    EXPECT_EQ(s.View.Events(), std::vector<std::string>{"02:30Z *** Link closed"});
}

TEST(StationEvents, TheGameOverLineComesOnceAndOnlyFromTheMoveThatEndsTheGame) {
    TRecordedStation s;
    Probe(s.Station).UtcClock() = [] { return Now; };
    // A finished game that is loaded, redrawn and checked again says nothing.
    TGame won = PositionWith({{"E5", WhiteMan}}, cBlack);
    won.LastMove = {2, 5, 4, 3};
    s.Station.Session.SetPosition(won.GetBoardText());
    s.Station.Session.RestartRecord();
    Probe(s.Station).CheckGameEnd();
    Probe(s.Station).DrawPieces();
    EXPECT_TRUE(s.View.Events().empty());
    ASSERT_EQ(s.View.Label(TLabel::Winner), "White wins!");

    // Black ends a capture sequence of two jumps: one line, after the last jump.
    s.Station.Session.Restore(
        PositionWith({{"B6", BlackMan}, {"C5", WhiteMan}, {"E3", WhiteMan}}, cBlack));
    s.Station.Session.RestartRecord();
    ASSERT_TRUE(Probe(s.Station).TryMove(Sq("B6").Col, Sq("B6").Row, Sq("D4").Col, Sq("D4").Row));
    EXPECT_TRUE(s.View.Events().empty());
    ASSERT_TRUE(Probe(s.Station).TryMove(Sq("D4").Col, Sq("D4").Row, Sq("F2").Col, Sq("F2").Row));
    Probe(s.Station).CheckGameEnd();
    Probe(s.Station).UpdateGameStatus();
    EXPECT_EQ(s.View.Events(), std::vector<std::string>{"02:30Z *** Game over: Black wins"});
}

class Attention : public ::testing::Test {
  protected:
    // A client playing Black in a running game; the server, White, is to move.
    void SetUp() override {
        LinkAsClient(S);
        TGame server = StartPosition(cWhite);
        server.ServerColour = cWhite;
        Probe(S.Station).ReceiveText(0, "B" + server.GetBoardText() + "\rC1\r");
        ASSERT_EQ(S.Station.Session.Game().LocalColour, cBlack);
        ASSERT_EQ(S.Station.Session.Game().GameStarted, 1);
    }
    TRecordedStation S;
};

TEST_F(Attention, AMoveOrAChatLineFromTheOtherStationAsksForItWhileTheOperatorIsElsewhere) {
    struct TCase {
        const char* Name;
        bool Minimised, Deactivated;
        uint8_t Sounds;
        std::string Received;
        std::vector<bool> Asked; // one entry per request: true when it beeps
    };
    const std::vector<TCase> cases{
        {"chat while in the background", false, true, 1, "Thello\r", {true}},
        {"chat while minimised", true, false, 1, "Thello\r", {true}},
        {"chat with the sounds off", false, true, 0, "Thello\r", {false}},
        {"a move while in the background", false, true, 1, "Move w.piece C3D4\r", {true}},
        {"a packed move while minimised",
         true,
         true,
         0,
         std::string("M") + char(84) + char(112) + "\r",
         {false}},
        {"chat and a move", false, true, 1, "Thi\rMove w.piece C3D4\r", {true, true}},
        {"chat while the operator looks", false, false, 1, "Thello\r", {}},
        {"a move while the operator looks", false, false, 1, "Move w.piece C3D4\r", {}},
        {"a move the rules refuse", false, true, 1, "Move w.piece C3C4\r", {}},
        {"a command", false, true, 1, "C2\r", {}},
    };
    const TGame before = S.Station.Session.Game();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        S.Station.Session.Restore(before);
        S.View.Attentions.clear();
        Probe(S.Station).AppMinimized() = c.Minimised ? 1 : 0;
        Probe(S.Station).AppDeactivated() = c.Deactivated ? 1 : 0;
        S.Station.Settings.Sounds = c.Sounds;
        Probe(S.Station).ReceiveText(0, c.Received);
        EXPECT_EQ(S.View.Attentions, c.Asked);
    }
}

TEST_F(Attention, AReceivedCaptureSequenceAsksOnceWhenTheTurnHasPassed) {
    TGame jumps = PositionWith(
        {{"C3", WhiteMan}, {"D4", BlackMan}, {"F6", BlackMan}, {"B8", BlackMan}}, cWhite);
    jumps.ServerColour = cWhite;
    jumps.IsServer = 0;
    jumps.LocalColour = cBlack;
    jumps.GameStarted = 1;
    S.Station.Session.Restore(jumps);
    Probe(S.Station).AppDeactivated() = 1;
    Probe(S.Station).ReceiveText(0, "Move w.piece C3E5\r");
    EXPECT_TRUE(S.View.Attentions.empty()); // the opponent is still moving
    Probe(S.Station).ReceiveText(0, "Move w.piece E5G7\r");
    ASSERT_EQ(S.Station.Session.Game().SideToMove, cBlack);
    EXPECT_EQ(S.View.Attentions, std::vector<bool>{true});
}

TEST(ChatFromTheOtherStation, ControlBytesShowAsDotsSoTheLinesAfterThemStayReadable) {
    TRecordedStation s;
    LinkAsClient(s);
    s.View.Announced.clear(); // the line about the link
    const std::string line = std::string("Tab") + '\0' + "cd\x07\x1b" + "e\x85\xe9\r";
    Probe(s.Station).ReceiveText(0, line + "Tnext\r");
    ASSERT_EQ(s.View.Chat.size(), 2u);
    // Latin-1 letters stay; the C0 and C1 controls go.
    EXPECT_EQ(s.View.Chat[0].first, "ab.cd..e.\xe9");
    EXPECT_EQ(s.View.Chat[1].first, "next");
    EXPECT_EQ(s.View.Announced,
              (std::vector<std::string>{"REMOTE says: ab.cd..e.\xe9", "REMOTE says: next"}));
}

TEST(AttentionAtStart, AGameStartedForTheOperatorAndACallAskForItBeforeTheWindowWasActive) {
    // Nothing about the window has been reported yet: the operator is not looking.
    TRecordedStation client;
    LinkAsClient(client);
    Probe(client.Station).ReceiveText(0, "B" + StartPosition(cBlack).GetBoardText() + "\r");
    ASSERT_EQ(client.Station.Session.Game().LocalColour, cBlack);
    Probe(client.Station).ReceiveText(0, "C0\rC1\r");
    EXPECT_EQ(client.View.Attentions, std::vector<bool>{true});
    Probe(client.Station).ReceiveText(0, "C2\r");
    EXPECT_EQ(client.View.Attentions.size(), 1u); // stopping asks for nothing

    // A game started with the other station to move asks for nothing.
    TRecordedStation waiting;
    LinkAsClient(waiting);
    TGame whiteFirst = StartPosition(cBlack);
    whiteFirst.ServerColour = cBlack;
    Probe(waiting.Station).ReceiveText(0, "B" + whiteFirst.GetBoardText() + "\rC1\r");
    ASSERT_EQ(waiting.Station.Session.Game().LocalColour, cWhite);
    EXPECT_TRUE(waiting.View.Attentions.empty());

    TRecordedStation called;
    EngineUp(called);
    called.Station.Engine.AGWDispatch(
        EngineFrame('C', 0, "N0AAA", "LOCAL", "*** CONNECTED To Station N0AAA"));
    EXPECT_EQ(called.View.Attentions, std::vector<bool>{true});
    called.Station.ApplicationEvents1Activate();
    Probe(called.Station).ReceiveText(0, TagLine);
    Probe(called.Station).ReceiveText(0, "Thi\r");
    EXPECT_EQ(called.View.Attentions.size(), 1u); // the operator looks now
}

TEST_F(Attention, TheOperatorsOwnChatAndTheLinkEventsAskForNothing) {
    Probe(S.Station).AppDeactivated() = 1;
    EXPECT_TRUE(S.Station.ChatEditEnter("my own line"));
    Probe(S.Station).LinkClosed(0);
    EXPECT_TRUE(S.View.Attentions.empty());
}

TEST(AttentionSetting, SoundsIsSavedAndReadBack) {
    for (uint8_t sounds : {0, 1}) {
        TTempFolder folder("sounds");
        {
            TRecordedStation s(folder.Folder());
            Probe(s.Station).LoadSettings();
            s.Station.Settings.Sounds = sounds;
            Probe(s.Station).SaveSettings();
        }
        EXPECT_NE(folder.Read(SettingsFileName)
                      .find("[View]\r\nMainFormTop=0\r\nMainFormLeft=0\r\n"
                            "Sounds=" +
                            std::to_string(sounds) + "\r\n"),
                  std::string::npos);
        TRecordedStation again(folder.Folder());
        Probe(again.Station).LoadSettings();
        EXPECT_EQ(again.Station.Settings.Sounds, sounds);
    }
}

class SaveGameRecord : public ::testing::Test {
  protected:
    void SetUp() override {
        Probe(St).UtcClock() = [] { return Now; };
    }
    std::string Path(const std::string& name) const { return Folder.File(name).string(); }

    TTempFolder Folder{"game_record"};
    TRecordedStation S{Folder.Folder()};
    TStation& St = S.Station;
};

TEST_F(SaveGameRecord, AWholeGameWithACaptureSequenceAndACrowningReadsBackFromTheFile) {
    St.Session.Restore(StartPosition(cBlack));
    St.Session.RestartRecord();
    St.Session.SetPlayers("N0AAA", "N0BBB");
    ForEachJump(WholeGame, [&](int fromCol, int fromRow, int toCol, int toRow) {
        ASSERT_TRUE(Probe(St).TryMove(fromCol, fromRow, toCol, toRow));
    });
    EXPECT_EQ(S.View.Events(), std::vector<std::string>{"02:30Z *** Game over: Black wins"});

    S.View.RecordFile = Path("evening game.pdn");
    St.SaveGameRecord();
    EXPECT_TRUE(S.View.Boxes.empty());
    const std::string text = Folder.Read("evening game.pdn");
    EXPECT_EQ(text, St.Session.Record().Pdn(St.Session.Record().Tags()));
    const TPdnGame read = ReadPdn(text);
    EXPECT_EQ(read.Moves, WholeGame);
    // Every tag, and no FEN for a game from the starting position.
    const std::map<std::string, std::string> tags{{"Event", "Packet radio game"},
                                                  {"Site", "?"},
                                                  {"Date", "2026.12.21"},
                                                  {"Round", "-"},
                                                  {"White", "N0AAA"},
                                                  {"Black", "N0BBB"},
                                                  {"Result", "1-0"},
                                                  {"GameType", "21"}};
    EXPECT_EQ(read.Tags, tags);
    // No temporary file is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder.Path),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(SaveGameRecord, AGameFromASetUpPositionCarriesItsFen) {
    St.Session.Restore(
        PositionWith({{"C3", WhiteMan}, {"D4", BlackMan}, {"B8", BlackKing}}, cWhite));
    St.Session.RestartRecord();
    ASSERT_TRUE(Probe(St).TryMove(Sq("C3").Col, Sq("C3").Row, Sq("E5").Col, Sq("E5").Row));
    S.View.RecordFile = Path("set up.pdn");
    St.SaveGameRecord();
    const TPdnGame read = ReadPdn(Folder.Read("set up.pdn"));
    EXPECT_EQ(read.Tags.at("SetUp"), "1");
    EXPECT_EQ(read.Tags.at("FEN"), "W:W22:BK1,18");
    EXPECT_EQ(read.Moves, std::vector<std::string>{"22x15"});
    EXPECT_EQ(read.Tags.at("Result"), "*");
}

TEST_F(SaveGameRecord, AnExistingFileIsAddedToOrReplacedOnlyAsTheOperatorAnswers) {
    St.Session.Restore(StartPosition(cBlack));
    St.Session.RestartRecord();
    ASSERT_TRUE(Probe(St).TryMove(Sq("B6").Col, Sq("B6").Row, Sq("A5").Col, Sq("A5").Row));
    const std::string earlier = "[Event \"Earlier\"]\n[Result \"1-0\"]\n\n1. 11-15 1-0\n";
    const std::string record = St.Session.Record().Pdn(St.Session.Record().Tags());
    const std::string name = Path("games.pdn");
    const std::string addQuestion =
        "The file " + name + " already exists. Do you want to add this game after the games in it?";
    const std::string replaceQuestion =
        "Do you want to replace the file " + name + " with this game?";
    struct TCase {
        const char* Name;
        std::deque<bool> Answers;
        std::vector<std::string> Questions;
        std::string After;
    };
    const std::vector<TCase> cases{
        {"added after the earlier games", {true}, {addQuestion}, AppendedPdn(earlier, record)},
        {"replaced", {false, true}, {addQuestion, replaceQuestion}, record},
        {"neither: left as it was", {false, false}, {addQuestion, replaceQuestion}, earlier},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        {
            std::ofstream out(name, std::ios::binary);
            out << earlier;
        }
        S.View.Boxes.clear();
        S.View.AskDefaults.clear();
        S.View.Answers = c.Answers;
        S.View.RecordFile = name;
        St.SaveGameRecord();
        std::vector<std::string> asked;
        for (const auto& [kind, text] : S.View.Boxes)
            asked.push_back(kind + ": " + text);
        std::vector<std::string> expected;
        for (const std::string& q : c.Questions)
            expected.push_back("ask: " + q);
        EXPECT_EQ(asked, expected);
        // Replacing is the step that loses games: its question defaults to No.
        if (S.View.AskDefaults.size() == 2) {
            EXPECT_EQ(S.View.AskDefaults[1], TDefaultAnswer::No);
        }
        EXPECT_EQ(Folder.Read("games.pdn"), c.After);
    }
    // Appended, both games read back.
    S.View.Answers = {true};
    St.SaveGameRecord();
    EXPECT_EQ(ReadPdnGames(Folder.Read("games.pdn")).Games.size(), 2u);
}

TEST_F(SaveGameRecord, ACancelledDialogWritesNothingAndAFailedWriteNamesTheFile) {
    S.View.RecordFile = std::nullopt;
    St.SaveGameRecord();
    EXPECT_TRUE(S.View.Boxes.empty());
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path));

    std::filesystem::create_directory(Folder.File("a folder.pdn"));
    for (const std::string& name : {Path("no such folder/game.pdn"), Path("a folder.pdn")}) {
        SCOPED_TRACE(name);
        S.View.Boxes.clear();
        S.View.RecordFile = name;
        St.SaveGameRecord();
        ASSERT_EQ(S.View.Boxes.size(), 1u);
        EXPECT_EQ(S.View.Boxes[0].first, "error");
        EXPECT_TRUE(S.View.Boxes[0].second.starts_with("Cannot write the file " + name + ": "))
            << S.View.Boxes[0].second;
        EXPECT_FALSE(std::filesystem::exists(name + ".tmp"));
    }
    EXPECT_TRUE(std::filesystem::is_directory(Folder.File("a folder.pdn")));
}

} // namespace
