// The settings file: defaults, reading edge cases, the exact file written, restarts.
#include "app/station.h"
#include "support/file_size_limit.h"
#include "support/position_builder.h"
#include "support/recording_view.h"
#include "support/session_edit.h"
#include "support/temp_folder.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Checks how settings, beacon, session and window place get from the settings file into a station
// and back. A test prepares a temporary folder, with or without a file, builds a station on it and
// calls LoadSettings through Probe; the saving tests then call SaveSettings and compare the text.
// A restart is played by building another station on the same folder, so that what it knows of the
// earlier one has come through the file. The text below is what a save of untouched defaults must
// produce, byte for byte, including order and CR LF line ends.
const char* const DefaultFile = "[Game]\r\n"
                                "CompressedMoves=0\r\n"
                                "ReverseBoard=0\r\n"
                                "BoardInfo=0p0p0p0pp0p0p0p00p0p0p0p0000000000000000P0P0P0P00P0P0P0P"
                                "P0P0P0P0000000\r\n"
                                "KeepRecords=1\r\n"
                                "[Station setup]\r\n"
                                "IncomingCall=NOCALL\r\n"
                                "BeaconCall=BEACON\r\n"
                                "BeaconDigi=\r\n"
                                "BeaconPorts=1\r\n"
                                "BeaconInterval=10\r\n"
                                "[TNC setup]\r\n"
                                "AGWHost=127.0.0.1\r\n"
                                "AGWPort=8000\r\n"
                                "Paclen=80\r\n"
                                "[View]\r\n"
                                "MainFormTop=104\r\n"
                                "MainFormLeft=248\r\n"
                                "Sounds=1\r\n";

// A station whose window stands at its designed place, as the main window puts it.
std::unique_ptr<TRecordedStation> MakeStation(const TTempFolder& folder) {
    // Callers run LoadSettings afterwards. The place set here and the beacon values from
    // InitBeacon have to be there first, since a file without those keys leaves the station at
    // 104, 248 and the default beacon.
    auto station = std::make_unique<TRecordedStation>(folder.Folder());
    station->View.Top = 104;
    station->View.Left = 248;
    Probe(station->Station).InitBeacon();
    return station;
}

} // namespace

TEST(Settings, NoFileGivesTheDefaults) {
    TTempFolder folder("settings");
    auto s = MakeStation(folder);
    Probe(s->Station).LoadSettings();
    const TStation& st = s->Station;
    EXPECT_EQ(st.Settings.IncomingCall, "NOCALL");
    EXPECT_EQ(st.Settings.MyCall, "NOCALL");
    EXPECT_EQ(st.Settings.LastCallFrom, "NOCALL");
    EXPECT_EQ(st.Settings.AGWHost, "127.0.0.1");
    EXPECT_EQ(st.Settings.AGWPort, 8000);
    EXPECT_EQ(st.Settings.Paclen, 80);
    EXPECT_EQ(st.Settings.CompressedMoves, 0);
    EXPECT_EQ(st.Settings.ReverseMask, 0);
    EXPECT_EQ(st.Settings.Sounds, 1);
    EXPECT_EQ(st.Settings.KeepRecords, 1);
    EXPECT_EQ(st.Beacon.Call, "BEACON");
    EXPECT_EQ(st.Beacon.Digi, "");
    EXPECT_EQ(st.Beacon.Ports, "1");
    EXPECT_EQ(st.Beacon.Interval, 10);
    EXPECT_EQ(st.Session.Game().GetBoardText(), DefaultBoardText);
    EXPECT_EQ(st.Session.Game().IsServer, 1);
    EXPECT_EQ(s->View.Top, 104);
    EXPECT_EQ(s->View.Left, 248);
    // The pressed button follows the server colour of the position loaded, which is White in the
    // default board text.
    EXPECT_TRUE(s->View.Pressed[TToolButton::ServerAsWhite]);
    EXPECT_FALSE(s->View.Pressed[TToolButton::ServerAsBlack]);
    EXPECT_FALSE(std::filesystem::exists(folder.File(SettingsFileName))); // reading writes nothing
}

