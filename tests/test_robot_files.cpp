// The robot station's files and lines: its [Robot] settings, the names of its
// record files, and its log lines.
#include "robot/robot_log.h"
#include "robot/robot_records.h"
#include "robot/robot_settings.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Puts tables of text cases through the settings reader, the record file names and the log line,
// then takes the classes that remember something through short sequences of calls. Settings and
// log tests work on strings in memory, while the record tests use a temporary folder, because a
// name depends on the files on disk as well as on the names held. A record name goes through
// Reserve, writing and Release, in that order. The repeat tests send lines to TRobotLog with times
// set by hand, so nothing waits for a real clock.
struct TSettingsCase {
    std::string Name;
    std::string Ini;
    TRobotSettings Expected;
};

// The settings read from the robot's section; the kept games' folder is always "kept" beside
// the settings file.
TRobotSettings Expect(int level, const std::string& games, const std::string& greeting,
                      int idleMinutes = DefaultIdleMinutes, int gamesPerDay = DefaultGamesPerDay) {
    return {level, games, greeting, idleMinutes, gamesPerDay, "/home/op/.config/qr/kept/"};
}

class RobotSettings : public testing::TestWithParam<TSettingsCase> {};

TEST_P(RobotSettings, AreReadFromTheRobotSection) {
    const TSettingsCase& c = GetParam();
    // The second argument is the settings file's folder, to which a relative Games value is
    // joined. Whole structures are compared, so keys missing from the text are checked for their
    // defaults too.
    EXPECT_EQ(ReadRobotSettings(TIniFile::FromText(c.Ini), "/home/op/.config/qr/"), c.Expected);
}

// Level is held to 1 to 5, so 9 gives 5 and 0 gives 1, while a word gives the default 3.
// IdleMinutes 0 becomes 1 and GamesPerDay 100000 becomes 1000. Games gains a closing slash if it
// lacks one, and section and key are found in small letters too. Each Name becomes part of a test
// name, so it must be unique and hold no blanks.
INSTANTIATE_TEST_SUITE_P(
    Values, RobotSettings,
    testing::Values(TSettingsCase{"NoSection", "[Main]\r\nMyCall=N0ABC\r\n",
                                  Expect(3, "/home/op/.config/qr/games/", "")},
                    TSettingsCase{
                        "AllThree",
                        "[Robot]\r\nLevel=5\r\nGames=/srv/records\r\nGreeting=Hello from N0ROB\r\n",
                        Expect(5, "/srv/records/", "Hello from N0ROB")},
                    TSettingsCase{"RelativeFolder", "[robot]\r\ngames=kept/\r\n",
                                  Expect(3, "/home/op/.config/qr/kept/", "")},
                    TSettingsCase{"LevelTooHigh", "[Robot]\r\nLevel=9\r\n",
                                  Expect(5, "/home/op/.config/qr/games/", "")},
                    TSettingsCase{"LevelTooLow", "[Robot]\r\nLevel=0\r\n",
                                  Expect(1, "/home/op/.config/qr/games/", "")},
                    TSettingsCase{"LevelNotANumber", "[Robot]\r\nLevel=hard\r\n",
                                  Expect(3, "/home/op/.config/qr/games/", "")},
                    TSettingsCase{"IdleAndGames", "[Robot]\r\nIdleMinutes=30\r\nGamesPerDay=5\r\n",
                                  Expect(3, "/home/op/.config/qr/games/", "", 30, 5)},
                    TSettingsCase{"IdleAndGamesOutOfRange",
                                  "[Robot]\r\nIdleMinutes=0\r\nGamesPerDay=100000\r\n",
                                  Expect(3, "/home/op/.config/qr/games/", "", 1, 1000)},
                    TSettingsCase{"GreetingWithATab", "[Robot]\r\nGreeting=Hi\tthere\r\n",
                                  Expect(3, "/home/op/.config/qr/games/", "Hithere")}),
    [](const auto& info) { return info.param.Name; });

TEST(RobotSettings, AGreetingIsKeptToOneShortLine) {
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
    // The five seconds do not show in the expected names: 21:30:05 gives 2130, so two games of one
    // minute start from the same name.
    const TUtcTime start{2026, 12, 24, 21, 30, 5};
    EXPECT_EQ(RecordFileName(start, GetParam().Callsign), GetParam().FileName);
}

