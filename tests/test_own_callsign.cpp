// What the station sends under which callsign: nothing at all while it is still NOCALL (no
// registration, no call placed or answered, the reason shown), the callsign set in the setup
// dialog registered at once, and link frames acted on only for the registered callsign or a
// link the station holds, never for a link from its own callsign.
#include "support/linked_station.h"
#include "support/temp_folder.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr TUtcTime Now{2026, 12, 24, 2, 30, 5};

std::string Kinds(const TRecordedStation& s) {
    std::string kinds;
    for (const TAGWFrame& frame : WrittenFrames(s))
        kinds += frame.DataKind;
    return kinds;
}

// The engine connection comes up and the engine answers the port question.
void Connect(TRecordedStation& s) {
    Probe(s.Station).UtcClock() = [] { return Now; };
    s.Transport.Connected = true;
    Probe(s.Station).AGWSocketConnect();
    EnginePorts(s, {"Port1 first radio"});
}

TEST(OwnCallsign, AStationStillCalledNocallRegistersPlacesAndAnswersNothingAndSaysWhy) {
    for (const char* call : {"NOCALL", "NOCALL-7", "nocall-15"}) {
        SCOPED_TRACE(call);
        TTempFolder folder("nocall");
        TRecordedStation s(folder.Folder());
        s.Station.Settings.MyCall = s.Station.Settings.LastCallFrom = call;
        Connect(s);
        EXPECT_EQ(Kinds(s), "mG") << "no registration";

        // Calls to the callsign, to an empty one and to the usual NOCALL find nobody here.
        s.Transport.Written.clear();
        for (const char* to : {call, "", "NOCALL"})
            s.Station.Engine.AGWReceive(
                EngineFrame('C', 0, "N0OTH", to, "*** CONNECTED To Station N0OTH\r"));
        EXPECT_EQ(Kinds(s), "");
        EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsNotConnected);
        EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");

        // Every way of calling is refused with the reason in the status bar and the chat.
        s.Station.ConnectToCall("1", "N0OTH");
        s.Station.ConnectRequested({call, "N0OTH", "", 0});
        Probe(s.Station).ConnectStation(0, "NOCALL-1", "N0OTH", "", 0);
        EXPECT_EQ(Kinds(s), "");
        EXPECT_EQ(s.View.Panel(TPanel::Hint),
                  "Set your callsign in Station Setup first: nothing is sent without it");
        EXPECT_EQ(s.View.Events(),
                  std::vector<std::string>(
                      3, "02:30Z *** Set your callsign in Station Setup first: nothing is sent "
                         "without it"));
        EXPECT_TRUE(s.View.Boxes.empty());

        // The callsign set in the setup dialog is registered at once, and answers calls.
        TSetupValues typed = s.Station.StationSetupValues();
        typed.IncomingCall = "N0NEW-1";
        s.Station.ApplyStationSetup(typed);
        const std::vector<TAGWFrame> frames = WrittenFrames(s);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].DataKind, 'X');
        EXPECT_EQ(frames[0].CallFrom, "N0NEW-1");
        EXPECT_EQ(s.Station.Settings.MyCall, "N0NEW-1");
        EXPECT_EQ(s.Station.Settings.LastCallFrom, "N0NEW-1");
        EXPECT_EQ(s.View.Title, "QUORVELANTE - Ver 0.06b - N0NEW-1");
        s.Transport.Written.clear();
        s.Station.Engine.AGWReceive(
            EngineFrame('C', 0, "N0OTH", "N0NEW-1", "*** CONNECTED To Station N0OTH\r"));
        EXPECT_EQ(DataSent(s), std::vector<std::string>{TagLine});
    }
}

// A station whose callsign is set registers it when the engine connection comes up, and
// keeps it when another one is typed in the setup dialog (that one needs a restart).
TEST(OwnCallsign, AStationWithACallsignRegistersItAtConnectAndKeepsItUntilTheRestart) {
    TTempFolder folder("owncall");
    TRecordedStation s(folder.Folder());
    s.Station.Settings.MyCall = "N0AAA-0";
    Connect(s);
    EXPECT_EQ(Kinds(s), "XmG");
    EXPECT_EQ(s.Station.Engine.RegisteredCall(), "N0AAA");
    s.Transport.Written.clear();
    TSetupValues typed = s.Station.StationSetupValues();
    typed.IncomingCall = "N0NEW";
    s.Station.ApplyStationSetup(typed);
    EXPECT_EQ(Kinds(s), "");
    EXPECT_EQ(s.Station.Settings.MyCall, "N0AAA-0");
}

TEST(OwnCallsign, LinkFramesCountOnlyForTheRegisteredCallsignOrALinkTheStationHolds) {
    TRecordedStation s;
    s.Station.Settings.MyCall = "N0AAA";
    Connect(s);
    s.Transport.Written.clear();
    // Calls to other callsigns are no calls to this station: no tag, no refusal sent.
    for (const char* to : {"NOCALL", "", "N0QQQ", "N0AAA-1"})
        s.Station.Engine.AGWReceive(
            EngineFrame('C', 0, "N0OTH", to, "*** CONNECTED To Station N0OTH\r"));
    EXPECT_EQ(Kinds(s), "");
    EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsNotConnected);

    // A call to it is answered; data and a closure for another callsign leave that link alone.
    s.Station.Engine.AGWReceive(
        EngineFrame('C', 0, "N0BBB", "N0AAA", "*** CONNECTED To Station N0BBB\r") +
        EngineFrame('D', 0, "N0BBB", "N0AAA", TagLine));
    ASSERT_TRUE(s.Station.Links.IsLinked());
    s.Transport.Written.clear();
    s.View.Chat.clear();
    for (const char* to : {"NOCALL", "", "N0QQQ"})
        s.Station.Engine.AGWReceive(
            EngineFrame('D', 0, "N0BBB", to, std::string(TagLine) + "Tnot here\r") +
            EngineFrame('d', 0, "N0BBB", to, ""));
    EXPECT_EQ(Kinds(s), "");
    EXPECT_TRUE(s.View.Chat.empty());
    EXPECT_TRUE(s.Station.Links.IsLinked());
    EXPECT_EQ(s.View.Panel(TPanel::Link), "Link with 1:N0BBB");
}

TEST(OwnCallsign, ALinkFromTheStationsOwnCallsignIsRefused) {
    for (const char* from : {"N0AAA", "N0AAA-0"}) {
        SCOPED_TRACE(from);
        TRecordedStation s;
        s.Station.Settings.MyCall = "N0AAA";
        Connect(s);
        s.Transport.Written.clear();
        s.Station.Engine.AGWReceive(
            EngineFrame('C', 0, from, "N0AAA", "*** CONNECTED To Station N0AAA\r"));
        const std::vector<TAGWFrame> frames = WrittenFrames(s);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(s.Transport.Written[0], AGWDisconnect(0, "N0AAA", from, PidNoLayer3));
        EXPECT_EQ(s.Station.Links.Channel(0).LinkState, lsNotConnected);
        EXPECT_EQ(s.View.Panel(TPanel::Link), "Not connected");
    }
}

} // namespace
