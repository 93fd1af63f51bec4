// The station's side of the setup dialog: the values it is filled with, and what a confirmed
// dialog changes: the settings, the settings file and, for a new address, the engine link.
#include "app/station.h"
#include "support/file_size_limit.h"
#include "support/linked_station.h"
#include "support/recording_view.h"
#include "support/setup_cases.h"
#include "support/temp_folder.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Members are built in the order they are declared and destroyed in reverse: the folder comes
// first because S is given its path, and the station is gone before the folder object is.
struct StationSetup : ::testing::Test {
    TTempFolder Folder{"station_setup"};
    TRecordedStation S{Folder.Folder()};
    TStation& St = S.Station;

    void SetUp() override {
        St.FormCreate(); // the defaults, without a settings file
        EngineUp(S);
    }
    std::string Settings() const { return Folder.Read(SettingsFileName); }
};

TEST_F(StationSetup, DialogIsFilledWithTheValuesInForce) {
    // This has to come before the assignments below, while the station still holds what FormCreate
    // gave it.
    EXPECT_TRUE(St.StationSetupValues() == DefaultSetupValues());

    St.Settings.IncomingCall = "G0ABC";
    St.Settings.Paclen = 128;
    St.Settings.AGWPort = 8001;
    St.Settings.AGWHost = "engine";
    St.Settings.CompressedMoves = 1;
    // The values go in by position: 5 is read back as the interval, WIDE1-1 as the digi, CQ as the
    // call and 1,2 as the ports. The text is taken from the beacon itself, so it stays as it was.
    St.Beacon = {5, "WIDE1-1", "CQ", St.Beacon.Text, 0, "1,2"};
    const TSetupValues now = St.StationSetupValues();
    EXPECT_EQ(now.IncomingCall, "G0ABC");
    EXPECT_EQ(now.Paclen, "128");
    EXPECT_EQ(now.AGWPort, "8001");
    EXPECT_EQ(now.AGWHost, "engine");
    EXPECT_TRUE(now.CompressedMoves);
    EXPECT_EQ(now.BeaconInterval, "5");
    EXPECT_EQ(now.BeaconDigi, "WIDE1-1");
    EXPECT_EQ(now.BeaconCall, "CQ");
    EXPECT_EQ(now.BeaconPorts, "1,2");
}

