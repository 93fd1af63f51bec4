// Start-up order, the close question, shutdown with a failing save, and icon switching.
#include "app/station.h"
#include "support/file_size_limit.h"
#include "support/linked_station.h"
#include "support/recording_view.h"
#include "support/temp_folder.h"
#include "tests/support/link_table_probe.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes down, in order, the calls whose order start-up and shutdown decide.
class TOrderView : public TRecordingView {
  public:
    // Points to the list in TOrderStation, shared with the transport so that calls to both fall
    // into one order. It is null until that constructor's body runs, so the station's own
    // constructor must not make a logged call.
    std::vector<std::string>* Log = nullptr;
    // Like the other overrides here, this one logs first and then passes the call on, so the
    // values kept by TRecordingView can still be checked.
    void SetAppIcon(int index) override {
        Log->push_back("icon " + std::to_string(index));
        TRecordingView::SetAppIcon(index);
    }
    void SetPanelText(TPanel panel, const std::string& text) override {
        // Other panels are passed on without an entry, which keeps their texts out of the order
        // being compared.
        if (panel == TPanel::Link) Log->push_back("link " + text);
        TRecordingView::SetPanelText(panel, text);
    }
    void SetWindowTop(int top) override {
        Log->push_back("top " + std::to_string(top));
        TRecordingView::SetWindowTop(top);
    }
    void SetWindowLeft(int left) override {
        Log->push_back("left " + std::to_string(left));
        TRecordingView::SetWindowLeft(left);
    }
    void PressButton(TToolButton button, bool down) override {
        // Releasing a button leaves no entry. A pressed button other than ServerAsWhite is logged
        // as "press black".
        if (down)
            Log->push_back(button == TToolButton::ServerAsWhite ? "press white" : "press black");
        TRecordingView::PressButton(button, down);
    }
    void DrawBackground() override {
        Log->push_back("background");
        TRecordingView::DrawBackground();
    }
    void DrawPieces() override {
        Log->push_back("pieces");
        TRecordingView::DrawPieces();
    }
    void SetLabelText(TLabel label, const std::string& text) override {
        // The quotes make an empty text visible: clearing the label is logged as winner ''.
        if (label == TLabel::Winner) Log->push_back("winner '" + text + "'");
        TRecordingView::SetLabelText(label, text);
    }
    void ShowError(const std::string& text) override {
        Log->push_back("error");
        TRecordingView::ShowError(text);
    }
};

class TOrderTransport : public TRecordingTransport {
  public:
    std::vector<std::string>* Log = nullptr;
    // The entry is written before the attempt, so it shows that a connection was asked for, not
    // that it succeeded.
    bool Open(const std::string& host, uint16_t port) override {
        Log->push_back("open " + host + ":" + std::to_string(port));
        return TRecordingTransport::Open(host, port);
    }
    void Close() override {
        Log->push_back("close");
        TRecordingTransport::Close();
    }
};

struct TOrderStation {
    // The order of the members matters: Station is given View and Transport, and both of them
    // point to Log. Being declared earlier, each of these outlives what uses it.
    std::vector<std::string> Log;
    TOrderView View;
    TOrderTransport Transport;
    TStation Station;
    explicit TOrderStation(const std::string& folder) : Station(View, Transport, folder) {
        View.Log = &Log;
        Transport.Log = &Log;
        // A place for the window before any settings are read. A test without a stored position
        // expects to find these two numbers unchanged.
        View.Top = 104;
        View.Left = 248;
    }
};

// Everything at or after the first entry equal to from.
std::vector<std::string> From(const std::vector<std::string>& log, const std::string& from) {
    // Without a match the result is empty, so a comparison with the expected steps fails instead
    // of reading past the end. With "icon 0", "link Not connected", "top 50" and a search for the
    // second, the last two are returned.
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i] == from) return {log.begin() + static_cast<std::ptrdiff_t>(i), log.end()};
    return {};
}

} // namespace

TEST(StartUp, TheCallListFileIsReadBeforeAnyWindowShowsIt) {
    TTempFolder folder("startup");
    // A semicolon ends each of the two fields, so "N0ABC;;" is a call with an empty second field,
    // not a faulty line.
    folder.Write(CallListFileName, "NOCALL;WIDE1-1;\r\nN0ABC;;\r\n");
    TRecordedStation s(folder.Folder());
    s.Station.FormCreate();
    EXPECT_EQ(s.Station.CallList, (TCallList{{"NOCALL", "WIDE1-1"}, {"N0ABC", ""}}));
}

