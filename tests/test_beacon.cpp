// Beacons: the timed countdown driven by the timer tick, the "Send beacon" button, the beacon
// ports, "M" versus "V" frames, and the states in which nothing goes out.
#include "agw/ax25_agw.h"
#include "tests/support/linked_station.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A station whose engine is up and has reported two radio ports.
struct BeaconStation : TRecordedStation {
    explicit BeaconStation(uint16_t interval = 0, const std::string& ports = "1") {
        Probe(Station).InitBeacon();
        Station.Settings.MyCall = "N0AAA";
        Station.Beacon.Call = "BEACON";
        Station.Beacon.Ports = ports;
        Station.Beacon.Interval = interval;
        EngineUp(*this);
        EnginePorts(*this, {"Port1", "Port2"});
    }
    std::vector<TAGWFrame> Beacons() const {
        std::vector<TAGWFrame> beacons;
        for (const TAGWFrame& frame : WrittenFrames(*this))
            if (frame.DataKind == 'M' || frame.DataKind == 'V') beacons.push_back(frame);
        return beacons;
    }
    std::vector<int> BeaconPorts() const {
        std::vector<int> ports;
        for (const TAGWFrame& frame : Beacons())
            ports.push_back(frame.PortNum);
        return ports;
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            Station.TimerTick();
    }
};

TEST(Beacon, FirstTimedBeaconLeavesAfterTheIntervalThenEveryInterval) {
    BeaconStation s(10);
    // 10 minutes are 600 ticks. The 600th sends and sets the counter back to 0, so the next beacon
    // again needs a full 600.
    s.Ticks(599);
    EXPECT_TRUE(s.Beacons().empty());
    s.Ticks(1);
    EXPECT_EQ(s.Beacons().size(), 1u);
    EXPECT_EQ(s.Station.Beacon.Counter, 0);
    s.Ticks(599);
    EXPECT_EQ(s.Beacons().size(), 1u);
    s.Ticks(1);
    EXPECT_EQ(s.Beacons().size(), 2u);
}

TEST(Beacon, PressingSendBeaconSendsAtOnceAndKeepsTheTimedSchedule) {
    BeaconStation s(1);
    s.Ticks(30);
    s.Station.ToolButton17Click();
    EXPECT_EQ(s.Beacons().size(), 1u);
    // The button leaves the counter at 30, so the timed beacon still falls on tick 60; a reset
    // would have moved it to tick 90.
    EXPECT_EQ(s.Station.Beacon.Counter, 30);
    s.Ticks(29);
    EXPECT_EQ(s.Beacons().size(), 1u);
    s.Ticks(1);
    EXPECT_EQ(s.Beacons().size(), 2u);
}

TEST(Beacon, IntervalZeroSendsNoTimedBeaconButTheButtonStillSends) {
    BeaconStation s(0);
    // With the interval at 0 a tick clears the seconds already counted, so none are left over for
    // an interval set later.
    s.Station.Beacon.Counter = 5;
    s.Ticks(1);
    EXPECT_EQ(s.Station.Beacon.Counter, 0);
    s.Ticks(3000);
    EXPECT_TRUE(s.Beacons().empty());
    s.Station.ToolButton17Click();
    EXPECT_EQ(s.Beacons().size(), 1u);
}

TEST(Beacon, ShorterIntervalThanTheSecondsCountedSendsAtTheNextTick) {
    BeaconStation s(10);
    s.Ticks(300);
    s.Station.Beacon.Interval = 1; // changed in the station setup
    // After 300 ticks the new interval of 60 seconds has long passed. The check for a due beacon
    // must therefore be "at least": a counter compared for equality with 60 would run on without a
    // match.
    s.Ticks(1);
    EXPECT_EQ(s.Beacons().size(), 1u);
    EXPECT_EQ(s.Station.Beacon.Counter, 0);
}

TEST(Beacon, BeaconPortsAreTakenInTheirOrderWhenTheEngineHasThem) {
    struct Case {
        std::string ports;
        std::vector<int> sentOn; // engine ports, 0 for the first
    };
    // 513 is 2 * 256 + 1 and so means port 1, while 256 leaves 0, which is no port. The 3 in "1,3"
    // finds no third engine port and is passed over. "1,1" sends twice, as repeats are kept.
    const std::vector<Case> cases = {
        {"1", {0}},          {"1,3", {0}},    {"2,1", {1, 0}},
        {"257", {0}}, // low 8 bits
        {"513", {0}},        {"256", {}},     {" 2 , 1 ", {1, 0}},
        {"P2,,x1;", {1, 0}}, // only the digits count
        {"0", {}},           {"-1", {0}},     {",", {}},
        {"abc", {}},         {"1,1", {0, 0}}, {"99999999999", {}}, // too large to be a number: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ports);
        BeaconStation s(0, c.ports);
        s.Station.ToolButton17Click();
        EXPECT_EQ(s.BeaconPorts(), c.sentOn);
        EXPECT_TRUE(s.View.Boxes.empty());
    }
}