// Letters become capitals, the hyphen stays, and dots, slashes, control bytes and the byte E9 are
// dropped, so ../../etc/passwd turns into ETCPASSWD and cannot lead to another folder. Sixteen
// letters are cut to ten. When nothing is left, as from two dots or an empty callsign, UNKNOWN
// takes the callsign's place.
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
    TRecordNames names;
    const TUtcTime start{2026, 1, 2, 3, 4, 5};
    const std::string first = names.Reserve(folder.Folder(), start, "N0ABC");
    EXPECT_EQ(first, folder.Folder() + "20260102-0304-N0ABC.pdn");
    // The file is written before its name is released, so there is no moment at which the name is
    // neither held nor found on disk.
    WriteRecordFile(first, "one");
    names.Release(first);
    EXPECT_EQ(names.Reserve(folder.Folder(), start, "N0ABC"),
              folder.Folder() + "20260102-0304-N0ABC-2.pdn");
    // No file with -2 exists yet; that number is passed over because the call before this one
    // reserved it and has not released it.
    EXPECT_EQ(names.Reserve(folder.Folder(), start, "N0ABC"),
              folder.Folder() + "20260102-0304-N0ABC-3.pdn");
    EXPECT_EQ(folder.Read("20260102-0304-N0ABC.pdn"), "one");
}

// The second game is reserved its own file at its start, before the first one is written:
// callsigns that differ in letter case or in characters a file name drops never share one.
TEST(RobotRecordName, IsReservedWhenChosenSoCallersThatGiveOneNameGetTwoFiles) {
    TTempFolder folder("robot_names");
    TRecordNames names;
    const TUtcTime start{2026, 1, 2, 3, 4, 5};
    const std::string upper = names.Reserve(folder.Folder(), start, "N0ABC");
    const std::string lower = names.Reserve(folder.Folder(), start, "n0abc");
    const std::string dotted = names.Reserve(folder.Folder(), start, "N0.ABC");
    EXPECT_NE(upper, lower);
    EXPECT_NE(lower, dotted);
    EXPECT_NE(upper, dotted);
    EXPECT_EQ(names.HeldCount(), 3u);
    // Another minute begins with the plain name.
    EXPECT_EQ(names.Reserve(folder.Folder(), {2026, 1, 2, 3, 5, 0}, "N0ABC"),
              folder.Folder() + "20260102-0305-N0ABC.pdn");
}

// A name is found by counting on, not by trying each number from 2 again: the thousandth game
// of a minute looks at its own name, not at a thousand files.
TEST(RobotRecordName, CountsOnFromTheLastNameOfTheMinute) {
    TTempFolder folder("robot_names");
    TRecordNames names;
    const TUtcTime start{2026, 1, 2, 3, 4, 5};
    std::string path;
    for (int game = 1; game <= 1000; ++game) {
        path = names.Reserve(folder.Folder(), start, "N0ABC");
        std::ofstream(path) << "game";
        names.Release(path);
    }
    // The first game has the plain name and the second has -2, so the thousandth has -1000.
    EXPECT_EQ(path, folder.Folder() + "20260102-0304-N0ABC-1000.pdn");
    EXPECT_EQ(names.HeldCount(), 0u);
    // A file left from before a restart is not overwritten.
    TRecordNames restarted;
    // A new TRecordNames remembers no number, so it has to go by the thousand files on disk to
    // arrive at 1001.
    EXPECT_EQ(restarted.Reserve(folder.Folder(), start, "N0ABC"),
              folder.Folder() + "20260102-0304-N0ABC-1001.pdn");
}

TEST(RobotRecordFile, IsWrittenIntoAFolderItMakes) {
    TTempFolder folder("robot_files");
    WriteRecordFile(folder.Folder() + "games/a/b.pdn", "text");
    EXPECT_EQ(folder.Read("games/a/b.pdn"), "text");
}

TEST(RobotRecordFile, ThatCannotBeWrittenThrowsWithItsName) {
    TTempFolder folder("robot_files");
    // A plain file called games keeps a folder of that name from being made, whatever rights the
    // test runs with.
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
}

struct TLogTextCase {
    std::string Name;
    std::string Caller;
    std::string Event;
    std::string Line; // after the time
};

class RobotLogText : public testing::TestWithParam<TLogTextCase> {};

// What a caller sent cannot move the terminal's cursor, change its colours or fill the screen.
TEST_P(RobotLogText, ShowsWhatDoesNotPrintAsDotsAndCutsLongEvents) {
    const TLogTextCase& c = GetParam();
    const std::string line = RobotLogLine({2026, 12, 24, 21, 3, 9}, c.Caller, c.Event);
    // The time takes 21 characters: 10 for the date, a blank, 8 for the clock, the Z and another
    // blank.
    EXPECT_EQ(line.substr(21), c.Line);
}

