// The robot station's files and lines: its [Robot] settings, the names of its
// record files, and its log lines.
#include "robot/robot_log.h"
#include "robot/robot_records.h"
#include "robot/robot_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Table-driven and single tests pin down how the robot reads its settings, names and writes its
// record files, and formats its log lines. Settings cases go from INI text through TIniFile to
// ReadRobotSettings and are compared as a whole struct. The record tests use a temporary folder,
// because FreeRecordPath picks its answer from the files already there. Outside text, such as a
// callsign or greeting, is expected to come out reduced to characters that fit a file name or a
// single line.
struct TSettingsCase {
    std::string Name;
    std::string Ini;
    TRobotSettings Expected;
};

class RobotSettings : public testing::TestWithParam<TSettingsCase> {};

TEST_P(RobotSettings, AreReadFromTheRobotSection) {
    const TSettingsCase& c = GetParam();
    EXPECT_EQ(ReadRobotSettings(TIniFile::FromText(c.Ini), "/home/op/.config/qr/"), c.Expected);
}

// Expected holds level, games folder and greeting, in that order. A missing or non-numeric level
// gives 3, while a number out of range moves to the nearest end of 1 to 5, so 9 becomes 5 and 0
// becomes 1. A relative folder is joined to the settings folder, and the result ends in a slash
// even when the value has none. The lower-case case shows that section and key names match in
// either case.
INSTANTIATE_TEST_SUITE_P(
    Values, RobotSettings,
    testing::Values(
        TSettingsCase{
            "NoSection", "[Main]\r\nMyCall=N0ABC\r\n", {3, "/home/op/.config/qr/games/", ""}},
        TSettingsCase{"AllThree",
                      "[Robot]\r\nLevel=5\r\nGames=/srv/records\r\nGreeting=Hello from N0ROB\r\n",
                      {5, "/srv/records/", "Hello from N0ROB"}},
        TSettingsCase{
            "RelativeFolder", "[robot]\r\ngames=kept/\r\n", {3, "/home/op/.config/qr/kept/", ""}},
        TSettingsCase{
            "LevelTooHigh", "[Robot]\r\nLevel=9\r\n", {5, "/home/op/.config/qr/games/", ""}},
        TSettingsCase{
            "LevelTooLow", "[Robot]\r\nLevel=0\r\n", {1, "/home/op/.config/qr/games/", ""}},
        TSettingsCase{
            "LevelNotANumber", "[Robot]\r\nLevel=hard\r\n", {3, "/home/op/.config/qr/games/", ""}},
        TSettingsCase{"GreetingWithATab",
                      "[Robot]\r\nGreeting=Hi\tthere\r\n",
                      {3, "/home/op/.config/qr/games/", "Hithere"}}),
    [](const auto& info) { return info.param.Name; });

TEST(RobotSettings, AGreetingIsKeptToOneShortLine) {
    // 300 characters go in and 200 must remain: a long greeting is cut, not refused.
    const TRobotSettings settings = ReadRobotSettings(
        TIniFile::FromText("[Robot]\r\nGreeting=" + std::string(300, 'x') + "\r\n"), "/f/");
    EXPECT_EQ(settings.Greeting.size(), 200u);
}

struct TNameCase {
    std::string Callsign;
    std::string FileName;
};

class RobotRecordName : public testing::TestWithParam<TNameCase> {};

TEST_P(RobotRecordName, IsTheStartAndTheCallsignAndStaysInTheFolder) {
    // The seconds are set to 5 but do not appear in the expected names, which stop at the minute.
    const TUtcTime start{2026, 12, 24, 21, 30, 5};
    EXPECT_EQ(RecordFileName(start, GetParam().Callsign), GetParam().FileName);
}

// Letters are raised to upper case, digits and hyphens stay, and other characters are dropped
// before the cut to ten. Thus "../../etc/passwd" leaves ETCPASSWD, with no separator to lead out
// of the folder. When nothing is left, UNKNOWN stands in.
INSTANTIATE_TEST_SUITE_P(
    Callsigns, RobotRecordName,
    testing::Values(TNameCase{"N0ABC", "20261224-2130-N0ABC.pdn"},
                    TNameCase{"n0abc-7", "20261224-2130-N0ABC-7.pdn"},
                    TNameCase{"../../etc/passwd", "20261224-2130-ETCPASSWD.pdn"},
                    TNameCase{"/root", "20261224-2130-ROOT.pdn"},
                    TNameCase{"..", "20261224-2130-UNKNOWN.pdn"},
                    TNameCase{"", "20261224-2130-UNKNOWN.pdn"},
                    TNameCase{"N0ABC\\..\\x", "20261224-2130-N0ABCX.pdn"},
                    TNameCase{"N0ABC\r\n\x01\xE9", "20261224-2130-N0ABC.pdn"},
                    TNameCase{"ABCDEFGHIJKLMNOP", "20261224-2130-ABCDEFGHIJ.pdn"}));

TEST(RobotRecordName, AFileOfTheSameMinuteGetsTheNextNumber) {
    TTempFolder folder("robot_names");
    const TUtcTime start{2026, 1, 2, 3, 4, 5};
    const std::string first = FreeRecordPath(folder.Folder(), start, "N0ABC");
    EXPECT_EQ(first, folder.Folder() + "20260102-0304-N0ABC.pdn");
    // The file must exist before the next call, since asking for a free path alone does not
    // reserve it.
    WriteRecordFile(first, "one");
    const std::string second = FreeRecordPath(folder.Folder(), start, "N0ABC");
    EXPECT_EQ(second, folder.Folder() + "20260102-0304-N0ABC-2.pdn");
    WriteRecordFile(second, "two");
    EXPECT_EQ(FreeRecordPath(folder.Folder(), start, "N0ABC"),
              folder.Folder() + "20260102-0304-N0ABC-3.pdn");
    // The first record still holds its own text after the second was written.
    EXPECT_EQ(folder.Read("20260102-0304-N0ABC.pdn"), "one");
}

TEST(RobotRecordFile, IsWrittenIntoAFolderItMakes) {
    TTempFolder folder("robot_files");
    WriteRecordFile(folder.Folder() + "games/a/b.pdn", "text");
    EXPECT_EQ(folder.Read("games/a/b.pdn"), "text");
}

TEST(RobotRecordFile, ThatCannotBeWrittenThrowsWithItsName) {
    TTempFolder folder("robot_files");
    // A plain file takes the name the folder needs, so creating the folder fails whatever the
    // user's permissions.
    folder.Write("games", "a file where the folder should be");
    try {
        WriteRecordFile(folder.Folder() + "games/x.pdn", "text");
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("games"), std::string::npos) << error.what();
    }
}

TEST(RobotLog, OneLineWithTheTimeTheCallerAndTheEvent) {
    const TUtcTime time{2026, 12, 24, 21, 3, 9};
    EXPECT_EQ(RobotLogLine(time, "N0ABC", "link on port 1"),
              "2026-12-24 21:03:09Z N0ABC: link on port 1");
    EXPECT_EQ(RobotLogLine(time, "", "engine up"), "2026-12-24 21:03:09Z -: engine up");
    // Each control character becomes one question mark, so CR LF gives two and the entry cannot
    // break into a second line.
    EXPECT_EQ(RobotLogLine(time, "N0\nABC", "said\r\nthis\x7f"),
              "2026-12-24 21:03:09Z N0?ABC: said??this?");
}

} // namespace