TEST(Beacon, PortsTheEngineCallsInvalidGetNoBeaconAndTheOthersKeepTheirNumbers) {
    BeaconStation s(0, "1,2,3,4");
    EnginePorts(s, {"Port1 first soundcard mono", "Port2 INVALID CHANNEL",
                    "Port3 second soundcard mono", "Port4 INVALID CHANNEL"});
    s.Station.ToolButton17Click();
    // Ports 2 and 4 are skipped but keep their place in the list, so port 3 still goes out as
    // PortNum 2. Closing the gap would have sent it as 1.
    EXPECT_EQ(s.BeaconPorts(), (std::vector<int>{0, 2}));
}

TEST(Beacon, DirectBeaconIsAnUnprotoFrameAndOneViaDigipeatersNamesThemInOrder) {
    BeaconStation direct;
    direct.Station.ToolButton17Click();
    ASSERT_EQ(direct.Transport.Written.size(), 1u);
    EXPECT_EQ(direct.Transport.Written[0], AGWUnproto(0, "N0AAA", "BEACON", 0xF0, IdentTag));
    const TAGWFrame frame = direct.Beacons().at(0);
    EXPECT_EQ(frame.DataKind, 'M');
    EXPECT_EQ(frame.PID, 0xF0);
    EXPECT_EQ(frame.CallFrom, "N0AAA");
    EXPECT_EQ(frame.CallTo, "BEACON");
    EXPECT_EQ(frame.Data, "[QUORVELANTE-0.06b]"); // no line end

    BeaconStation via;
    via.Station.Beacon.Digi = "WIDE1-1,RELAY";
    via.Station.ToolButton17Click();
    ASSERT_EQ(via.Beacons().size(), 1u);
    EXPECT_EQ(via.Beacons()[0].DataKind, 'V');
    // The block is a count byte and two ten-byte fields, 21 bytes, with the beacon text right
    // behind it.
    EXPECT_EQ(via.Beacons()[0].Data,
              std::string("\x02WIDE1-1\0\0\0RELAY\0\0\0\0\0", 21) + "[QUORVELANTE-0.06b]");
}

TEST(Beacon, AStationStillCalledNocallSendsNoBeaconAndSaysWhyOnce) {
    BeaconStation s(1);
    s.Station.Settings.MyCall = "NOCALL";
    s.Ticks(60);
    EXPECT_TRUE(s.Beacons().empty());
    EXPECT_EQ(s.View.Panel(TPanel::Hint), NoCallBeaconText);
    // The game's hints take the panel again; the next timed beacon says nothing more.
    s.View.SetPanelText(TPanel::Hint, "Black moving...");
    s.Ticks(60);
    EXPECT_EQ(s.View.Panel(TPanel::Hint), "Black moving...");
    // "Send beacon" pressed says it again, and nothing goes out.
    s.Station.ToolButton17Click();
    EXPECT_EQ(s.View.Panel(TPanel::Hint), NoCallBeaconText);
    EXPECT_TRUE(s.Beacons().empty());
    EXPECT_TRUE(s.View.Boxes.empty());
}

TEST(Beacon, NothingIsSentOrShownWhileTheEngineIsDownOrHasNoPorts) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this plain function pointer. It runs on a station
        // already up with two ports, so the one condition it changes is what stops the sending.
        void (*prepare)(BeaconStation&);
    };
    const std::vector<Case> cases = {
        {"engine down",
         [](BeaconStation& s) {
             // A connect that cannot even start: the ports of the last connection stay.
             s.Transport.OpenSucceeds = false;
             EngineReconnecting(s);
         }},
        {"engine connecting", [](BeaconStation& s) { EngineReconnecting(s); }},
        {"no engine ports", [](BeaconStation& s) { EnginePorts(s, {}); }},
        {"no beacon ports", [](BeaconStation& s) { s.Station.Beacon.Ports.clear(); }},
        {"no beacon text", [](BeaconStation& s) { s.Station.Beacon.Text.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BeaconStation s(1);
        c.prepare(s);
        s.Station.ToolButton17Click();
        s.Ticks(60); // the timed beacon falls due and is lost
        EXPECT_TRUE(s.Beacons().empty());
        EXPECT_TRUE(s.View.Boxes.empty());
        // The counter back at 0 after 60 ticks shows that the beacon was dropped when it fell due,
        // not put off until the engine returns.
        EXPECT_EQ(s.Station.Beacon.Counter, 0);
    }
}

TEST(Beacon, LongTextGoesOutInPiecesOf255BytesOnEveryPort) {
    BeaconStation s(0, "1,2");
    const std::string text = std::string(255, 'a') + std::string(255, 'b') + "tail";
    Probe(s.Station).SendBeacon(text);
    std::vector<std::string> data;
    for (const TAGWFrame& frame : s.Beacons())
        data.push_back(frame.Data);
    EXPECT_EQ(data, (std::vector<std::string>{std::string(255, 'a'), std::string(255, 'a'),
                                              std::string(255, 'b'), std::string(255, 'b'), "tail",
                                              "tail"}));
    EXPECT_EQ(s.BeaconPorts(), (std::vector<int>{0, 1, 0, 1, 0, 1}));
}

} // namespace
