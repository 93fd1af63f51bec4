// Settings files and call lists that were cut short, hold garbage or carry stray line ends:
// the station starts with what can be read, saves without losing the rest, and what it saved
// reads back as the same values.
#include "app/station.h"
#include "base/ini_file.h"
#include "dialogs/call_list.h"
#include "support/case_name.h"
#include "support/recording_view.h"
#include "support/temp_folder.h"
#include "tests/support/station_internals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes a damaged file into a temporary folder, loads it, saves it and loads it again, for the
// settings and for the call list. The tables give each kind of damage with the values that must
// survive it, and the parameterized tests run one row at a time. The first load is checked against
// the table and the second against the first, so a save that changes a value fails even if both
// loads succeed. Two smaller tests pin down the rule behind several rows: a lone carriage return
// ends a line.
struct TSettingsCase {
    const char* Name;
    std::string File;
    std::string IncomingCall;
    uint16_t AGWPort;
    std::string BoardStart; // the first characters of the board text read
};

const std::string Board = "0p0p0p0pp0p0p0p00p0p0p0p0000000000000000P0P0P0P00P0P0P0PP0P0P0P0000000";

// A key that can't be read falls back to its default: NOCALL, port 8000 or the starting board. A
// cut value is taken as far as it goes, so "80" is port 80 and the board "0k0P" is filled up with
// zeros. In the stray CR row, AGWPort=1 stands under the wrong section and is ignored in favour of
// 8123. The garbage is built with an explicit length because a zero byte would otherwise end the
// string.
const std::vector<TSettingsCase> SettingsCases = {
    {"cut inside a key name", "[Station setup]\r\nIncomingCall=N0AAA\r\n[TNC setup]\r\nAGWPo",
     "N0AAA", 8000, "0p0p"},
    {"cut inside a value", "[TNC setup]\r\nAGWPort=80\r\n[Game]\r\nBoardInfo=0k0P", "NOCALL", 80,
     "0k0P0000"},
    {"cut inside a section name", "[Station setup]\r\nIncomingCall=N0BBB\r\n[TNC se", "N0BBB", 8000,
     "0p0p"},
    {"binary garbage", std::string("\x00\xff\x13[\x01]\r\n=\x7f\x80\n\x00\x00=", 16) + "\r\n",
     "NOCALL", 8000, "0p0p"},
    {"a stray CR inside a line",
     "[Station setup]\rIncomingCall=N0CCC\rAGWPort=1\r[TNC setup]\rAGWPort=8123\r\n", "N0CCC", 8123,
     "0p0p"},
    {"garbage around good lines", "\x01\x02junk\r\n[TNC setup]\r\nAGWPort=8001\r\n\xfe\xfe\r\n",
     "NOCALL", 8001, "0p0p"},
};

// GoogleTest finds this by the argument's type when it prints a failing row, so it must stay in
// the same namespace as the struct.
void PrintTo(const TSettingsCase& row, std::ostream* os) {
    *os << row.Name;
}

class DamagedSettings : public testing::TestWithParam<TSettingsCase> {};

TEST_P(DamagedSettings, StartWithWhatCanBeReadAndSaveWhatReadsBackTheSame) {
    const TSettingsCase& c = GetParam();
    TTempFolder folder("damaged");
    folder.Write(SettingsFileName, c.File);
    TRecordedStation first(folder.Folder());
    Probe(first.Station).LoadSettings();
    EXPECT_EQ(first.Station.Settings.IncomingCall, c.IncomingCall);
    EXPECT_EQ(first.Station.Settings.AGWPort, c.AGWPort);
    // The table gives only the start of the board, so just as many characters are compared.
    EXPECT_EQ(first.Station.Session.Game().GetBoardText().substr(0, c.BoardStart.size()),
              c.BoardStart);
    // Damage is passed over silently; the user gets no message box at startup.
    EXPECT_TRUE(first.View.Boxes.empty());

    Probe(first.Station).SaveSettings();
    // A new station on the same folder sees only what was saved, with nothing carried over in
    // memory.
    TRecordedStation second(folder.Folder());
    Probe(second.Station).LoadSettings();
    EXPECT_EQ(second.Station.Settings.IncomingCall, first.Station.Settings.IncomingCall);
    EXPECT_EQ(second.Station.Settings.AGWPort, first.Station.Settings.AGWPort);
    EXPECT_EQ(second.Station.Settings.AGWHost, first.Station.Settings.AGWHost);
    EXPECT_EQ(second.Station.Beacon.Call, first.Station.Beacon.Call);
    EXPECT_EQ(second.Station.Session.Game().GetBoardText(),
              first.Station.Session.Game().GetBoardText());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedSettings, testing::ValuesIn(SettingsCases), TNameOfRow());