TEST(Settings, ValuesInTheFileAreReadAsTheProfileRulesSay) {
    // The check is a plain function pointer, so the lambdas in the table capture nothing and get
    // the station as their argument.
    struct Case {
        const char* what;
        const char* file;
        void (*check)(const TStation&);
    };
    // Section and key names match in any case. A flag is true for any number tried here other than
    // 0, so 5 and -1 both count, while text that is no number gives the default. Numbers may be
    // hexadecimal, with 0x or a dollar: $1F41 is 8001. The 16-bit values wrap instead of being
    // clamped: 70000 - 65536 = 4464, 65616 - 65536 = 80, 65537 - 65536 = 1, and -1 becomes 65535.
    const Case cases[] = {
        {"ReverseBoard 5 is true", "[Game]\nReverseBoard=5\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.ReverseMask, 7); }},
        {"ReverseBoard yes is the default, false", "[Game]\nReverseBoard=yes\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.ReverseMask, 0); }},
        {"Sounds 0 turns the beep off", "[View]\nSounds=0\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.Sounds, 0); }},
        {"Sounds that is no number is the default, on", "[view]\nsounds=off\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.Sounds, 1); }},
        {"KeepRecords 0 keeps no records", "[Game]\nKeepRecords=0\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.KeepRecords, 0); }},
        {"KeepRecords that is no number is the default, on", "[Game]\nKeepRecords=no\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.KeepRecords, 1); }},
        {"CompressedMoves -1 is true", "[game]\ncompressedmoves=-1\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.CompressedMoves, 1); }},
        {"AGWPort in hexadecimal", "[TNC setup]\nAGWPort=0x1F40\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.AGWPort, 8000); }},
        {"AGWPort with a dollar", "[TNC setup]\nAGWPort=$1F41\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.AGWPort, 8001); }},
        {"AGWPort keeps its low 16 bits", "[TNC setup]\nAGWPort=70000\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.AGWPort, 4464); }},
        {"a negative AGWPort keeps its low 16 bits", "[TNC setup]\nAGWPort=-1\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.AGWPort, 65535); }},
        {"AGWPort that is no number", "[TNC setup]\nAGWPort=eight\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.AGWPort, 8000); }},
        {"Paclen 5 is used unchanged", "[TNC setup]\nPaclen=5\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.Paclen, 5); }},
        {"Paclen keeps its low 16 bits", "[TNC setup]\nPaclen=65616\n",
         [](const TStation& s) { EXPECT_EQ(s.Settings.Paclen, 80); }},
        {"BeaconInterval 0 switches beacons off", "[Station setup]\nBeaconInterval=0\n",
         [](const TStation& s) { EXPECT_EQ(s.Beacon.Interval, 0); }},
        {"BeaconInterval keeps its low 16 bits", "[Station setup]\nBeaconInterval=65537\n",
         [](const TStation& s) { EXPECT_EQ(s.Beacon.Interval, 1); }},
        {"host and beacon texts",
         "[TNC SETUP]\nagwhost=radio.local\n[Station setup]\n"
         "BeaconCall=CQ\nBeaconDigi=WIDE1-1\nBeaconPorts=1,2\n",
         [](const TStation& s) {
             EXPECT_EQ(s.Settings.AGWHost, "radio.local");
             EXPECT_EQ(s.Beacon.Call, "CQ");
             EXPECT_EQ(s.Beacon.Digi, "WIDE1-1");
             EXPECT_EQ(s.Beacon.Ports, "1,2");
         }},
        {"the callsign becomes MyCall and LastCallFrom", "[Station setup]\nIncomingCall=DL1ABC-3\n",
         [](const TStation& s) {
             // One key feeds three fields at load time. They can part later: a changed
             // IncomingCall does not reach MyCall until the next load.
             EXPECT_EQ(s.Settings.IncomingCall, "DL1ABC-3");
             EXPECT_EQ(s.Settings.MyCall, "DL1ABC-3");
             EXPECT_EQ(s.Settings.LastCallFrom, "DL1ABC-3");
         }},
        {"a short BoardInfo reads missing squares as empty", "[Game]\nBoardInfo=K\n",
         [](const TStation& s) {
             // The text is always 70 characters: 64 squares and 6 more. K fills the first square,
             // and the 69 zeros are the other 63 squares and those 6, so the missing tail is read
             // as zeros as well.
             EXPECT_EQ(s.Session.Game().GetBoardText(), "K" + std::string(69, '0'));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A folder and station of its own for each case, so no value can linger from the case
        // before.
        TTempFolder folder("settings");
        folder.Write(SettingsFileName, c.file);
        auto s = MakeStation(folder);
        Probe(s->Station).LoadSettings();
        c.check(s->Station);
    }
}

TEST(Settings, WindowPlaceComesFromTheFile) {
    TTempFolder folder("settings");
    // Both numbers differ from the designed 104 and 248, so the checks pass only if the file was
    // read; $10 is hexadecimal for 16.
    folder.Write(SettingsFileName, "[View]\r\nMainFormTop=300\r\nMainFormLeft=$10\r\n");
    auto s = MakeStation(folder);
    Probe(s->Station).LoadSettings();
    EXPECT_EQ(s->View.Top, 300);
    EXPECT_EQ(s->View.Left, 16);
}

TEST(Settings, StoredServerColourBlackPressesServerAsBlack) {
    TTempFolder folder("settings");
    // The last of the 70 characters is the server colour, 0 for White and 1 for Black. Taking the
    // first 69 of the default text and adding 1 changes that and nothing else.
    folder.Write(SettingsFileName,
                 "[Game]\nBoardInfo=" + std::string(DefaultBoardText, 0, 69) + "1\n");
    auto s = MakeStation(folder);
    // Cleared beforehand, so that the 1 expected below must have been set by LoadSettings.
    EditGame(s->Station.Session, [&](TGame& g) { g.IsServer = 0; });
    Probe(s->Station).LoadSettings();
    EXPECT_EQ(s->Station.Session.Game().ServerColour, cBlack);
    EXPECT_EQ(s->Station.Session.Game().IsServer, 1);
    EXPECT_TRUE(s->View.Pressed[TToolButton::ServerAsBlack]);
    EXPECT_FALSE(s->View.Pressed[TToolButton::ServerAsWhite]);
}

TEST(Settings, SavingTheDefaultsWritesExactlyTheDefaultFile) {
    TTempFolder folder("settings");
    auto s = MakeStation(folder);
    Probe(s->Station).LoadSettings();
    Probe(s->Station).SaveSettings();
    // The text has no window shape keys and no live record: neither is written while there is
    // nothing in it to keep.
    EXPECT_EQ(folder.Read(SettingsFileName), DefaultFile);
    // A second save changes nothing.
    Probe(s->Station).SaveSettings();
    // This time each key is already in the file, so values have to be replaced where they stand;
    // appending them would double the lines.
    EXPECT_EQ(folder.Read(SettingsFileName), DefaultFile);
}

TEST(Settings, SaveKeepsLinesThisProgramDoesNotKnow) {
    TTempFolder folder("settings");
    // Line ends here are a bare LF and the section is [game]. The save turns the line ends into CR
    // LF, keeps the spelling and puts its missing keys after Note, inside the section that is
    // there.
    folder.Write(SettingsFileName, "; written by hand\n[Extra]\nColour=blue\n[game]\nNote=x\n");
    auto s = MakeStation(folder);
    Probe(s->Station).LoadSettings();
    Probe(s->Station).SaveSettings();
    const std::string text = folder.Read(SettingsFileName);
    // Searching backwards from position 0 can only match at the very start, so the result is 0 for
    // a matching prefix and npos otherwise.
    EXPECT_EQ(text.rfind("; written by hand\r\n[Extra]\r\nColour=blue\r\n[game]\r\nNote=x\r\n"
                         "CompressedMoves=0\r\n",
                         0),
              0u)
        << text;
}

TEST(Settings, NewCallsignIsSavedButMyCallWaitsForTheNextStart) {
    TTempFolder folder("settings");
    auto s = MakeStation(folder);
    Probe(s->Station).LoadSettings();
    // Only IncomingCall is changed, as MyCall was copied from it during the load and must stay put
    // while this station runs.
    s->Station.Settings.IncomingCall = "G4XYZ";
    Probe(s->Station).SaveSettings();
    EXPECT_EQ(s->Station.Settings.MyCall, "NOCALL");
    auto next = MakeStation(folder);
    Probe(next->Station).LoadSettings();
    EXPECT_EQ(next->Station.Settings.MyCall, "G4XYZ");
}

TEST(Settings, PositionOrientationAndPlaceSurviveARestart) {
    TTempFolder folder("settings");
    auto s = MakeStation(folder);
    Probe(s->Station).LoadSettings();
    // A new game gives Black the move, while the default position gives it to White, so the side
    // to move checked after the restart shows that the stored one was read.
    s->Station.Session.NewGame();
    // A king in the middle and a last move make the board text differ from any starting position,
    // so falling back to a default would be noticed.
    EditGame(s->Station.Session, [&](TGame& g) {
        g.Board[SquareIndex(4, 3)] = WhiteKing;
        g.LastMove = {2, 5, 3, 4};
    });
    s->Station.Settings.ReverseMask = 7;
    s->Station.Settings.KeepRecords = 0;
    s->View.Top = 333;
    s->View.Left = 44;
    const std::string text = s->Station.Session.Game().GetBoardText();
    Probe(s->Station).SaveSettings();
    // The mask is 7 in memory but goes to the file as a plain 1; loading turns it back into 7.
    EXPECT_NE(folder.Read(SettingsFileName).find("ReverseBoard=1\r\n"), std::string::npos);

    auto next = MakeStation(folder);
    Probe(next->Station).LoadSettings();
    EXPECT_EQ(next->Station.Session.Game().GetBoardText(), text);
    EXPECT_EQ(next->Station.Session.Game().SideToMove, cBlack);
    EXPECT_EQ(next->Station.Settings.ReverseMask, 7);
    EXPECT_EQ(next->Station.Settings.KeepRecords, 0);
    EXPECT_EQ(next->View.Top, 333);
    EXPECT_EQ(next->View.Left, 44);
}

TEST(Settings, TheLiveRecordSurvivesARestartBesideItsPosition) {
    TTempFolder folder("settings");
    auto s = MakeStation(folder);
    Probe(s->Station).LoadSettings();
    TGameSession& session = s->Station.Session;
    // The order matters: the record is restarted once the starting position is in place, so that
    // it begins there, and the players and site are entered into that new record.
    session.Restore(StartPosition(cBlack));
    session.RestartRecord();
    session.SetPlayers("N0BBB", "N0AAA");
    // Ports count from 0 here and from 1 in the text, so port 1 appears in the Site tag as "port
    // 2".
    session.SetSite("N0AAA", 1);
    // A capture on the way: 11-15 22-18 15x22 25x18.
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{
             {"B6", "A5"}, {"C3", "D4"}, {"A5", "B4"}, {"A3", "C5"}, {"D6", "B4"}})
        ASSERT_TRUE(session.ApplyStep(Sq(from).Col, Sq(from).Row, Sq(to).Col, Sq(to).Row).Applied)
            << from;
    // A reference into the first station's live session, not a copy. That station has to outlive
    // the comparisons below, and its game must not move on.
    const TGameRecord& before = session.Record();
    // Five steps must give five entries before anything is saved; otherwise an empty record could
    // match another empty one.
    ASSERT_EQ(before.Moves().size(), 5u);
    Probe(s->Station).SaveSettings();

    auto next = MakeStation(folder);
    Probe(next->Station).LoadSettings();
    const TGameRecord& after = next->Station.Session.Record();
    EXPECT_EQ(after.Moves(), before.Moves());
    EXPECT_EQ(after.Fen(), "") << "from the starting position, not a set-up one";
    EXPECT_EQ(after.Tags().White, "N0BBB");
    EXPECT_EQ(after.Tags().Black, "N0AAA");
    EXPECT_EQ(after.Tags().Site, "N0AAA, port 2");
    // The date has to come from the kept record, not from the moment of loading.
    EXPECT_EQ(after.Tags().Date, before.Tags().Date);
    // Comparing the whole PDN text also covers whatever the single checks above leave out.
    EXPECT_EQ(after.Pdn(after.Tags()), before.Pdn(before.Tags()));

    // A position that is not where the kept record leads (edited by hand): a record begun
    // from the position read, and the stale one is not kept at the next save.
    const std::string text = folder.Read(SettingsFileName);
    // The 10 is the length of "BoardInfo=", so this is where the value starts. The board text is
    // 70 characters long, so carrying on at board + 70 replaces the position and leaves everything
    // else, the live record included, as it was.
    const size_t board = text.find("BoardInfo=") + 10;
    folder.Write(SettingsFileName,
                 text.substr(0, board) + std::string(DefaultBoardText) + text.substr(board + 70));
    auto edited = MakeStation(folder);
    Probe(edited->Station).LoadSettings();
    // The kept moves no longer lead to the position in BoardInfo. The position wins and the moves
    // are dropped, since a record that disagreed with the board could not be continued.
    EXPECT_TRUE(edited->Station.Session.Record().Moves().empty());
    Probe(edited->Station).SaveSettings();
    EXPECT_NE(folder.Read(SettingsFileName).find("[Live record]\r\nStart=\r\n"), std::string::npos);
}

TEST(Settings, FailedSaveNamesTheFileAndKeepsTheOldOne) {
    TTempFolder folder("settings");
    folder.Write(SettingsFileName, "[TNC setup]\nAGWPort=9000\n");
    auto s = MakeStation(folder);
    Probe(s->Station).LoadSettings();
    s->Station.Settings.AGWPort = 1234;
    try {
        // The limit lives only inside the try block. When the save throws, it is lifted before the
        // handler runs, so the checks that follow work under normal conditions.
        const TFileSizeLimit fullDisk(4);
        Probe(s->Station).SaveSettings();
        // Reached only when nothing was thrown; FAIL then leaves the test at once.
        FAIL() << "the save should fail";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(folder.File(SettingsFileName).string()),
                  std::string::npos)
            << error.what();
    }
    // Even the bare LF line ends are unchanged, so the failed save did not so much as rewrite the
    // old content in its own form.
    EXPECT_EQ(folder.Read(SettingsFileName), "[TNC setup]\nAGWPort=9000\n");
}

// The window's shape: absent from an old file, which then keeps its old form; once shown
// otherwise than designed, kept after the other keys and read back as it was.
TEST(Settings, WindowShapeIsReadAfterTheOtherKeysAndWrittenOnlyOnceItDiffersFromTheDesign) {
    TTempFolder folder("settings");
    folder.Write(SettingsFileName, "[View]\r\nMainFormTop=50\r\nMainFormLeft=60\r\n");
    auto s = MakeStation(folder);
    Probe(s->Station).LoadSettings();
    // A default TWindowShape stands for the designed window, which is what a file without shape
    // keys gives.
    EXPECT_EQ(s->View.Shape, TWindowShape{});
    Probe(s->Station).SaveSettings();
    EXPECT_EQ(folder.Read(SettingsFileName).find("Resizable"), std::string::npos);

    // The values are, in the order of the keys expected below: resizable, width, height,
    // maximized, text scale and high contrast.
    s->View.Shape = {true, 1000, 760, true, 150, true};
    Probe(s->Station).SaveSettings();
    const std::string text = folder.Read(SettingsFileName);
    const std::string keys = "Resizable=1\r\nMainFormWidth=1000\r\nMainFormHeight=760\r\n"
                             "MainFormMaximized=1\r\nTextScale=150\r\nHighContrast=1\r\n";
    // Each new key goes to the end of its section, after the keys the file had.
    EXPECT_NE(text.find("[View]\r\nMainFormTop=50\r\nMainFormLeft=60\r\nSounds=1\r\n" + keys),
              std::string::npos)
        << text;
    auto next = MakeStation(folder);
    Probe(next->Station).LoadSettings();
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(next->View.Shape, (TWindowShape{true, 1000, 760, true, 150, true}));

    // Back to the designed window: the keys stay and say so.
    next->View.Shape = {false, 1000, 760, false, 100, false};
    // Once the keys are in the file they must be written even for the designed window. Left out,
    // the old Resizable=1 and TextScale=150 would stay and come back at the next start.
    Probe(next->Station).SaveSettings();
    auto third = MakeStation(folder);
    Probe(third->Station).LoadSettings();
    // Width and height are still 1000 and 760 although the window is no longer resizable, so the
    // size is kept apart from the switch.
    EXPECT_EQ(third->View.Shape, (TWindowShape{false, 1000, 760, false, 100, false}));
}