TEST(StartUp, StepsRunInTheirOrder) {
    TTempFolder folder("startup");
    // The address differs from the one used without a file, so the "open" entry also proves that
    // the settings were read before the connection was made. The lines end in a bare LF here,
    // while saved files use CR LF, and both must be readable.
    folder.Write(SettingsFileName, "[TNC setup]\nAGWHost=localhost\nAGWPort=8123\n"
                                   "[View]\nMainFormTop=50\nMainFormLeft=60\n");
    TOrderStation s(folder.Folder());
    s.Station.FormCreate();
    // front() on an empty log would be undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(s.Log.empty());
    EXPECT_EQ(s.Log.front(), "icon 0");
    // Channels are reset (the link state shown) before the settings, whose values come before
    // the board view, the pieces, the winner check, the server's colour and, last, the engine
    // connection. The game read is shown once, whole, when the board view is set up.
    const std::vector<std::string> expected = {"link Not connected",
                                               "top 50",
                                               "left 60",
                                               "background",
                                               "pieces",
                                               "winner ''",
                                               "press white",
                                               "open localhost:8123"};
    std::vector<std::string> tail = From(s.Log, "link Not connected");
    // Later link texts, if there are any, are taken out because their place is not under test.
    // "link Not connected" stays in, so showing it a second time would still fail the comparison.
    std::erase_if(tail, [](const std::string& e) {
        return e.rfind("link ", 0) == 0 && e != "link Not connected";
    });
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(s.Station.Beacon.Text, "[QUORVELANTE-0.06b]");
    EXPECT_EQ(s.Station.Session.Game().IsServer, 1);
    EXPECT_EQ(s.Station.Session.Game().GameStarted, 0);
    EXPECT_EQ(Probe(s.Station).AppClosing(), 0);
}

TEST(StartUp, FirstStartShowsTheStartingPositionAtTheDesignedPlace) {
    TTempFolder folder("startup");
    TOrderStation s(folder.Folder());
    s.Station.FormCreate();
    EXPECT_EQ(s.Station.Session.Game().GetBoardText(), DefaultBoardText);
    EXPECT_EQ(s.Station.Session.Game().SideToMove, cWhite);
    EXPECT_EQ(s.Station.Settings.ReverseMask, 0);
    // With no stored position the window must stay where the view had it, at the numbers set in
    // TOrderStation's constructor.
    EXPECT_EQ(s.View.Top, 104);
    EXPECT_EQ(s.View.Left, 248);
    EXPECT_EQ(s.View.Label(TLabel::Winner), "");
    // The engine connection is the last step of start-up, so its entry has to close the log.
    EXPECT_EQ(s.Log.back(), "open 127.0.0.1:8000");
}

TEST(StartUp, StoredFinishedGameShowsItsWinner) {
    TTempFolder folder("startup");
    // Only black pieces are left and Black made the last move, to E5.
    std::string board(64, '0');
    board[SquareIndex(3, 4)] = 'p';
    board[SquareIndex(0, 1)] = 'k';
    folder.Write(SettingsFileName, "[Game]\nBoardInfo=" + board + "2534" + "01\n");
    TOrderStation s(folder.Folder());
    s.Station.FormCreate();
    // The file holds only the position and the move, so the winner has to be worked out from them
    // during start-up.
    EXPECT_EQ(s.View.Label(TLabel::Winner), "Black wins!");
}

TEST(CloseQuery, OnlyAnOpenLinkAsksAndNoKeepsItRunning) {
    struct Case {
        uint8_t linkState;
        bool answer;
        bool asked;
        bool closes;
    };
    // A link being set up or taken down counts as open too. In the first row the answer waiting is
    // No although the program must close, so a question asked there by mistake would also show in
    // the result.
    const Case cases[] = {
        {lsNotConnected, false, false, true}, {lsConnecting, true, true, true},
        {lsConnecting, false, true, false},   {lsConnected, false, true, false},
        {lsConnected, true, true, true},      {lsDisconnecting, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "link state " << int(c.linkState) << " answer " << c.answer);
        TTempFolder folder("close");
        TRecordedStation s(folder.Folder());
        // The state is written straight into the channel, so the question is tested without any
        // exchange with the engine.
        WritableChannel(s.Station.Links, 0).LinkState = c.linkState;
        s.View.Answers.push_back(c.answer);
        EXPECT_EQ(s.Station.FormCloseQuery(), c.closes);
        if (c.asked) {
            ASSERT_EQ(s.View.Boxes.size(), 1u);
            EXPECT_EQ(s.View.Boxes[0].first, "ask");
            EXPECT_EQ(s.View.Boxes[0].second,
                      "Some connections are still active. Do you want to close the program?");
            // Enter must not close the program and drop the link by accident.
            EXPECT_EQ(s.View.AskDefaults, std::vector<TDefaultAnswer>{TDefaultAnswer::No});
        } else {
            EXPECT_TRUE(s.View.Boxes.empty());
        }
        // The query only asks. Even after a Yes the link and the closing flag are untouched, as it
        // is BeginClose or FormClose that starts the closing.
        EXPECT_EQ(s.Station.Links.Channel(0).LinkState, c.linkState);
        EXPECT_EQ(Probe(s.Station).AppClosing(), 0);
    }
}