TEST(IniFile, ACarriageReturnAloneEndsALine) {
    // One text mixes all three line ends: CR alone, CR LF and LF alone.
    const TIniFile ini = TIniFile::FromText("[S]\rK=a\rL=b\r\nM=c\n");
    EXPECT_EQ(ini.ReadString("S", "K", ""), "a");
    EXPECT_EQ(ini.ReadString("S", "L", ""), "b");
    EXPECT_EQ(ini.ReadString("S", "M", ""), "c");
    // The text is written back with CR LF throughout, and a CR LF pair counts as one line end, so
    // no empty line appears.
    EXPECT_EQ(ini.Text(), "[S]\r\nK=a\r\nL=b\r\nM=c\r\n");
}

TEST(Settings, AValueWithACarriageReturnInsideReadsBackTheSameAfterASave) {
    TTempFolder folder("damaged");
    // The carriage return splits this into "BeaconCall=BEACON00" and a line "0" with no key, so
    // the value ends before it.
    folder.Write(SettingsFileName, "[Station setup]\r\nBeaconCall=BEACON00\r0\r\n");
    TRecordedStation first(folder.Folder());
    Probe(first.Station).LoadSettings();
    Probe(first.Station).SaveSettings();
    TRecordedStation second(folder.Folder());
    Probe(second.Station).LoadSettings();
    EXPECT_EQ(first.Station.Beacon.Call, "BEACON00");
    EXPECT_EQ(second.Station.Beacon.Call, first.Station.Beacon.Call);
}

struct TCallListCase {
    const char* Name;
    std::string File;
    TCallList Entries;
};

// An entry needs a callsign that is not empty after trimming; digipeaters alone don't make one.
// The first garbage line has only control characters before its separator, so it is dropped
// although a byte follows, while the last line keeps its DEL as a callsign.
const std::vector<TCallListCase> CallListCases = {
    {"cut inside the digipeaters", "N0BBB;;\r\nN0CCC;WIDE1", {{"N0BBB", ""}, {"N0CCC", "WIDE1"}}},
    {"cut inside a callsign", "N0BBB;RELAY;\r\nN0C", {{"N0BBB", "RELAY"}, {"N0C", ""}}},
    {"binary garbage",
     std::string("\x00\x01;\xff\n;;\r\n\x7f", 10),
     {{"\x7f", ""}}}, // control characters are trimmed off a callsign, DEL is not
    {"empty lines and lone separators", "\r\n\r\n;\r\n;;;\r\nK1ABC;;\r\n", {{"K1ABC", ""}}},
};

void PrintTo(const TCallListCase& row, std::ostream* os) {
    *os << row.Name;
}

class DamagedCallList : public testing::TestWithParam<TCallListCase> {};

TEST_P(DamagedCallList, GivesTheEntriesThatHaveACallsignAndSavesThemUnchanged) {
    const TCallListCase& c = GetParam();
    TTempFolder folder("damaged");
    folder.Write(CallListFileName, c.File);
    // The name is appended directly, so the folder's path has to end with a separator.
    const std::string path = folder.Folder() + CallListFileName;
    const TCallList list = LoadCallList(path);
    EXPECT_EQ(list, c.Entries);
    ASSERT_TRUE(SaveCallList(path, list));
    // Saving replaces the damaged file, so this second load reads only what SaveCallList wrote.
    EXPECT_EQ(LoadCallList(path), list);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedCallList, testing::ValuesIn(CallListCases), TNameOfRow());

} // namespace