// Each control byte becomes one dot, so CR LF gives two, and the printable rest of an escape
// sequence stays. The literal is split after byte 9B because the 2 would be read as another hex
// digit, and the length 3 keeps the zero byte inside its string. Latin-1 bytes become UTF-8, E9
// giving C3 A9. A long event keeps RobotLogEventLength characters, the 6 of "chat: " among them,
// and the three dots come on top; an event of exactly that length stays whole.
INSTANTIATE_TEST_SUITE_P(
    Bytes, RobotLogText,
    testing::Values(
        TLogTextCase{"LineEnds", "N0\nABC", "said\r\nthis\x7f", "N0.ABC: said..this."},
        TLogTextCase{"EscapeSequence", "N0ABC", "\x1b[2J\x1b]0;title\x07", "N0ABC: .[2J.]0;title."},
        TLogTextCase{"EightBitControls", "N0ABC",
                     "\x9b"
                     "2J\x80\x9f\x85",
                     "N0ABC: .2J..."},
        TLogTextCase{"Nul", "N0ABC", std::string("a\0b", 3), "N0ABC: a.b"},
        TLogTextCase{"LatinOne", "N0ABC", "caf\xe9 \xa0\xff",
                     "N0ABC: caf\xc3\xa9 \xc2\xa0\xc3\xbf"},
        TLogTextCase{"Long", "N0ABC", "chat: " + std::string(64 * 1024, 'x'),
                     "N0ABC: chat: " + std::string(RobotLogEventLength - 6, 'x') + "..."},
        TLogTextCase{"JustShortEnough", "N0ABC", std::string(RobotLogEventLength, 'y'),
                     "N0ABC: " + std::string(RobotLogEventLength, 'y')}),
    [](const auto& info) { return info.param.Name; });

struct TLogRig {
    std::vector<std::string> Lines;
    // The callback holds this rig's address, so a rig must not be copied or moved. Lines is
    // declared before Log, so it is built first and outlives it.
    TRobotLog Log{[this](const std::string& line) { Lines.push_back(line); }};
    int64_t Ms = 0;
    static TUtcTime At(int second) { return {2026, 12, 24, 21, second / 60, second % 60}; }
    void Write(int second, const std::string& event) {
        Ms = second * 1000LL;
        Log.Write(RobotLogLine(At(second), "-", event), Ms);
    }
};

TEST(RobotLogRepeats, AreCountedAndTheCountWrittenWhenSomethingElseComes) {
    TLogRig rig;
    for (int i = 0; i < 5; ++i)
        rig.Write(i, "chat: help");
    // A different line brings out the count of the four repeats first, under the time 21:00:10 and
    // not that of the last repeat, 21:00:04.
    rig.Write(10, "link ended");
    EXPECT_EQ(rig.Lines, (std::vector<std::string>{
                             "2026-12-24 21:00:00Z -: chat: help",
                             "2026-12-24 21:00:10Z -: chat: help (4 more times)",
                             "2026-12-24 21:00:10Z -: link ended",
                         }));
}

// The engine refusing the callsign every second: a round of a few lines over and over.
TEST(RobotLogRepeats, ARoundOfLinesOverAndOverIsAFewLinesAnHour) {
    TLogRig rig;
    const std::vector<std::string> round{"engine up", "the engine refused the callsign N0BOT-7",
                                         "engine down"};
    for (int second = 0; second < 3600; ++second) {
        rig.Write(second, round[static_cast<size_t>(second) % round.size()]);
        rig.Log.Tick(TLogRig::At(second), rig.Ms);
    }
    // The round once, then its counts every ten minutes.
    EXPECT_LE(rig.Lines.size(), 3u + 3u * 6u);
    // An hour has six spans of ten minutes, but the last may end after second 3599, so 15 to 18
    // count lines are accepted.
    EXPECT_GE(rig.Lines.size(), 3u + 3u * 5u);
    // Index 3 is the first line after the opening round. "engine up" comes at seconds 0, 3, 6 and
    // so on, so up to second 603 it has been repeated 603 / 3 = 201 times.
    EXPECT_EQ(rig.Lines[3], "2026-12-24 21:10:03Z -: engine up (201 more times)");
    rig.Lines.clear();
    rig.Log.Flush(TLogRig::At(3600));
    EXPECT_EQ(rig.Lines.size(), 3u) << "the rest counted as the program ends";
}

// The line at second 7 repeats that of second 0, yet a single repeat appears in full with its own
// time, not as a count, and keeps its place before "game start".
TEST(RobotLogRepeats, OfOneLineOnceAreWrittenAsTheyWere) {
    TLogRig rig;
    rig.Write(0, "link on port 1");
    rig.Write(5, "link ended");
    rig.Write(7, "link on port 1");
    rig.Write(9, "game start");
    EXPECT_EQ(rig.Lines, (std::vector<std::string>{
                             "2026-12-24 21:00:00Z -: link on port 1",
                             "2026-12-24 21:00:05Z -: link ended",
                             "2026-12-24 21:00:07Z -: link on port 1",
                             "2026-12-24 21:00:09Z -: game start",
                         }));
}

TEST(RobotLogRepeats, ALineOutOfTheRecentFewIsWrittenAgain) {
    TLogRig rig;
    for (size_t i = 0; i <= TRobotLog::Window; ++i)
        rig.Write(0, "line " + std::to_string(i));
    rig.Write(0, "line 0");
    EXPECT_EQ(rig.Lines.size(), TRobotLog::Window + 2);
}

} // namespace