TEST(Shutdown, CloseAsksTheEngineToEndTheLinkThenSavesAndDropsTheConnection) {
    // A link being set up is called off as well; a free channel is left alone.
    for (uint8_t state : {lsNotConnected, lsConnecting, lsConnected, lsDisconnecting}) {
        SCOPED_TRACE(int(state));
        TTempFolder folder("shutdown");
        TOrderStation s(folder.Folder());
        // This must come before the channel is filled in, because start-up resets the channels and
        // would wipe out the state under test.
        s.Station.FormCreate();
        EngineUp(s);
        TTermChannel& channel = WritableChannel(s.Station.Links, 0);
        if (state != lsNotConnected) {
            channel.LocalCall = "LOCAL";
            channel.RemoteCall = "REMOTE";
            channel.RadioPort = 2;
            channel.LinkState = state;
        }
        // The file keeps this as a flag: a mask of 7 is saved as ReverseBoard=1.
        s.Station.Settings.ReverseMask = 7;
        s.Log.clear();
        s.Station.FormClose();
        EXPECT_EQ(Probe(s.Station).AppClosing(), 1);
        EXPECT_NE(folder.Read(SettingsFileName).find("ReverseBoard=1"), std::string::npos);
        // The connection goes last, since the disconnect request below still has to travel over
        // it.
        EXPECT_EQ(s.Log.back(), "close");
        std::vector<std::string> requests;
        // Each state but the free one gives exactly one request, made out with the port and calls
        // set in the channel above. A link already in lsDisconnecting is asked as well.
        if (state != lsNotConnected)
            requests.push_back(AGWDisconnect(2, "LOCAL", "REMOTE", PidNoLayer3));
        EXPECT_EQ(s.Transport.Written, requests);
    }
}

TEST(Shutdown, WhileTheLinksCloseOnlyTheirClosingReportsAreActedOn) {
    TRecordedStation s;
    LinkAsServer(s);
    // Gives the port list a known content, so that the second list sent during closing can be seen
    // to change nothing.
    EnginePorts(s, {"Port1"});
    // Sets the closing flag and asks for the disconnect but leaves the connection open, since the
    // engine's answer has to come back over it.
    s.Station.BeginClose();
    EXPECT_EQ(Probe(s.Station).AppClosing(), 1);
    EXPECT_EQ(s.Transport.Written,
              std::vector<std::string>{AGWDisconnect(0, "LOCAL", "REMOTE", PidNoLayer3)});
    // Radio port 0 is shown to the operator as 1.
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Disconnecting from 1:REMOTE");
    EXPECT_TRUE(s.Station.LinksClosing());
    // Emptied so that the check further down sees only what the frames and the tick cause.
    s.Transport.Written.clear();

    // Frames are still read, but a port list, chat, a call or a refusal does nothing, and a
    // count sends nothing more on a link asked to end.
    WritableChannel(s.Station.Links, 0).Outstanding = 3;
    // A line waiting to go out, with a count above zero. The count in the 'Y' frame must be taken
    // over, from 3 to 0, without this line being sent.
    WritableChannel(s.Station.Links, 0).SendQueue = "C1\r";
    // All five frames arrive in one read, so each must be consumed to its full length for the next
    // to be found. The zero bytes are built with an explicit count, because a plain literal would
    // end at the first of them.
    Probe(s.Station).AGWSocketRead(EngineFrame('G', 0, "", "", "1;Other;") +
                                   EngineFrame('D', 0, "REMOTE", "LOCAL", "Thello\r") +
                                   EngineFrame('C', 0, "OTHER", "LOCAL", "*** CONNECTED To OTHER") +
                                   EngineFrame('Y', 0, "LOCAL", "REMOTE", std::string(4, '\0')) +
                                   EngineFrame('X', 0, "LOCAL", "", std::string(1, '\0')));
    s.Station.TimerTick();
    EXPECT_EQ(s.Station.Engine.Ports(), std::vector<std::string>{"Port1"});
    EXPECT_TRUE(s.View.Chat.empty());
    EXPECT_TRUE(s.View.Boxes.empty());
    EXPECT_TRUE(s.Transport.Written.empty());
    EXPECT_EQ(s.Station.Links.Channel(0).Outstanding, 0);
    // A count of zero is not the end of the link: the station goes on waiting until the 'd' report
    // below frees the channel.
    EXPECT_TRUE(s.Station.LinksClosing());

    Probe(s.Station).AGWSocketRead(EngineFrame('d', 0, "REMOTE", "LOCAL", "*** DISCONNECTED"));
    EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsNotConnected);
    EXPECT_FALSE(s.Station.LinksClosing());
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");

    // Once the wait is over, nothing more is read.
    s.Station.FormClose();
    // The link has already ended, so there is nobody left to ask for a disconnect.
    EXPECT_TRUE(s.Transport.Written.empty());
    Probe(s.Station).AGWSocketRead(EngineFrame('C', 0, "OTHER", "LOCAL", "*** CONNECTED To OTHER"));
    EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsNotConnected);
    EXPECT_TRUE(s.Transport.Written.empty());
}