TEST_F(StationSetup, ConfirmedValuesAreTakenTrimmedAndSavedButTheCallsignInUseStays) {
    TSetupValues typed;
    typed.IncomingCall = " G0ABC-7 ";
    typed.BeaconCall = " CQ ";
    // Blanks go from the ends only. Those around the comma are kept, so both the beacon and the
    // file get "WIDE1-1 , RELAY".
    typed.BeaconDigi = " WIDE1-1 , RELAY ";
    typed.BeaconInterval = " 0 ";
    typed.BeaconPorts = " 1, 2 ";
    // Host and port are the same text as the address in force, which is why the connection must
    // still be up at the end.
    typed.AGWHost = "127.0.0.1";
    typed.AGWPort = "8000";
    typed.Paclen = " 255 ";
    typed.CompressedMoves = true;
    // Both calls are set to something other than the typed one, so the checks below would notice
    // if the new IncomingCall were copied over them.
    St.Settings.MyCall = St.Settings.LastCallFrom = "G0OLD";
    St.ApplyStationSetup(typed);

    EXPECT_EQ(St.Settings.IncomingCall, "G0ABC-7");
    EXPECT_EQ(St.Settings.MyCall, "G0OLD");
    EXPECT_EQ(St.Settings.LastCallFrom, "G0OLD");
    EXPECT_EQ(St.Beacon.Call, "CQ");
    EXPECT_EQ(St.Beacon.Digi, "WIDE1-1 , RELAY");
    EXPECT_EQ(St.Beacon.Interval, 0);
    EXPECT_EQ(St.Beacon.Ports, "1, 2");
    EXPECT_EQ(St.Settings.Paclen, 255);
    EXPECT_EQ(St.Settings.CompressedMoves, 1);
    const std::string file = Settings();
    // Each value is looked for together with its line end, so a blank left behind it would be
    // found out: "Paclen=255 " followed by CR LF does not contain "Paclen=255" followed by CR LF.
    for (const char* line : {"IncomingCall=G0ABC-7\r\n", "BeaconCall=CQ\r\n",
                             "BeaconDigi=WIDE1-1 , RELAY\r\n", "BeaconPorts=1, 2\r\n",
                             "BeaconInterval=0\r\n", "Paclen=255\r\n", "CompressedMoves=1\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
    EXPECT_TRUE(S.Transport.Connected);
    EXPECT_TRUE(S.View.Boxes.empty());
}

TEST_F(StationSetup, AnAddressTextThatDiffersAsTypedDropsTheEngineConnection) {
    struct Case {
        const char* Host;
        const char* Port;
        bool Reconnects;
    };
    const Case cases[] = {
        {"127.0.0.1", "8000", false}, {"127.0.0.1", "08000", true}, {"127.0.0.1", "8001", true},
        {"localhost", "8000", true},  {"127.0.0.1 ", "8000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Host) + ":" + c.Port);
        // The row before has left its own address in force and may have dropped the connection, so
        // both are put back. Otherwise the localhost row would be compared with port 8001.
        St.Settings.AGWHost = "127.0.0.1";
        St.Settings.AGWPort = 8000;
        EngineUp(S);
        TSetupValues typed = St.StationSetupValues();
        typed.AGWHost = c.Host;
        typed.AGWPort = c.Port;
        typed.BeaconCall = "CQ"; // beacon changes alone never reconnect
        St.ApplyStationSetup(typed);
        EXPECT_EQ(S.Transport.Connected, !c.Reconnects);
    }
    // The last row typed the host with a blank behind it. It counted as a change, but the setting
    // holds the trimmed text.
    EXPECT_EQ(St.Settings.AGWHost, "127.0.0.1");
    EXPECT_EQ(St.Settings.AGWPort, 8000);
}

TEST_F(StationSetup, ValuesTakenAreTheOnesTheNextStartReads) {
    // Line breaks pasted into a field pass the checks where they stand beside blanks, but
    // cannot stand in the settings file: they are dropped when the values are taken.
    TSetupValues typed = St.StationSetupValues();
    // Nothing is put in place of a break, so the two halves join up as engine.lan.
    typed.AGWHost = "engine\r\n.lan";
    typed.BeaconDigi = "WIDE1-1,\r\rRELAY\r";
    typed.BeaconPorts = "1,\r2";
    typed.IncomingCall = "\nG0ABC";
    St.ApplyStationSetup(typed);
    EXPECT_EQ(St.Settings.AGWHost, "engine.lan");
    EXPECT_EQ(St.Beacon.Digi, "WIDE1-1,RELAY");
    EXPECT_EQ(St.Beacon.Ports, "1,2");
    EXPECT_EQ(St.Settings.IncomingCall, "G0ABC");
    for (const char* line : {"AGWHost=engine.lan\r\n", "BeaconDigi=WIDE1-1,RELAY\r\n",
                             "BeaconPorts=1,2\r\n", "IncomingCall=G0ABC\r\n"})
        EXPECT_NE(Settings().find(line), std::string::npos) << line;
    // A second station on the same folder plays the next start. Comparing all its dialog values
    // with those of the first shows up a value that memory and file hold differently.
    TRecordedStation next(Folder.Folder());
    Probe(next.Station).LoadSettings();
    EXPECT_TRUE(next.Station.StationSetupValues() == St.StationSetupValues());
    EXPECT_TRUE(S.View.Boxes.empty());
}

TEST_F(StationSetup, SettingsFileThatCannotBeWrittenIsReportedNamingIt) {
    TSetupValues typed = St.StationSetupValues();
    typed.IncomingCall = "G0ABC";
    {
        // A limit of 4 is too small for the settings, so the save fails. The inner block ends the
        // limiter's life before the checks run.
        const TFileSizeLimit fullDisk(4);
        St.ApplyStationSetup(typed);
    }
    // This must stop the test when it fails, because Boxes[0] is read next and would be out of
    // range in an empty list.
    ASSERT_EQ(S.View.Boxes.size(), 1u);
    EXPECT_EQ(S.View.Boxes[0].first, "error");
    EXPECT_NE(S.View.Boxes[0].second.find(Folder.Folder() + SettingsFileName), std::string::npos);
    // There was no file before, and a failed save must not leave a partly written one for the next
    // start to read.
    EXPECT_FALSE(std::filesystem::exists(Folder.File(SettingsFileName)));
}

} // namespace