// A goodbye still on its way when closing begins would be dropped by a disconnect asked for
// at once: the link ends when the engine reports none of its frames left, or when the wait
// is over.
TEST(Shutdown, ALinkWithItsLastLinesOnTheWayEndsWhenTheEngineHasSentThem) {
    // Both endings share the same beginning, up to the first count of 2. Then either FormClose
    // cuts the wait short or the engine reports zero.
    for (bool waitRunsOut : {false, true}) {
        SCOPED_TRACE(waitRunsOut ? "the wait runs out" : "the engine reports them sent");
        TRecordedStation s;
        LinkAsServer(s);
        s.Station.SendMessage("TThe station closes down now, 73\r");
        s.Transport.Written.clear();
        s.Station.BeginClose();
        // Unlike the idle link in the test before, this one has just sent a line, so BeginClose
        // holds the disconnect back and the panel still shows the link as standing.
        EXPECT_TRUE(s.Transport.Written.empty());
        EXPECT_TRUE(s.Station.LinksClosing());
        EXPECT_EQ(s.View.Panel(TPanel::Link), "Link with 1:REMOTE");
        const std::string ask = AGWAskOutstanding(0, "LOCAL", "REMOTE");
        const std::string disconnect = AGWDisconnect(0, "LOCAL", "REMOTE", PidNoLayer3);
        // The count is four bytes with the lowest first, so 2, 0, 0, 0 means two frames still to
        // be sent. The length of 4 is passed because the string would otherwise stop after the
        // first byte.
        const std::string count2 =
            EngineFrame('Y', 0, "LOCAL", "REMOTE", std::string("\2\0\0\0", 4));
        const std::string none = EngineFrame('Y', 0, "LOCAL", "REMOTE", std::string(4, '\0'));
        // A closing tick asks the engine for the count. The answer of 2 leaves things as they are,
        // so the question is the only thing written.
        s.Station.ClosingTick();
        Probe(s.Station).AGWSocketRead(count2);
        EXPECT_EQ(s.Transport.Written, std::vector<std::string>{ask});
        s.Transport.Written.clear();
        if (waitRunsOut) {
            // The end of the wait takes precedence: the disconnect goes out although the last
            // count was still 2.
            s.Station.FormClose();
            EXPECT_EQ(s.Transport.Written, std::vector<std::string>{disconnect});
            continue;
        }
        s.Station.ClosingTick();
        // The zero count itself sets off the disconnect, within this read and without another
        // tick. That is why the request follows the question directly.
        Probe(s.Station).AGWSocketRead(none);
        EXPECT_EQ(s.Transport.Written, (std::vector<std::string>{ask, disconnect}));
        EXPECT_EQ(s.View.Panel(TPanel::Link), "Disconnecting from 1:REMOTE");
        // Asking is not enough. The link counts as closing until the engine confirms with 'd'.
        EXPECT_TRUE(s.Station.LinksClosing());
        Probe(s.Station).AGWSocketRead(EngineFrame('d', 0, "REMOTE", "LOCAL", "*** DISCONNECTED"));
        EXPECT_FALSE(s.Station.LinksClosing());
        s.Transport.Written.clear();
        s.Station.FormClose();
        EXPECT_TRUE(s.Transport.Written.empty()) << "nothing is asked twice";
    }
}

TEST(Shutdown, NothingIsAwaitedWithoutALinkOrWithoutTheEngine) {
    TRecordedStation idle;
    EngineUp(idle);
    idle.Station.BeginClose();
    // False straight after BeginClose, so a caller that waits on this has nothing to wait for.
    EXPECT_FALSE(idle.Station.LinksClosing());
    EXPECT_TRUE(idle.Transport.Written.empty());

    TRecordedStation lost;
    LinkAsServer(lost);
    lost.Station.BeginClose();
    // Without this the last check would also pass for a station that had not been waiting at all.
    ASSERT_TRUE(lost.Station.LinksClosing());
    // The engine going away ends every link with it.
    lost.Transport.Connected = false;
    Probe(lost.Station).AGWSocketDisconnect();
    EXPECT_FALSE(lost.Station.LinksClosing());
}

TEST(Shutdown, FailedSaveShowsTheErrorAndStillCloses) {
    TTempFolder folder("shutdown");
    // An earlier file has to exist, as its text is compared after the failed save.
    folder.Write(SettingsFileName, "[Game]\nReverseBoard=0\n");
    TOrderStation s(folder.Folder());
    s.Station.FormCreate();
    EngineUp(s);
    s.Station.Settings.ReverseMask = 7;
    // Drops the start-up entries, so the exact comparison below covers FormClose alone.
    s.Log.clear();
    {
        const TFileSizeLimit fullDisk(4);
        EXPECT_NO_THROW(s.Station.FormClose());
    }
    // The error is shown while the connection is still up, and the failure does not keep the
    // connection from being closed. An exception leaving FormClose would have skipped that step.
    EXPECT_EQ(s.Log, (std::vector<std::string>{"error", "close"}));
    ASSERT_EQ(s.View.Boxes.size(), 1u);
    EXPECT_NE(s.View.Boxes[0].second.find(folder.File(SettingsFileName).string()),
              std::string::npos)
        << s.View.Boxes[0].second;
    // The old file survives whole, neither cut short nor partly overwritten. Only the new mask of
    // 7 is lost.
    EXPECT_EQ(folder.Read(SettingsFileName), "[Game]\nReverseBoard=0\n");
    EXPECT_EQ(Probe(s.Station).AppClosing(), 1);
}

TEST(AppIcon, SameIndexIsNotLoadedAgain) {
    TRecordedStation s;
    // The first call loads the icon even though its index is 0, so the station must not start out
    // taking 0 as already shown.
    Probe(s.Station).SetAppIcon(0);
    Probe(s.Station).SetAppIcon(0);
    Probe(s.Station).SetAppIcon(1);
    Probe(s.Station).SetAppIcon(1);
    // Only the index now showing is remembered: 0 was loaded before, but 1 has replaced it, so it
    // is loaded again. Five calls give three loads.
    Probe(s.Station).SetAppIcon(0);
    EXPECT_EQ(s.View.Icons, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(Probe(s.Station).CurrentAppIcon(), 0);
}

TEST(AppIcon, AttentionShowsOnlyWhileTheOperatorIsElsewhere) {
    struct Step {
        const char* event;
        int iconAfter;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    // The steps of a case build on each other, and the number is the icon expected after that
    // step. In the last case, restoring the window does not count as the operator being back,
    // since the program is still inactive: activity then shows icon 1, and only activating brings
    // back 0.
    const std::vector<Case> cases = {
        {"never activated: the operator is elsewhere",
         {{"activity", 1}, {"activate", 0}, {"activity", 0}}},
        {"active: activity changes nothing", {{"activate", 0}, {"activity", 0}}},
        {"minimised then restored",
         {{"activate", 0},
          {"minimise", 0},
          {"activity", 1},
          {"activity", 1},
          {"restore", 0},
          {"activity", 0}}},
        {"deactivated then activated",
         {{"activate", 0}, {"deactivate", 0}, {"activity", 1}, {"activate", 0}, {"activity", 0}}},
        {"restored while still inactive keeps watching",
         {{"activate", 0},
          {"deactivate", 0},
          {"minimise", 0},
          {"restore", 0},
          {"activity", 1},
          {"activate", 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new station for each case, so no case inherits whether the one before ended active or
        // minimised.
        TRecordedStation s;
        Probe(s.Station).SetAppIcon(0);
        for (const auto& step : c.steps) {
            const std::string e = step.event;
            // Events are matched by their text. A misspelt name would match none of these lines,
            // and the icon would be checked with nothing having happened.
            if (e == "activity") Probe(s.Station).NotifyActivity();
            if (e == "minimise") s.Station.ApplicationEvents1Minimize();
            if (e == "restore") s.Station.ApplicationEvents1Restore();
            if (e == "activate") s.Station.ApplicationEvents1Activate();
            if (e == "deactivate") s.Station.ApplicationEvents1Deactivate();
            EXPECT_EQ(Probe(s.Station).CurrentAppIcon(), step.iconAfter) << "after " << e;
        }
    }
}
