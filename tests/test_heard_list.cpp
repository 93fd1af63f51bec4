// The heard list: beacons read out of the engine's monitor texts, one entry per callsign and
// port, newest first, the repeated-frame mark, the bound of the newest 10,000, the caption, the
// clipboard text and the time.
#include "beacon/heard_list.h"
#include "tests/support/beacon_texts.h"
#include "tests/support/linked_station.h"
#include "tests/support/station_internals.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Readable failure messages for entries.
void PrintTo(const HeardEntry& e, std::ostream* out) {
    *out << "{" << e.Port << ":" << e.Callsign << e.ViaMark << " via '" << e.Digipeaters << "' at '"
         << e.HeardTime << "' version '" << e.Version << "'}";
}

namespace {

// Kept as a std::string so that the tables below can join it to literals with +.
const std::string Tag = BeaconTag;

// A mark also fills in a digipeater path, so a marked entry never lacks one. The time stays empty
// unless a test looks at it.
HeardEntry Entry(const std::string& call, const std::string& port, const std::string& mark = "",
                 const std::string& time = "") {
    HeardEntry e;
    e.Callsign = call;
    e.Port = port;
    e.ViaMark = mark;
    e.Digipeaters = mark.empty() ? "" : "WIDE1-1*";
    e.HeardTime = time;
    e.Version = Tag;
    return e;
}

// Gives one short text per entry in list order, such as "2:N0AAA*" for a repeated beacon on port
// 2, so that order, port and mark are compared in one step.
std::vector<std::string> CallsAndPorts(const THeardList& list) {
    std::vector<std::string> out;
    for (const HeardEntry& e : list.Entries())
        out.push_back(e.Port + ":" + e.Callsign + e.ViaMark);
    return out;
}

// Day, month and the time fields are padded to two digits, but the year is written as it is: 999
// keeps three digits and 10000 takes five.
TEST(HeardTime, IsDayMonthYearAndTimeWithLeadingZeros) {
    struct Case {
        TUtcTime time;
        const char* text;
    };
    const std::vector<Case> cases = {
        {{2026, 1, 5, 7, 3, 9}, "05.01.2026 07:03:09"},
        {{2026, 12, 21, 2, 30, 5}, "21.12.2026 02:30:05"},
        {{999, 10, 31, 23, 59, 59}, "31.10.999 23:59:59"},
        {{10000, 2, 29, 0, 0, 0}, "29.02.10000 00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatHeardTime(c.time), c.text);
}

TEST(HeardTime, SystemClockReadsUtc) {
    // The same clock as the one read: time() may run on a coarser clock a tick behind it.
    using std::chrono::system_clock;
    // The clock is read before and after the call, so the tested time has to lie between the two.
    // Equality is allowed because time_t counts whole seconds here and all three readings usually
    // fall into the same one.
    const std::time_t before = system_clock::to_time_t(system_clock::now());
    const TUtcTime now = SystemUtcTime();
    const std::time_t after = system_clock::to_time_t(system_clock::now());
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, while TUtcTime holds the calendar numbers.
    tm.tm_year = now.Year - 1900;
    tm.tm_mon = now.Month - 1;
    tm.tm_mday = now.Day;
    tm.tm_hour = now.Hour;
    tm.tm_min = now.Minute;
    tm.tm_sec = now.Second;
    // timegm takes the fields as UTC. mktime would take them as local time and shift the result by
    // the zone's offset.
    const std::time_t read = timegm(&tm);
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
}

// The monitor line ends at the first carriage return, and the tag has to open what follows once
// blanks and control characters are skipped. Digipeaters are read from the monitor line only,
// between "Via " and the "<". The callsign comes from the separate sender argument: the row whose
// monitor line is just "line" still gives NOCALL-7.
TEST(HeardBeacon, MonitorTextsGiveTheirEntryOrAreIgnored) {
    struct Case {
        const char* name;
        std::string from;
        std::string text;
        std::optional<HeardEntry> entry; // without its time
    };
    // Builds the expected entry for port 1. The version is the whole text from the tag on, trimmed
    // at its end, so a carriage return inside it stays, as in the row that expects the tag
    // followed by "\rmore".
    auto heard = [](std::string digis, std::string mark, std::string version = Tag) {
        HeardEntry e;
        e.Callsign = "NOCALL-7";
        e.Port = "1";
        e.Digipeaters = std::move(digis);
        e.ViaMark = std::move(mark);
        e.Version = std::move(version);
        return e;
    };
    // Built with a length, because a "\0" literal would be read as an empty C string and add
    // nothing when joined.
    const std::string nul(1, '\0');
    const std::vector<Case> cases = {
        {"direct", "NOCALL-7", BeaconMonitorText("NOCALL-7", "", Tag), heard("", "")},
        {"via, not marked (Direwolf 1.6)", "NOCALL-7",
         BeaconMonitorText("NOCALL-7", "WIDE1-1,WIDE2-1", Tag), heard("WIDE1-1,WIDE2-1", "")},
        {"via, marked as repeated", "NOCALL-7",
         BeaconMonitorText("NOCALL-7", "WIDE1-1*,WIDE2-1", Tag), heard("WIDE1-1*,WIDE2-1", "*")},
        {"another version", "NOCALL-7", BeaconMonitorText("NOCALL-7", "", "[QUORVELANTE-0.07]"),
         heard("", "", "[QUORVELANTE-0.07]")},
        {"blanks and control characters around the tag", "NOCALL-7",
         " 1:Fm NOCALL-7 To BEACON <UI>\r \x01\t" + Tag + " \r" + nul, heard("", "")},
        {"several carriage returns", "NOCALL-7", "line\r" + Tag + "\rmore\r\r" + nul,
         heard("", "", Tag + "\rmore")},
        {"NUL bytes in the monitor line", "NOCALL-7", " 1:Fm" + nul + "X <UI>" + nul + "\r" + Tag,
         heard("", "")},
        {"no \"<\": no digipeaters", "NOCALL-7", " 1:Fm NOCALL-7 To BEACON Via WIDE1-1*\r" + Tag,
         heard("", "")},
        {"\"Via \" only after the \"<\"", "NOCALL-7",
         " 1:Fm NOCALL-7 To BEACON <UI Via WIDE1-1*>\r" + Tag, heard("", "")},
        {"\"via \" in small letters", "NOCALL-7",
         " 1:Fm NOCALL-7 To BEACON via WIDE1-1* <UI>\r" + Tag, heard("", "")},
        {"\"Via \" and nothing after it", "NOCALL-7", " 1:Fm NOCALL-7 To BEACON Via <UI>\r" + Tag,
         heard("", "")},
        {"tag after other text", "NOCALL-7", BeaconMonitorText("NOCALL-7", "", "CQ " + Tag),
         std::nullopt},
        {"other text", "NOCALL-7", BeaconMonitorText("NOCALL-7", "", "CHECKERS SEEK GAME"),
         std::nullopt},
        {"tag in small letters", "NOCALL-7",
         BeaconMonitorText("NOCALL-7", "", "[quorvelante-0.06b]"), std::nullopt},
        {"no carriage return", "NOCALL-7", " 1:Fm NOCALL-7 To BEACON <UI> " + Tag, std::nullopt},
        {"nothing after the carriage return", "NOCALL-7", " 1:Fm NOCALL-7 <UI>\r", std::nullopt},
        {"empty text", "NOCALL-7", "", std::nullopt},
        {"seven-letter callsign", "NOCALLS", BeaconMonitorText("NOCALLS", "", Tag), std::nullopt},
        {"callsign in small letters", "nocall-7", BeaconMonitorText("nocall-7", "", Tag),
         std::nullopt},
        {"SSID 16", "NOCALL-16", BeaconMonitorText("NOCALL-16", "", Tag), std::nullopt},
        {"no callsign", "", BeaconMonitorText("", "", Tag), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sides leave HeardTime empty, since reading a text does not stamp it. An ignored
        // text has to give nullopt, not an entry with empty fields.
        EXPECT_EQ(ReadHeardBeacon("1", c.from, c.text), c.entry);
    }
}

TEST(HeardList, NewestComesFirstWithOneEntryPerCallsignAndPort) {
    THeardList list;
    list.Add(Entry("N0AAA", "1", "", "t1"));
    list.Add(Entry("N0BBB", "1", "", "t2"));
    // N0AAA on port 1 is already listed, so its old entry is replaced and the new one goes to the
    // front: three calls leave two entries, and the front one carries t3.
    list.Add(Entry("N0AAA", "1", "", "t3"));
    EXPECT_EQ(CallsAndPorts(list), (std::vector<std::string>{"1:N0AAA", "1:N0BBB"}));
    EXPECT_EQ(list.Entries().front().HeardTime, "t3");
    list.Add(Entry("N0AAA", "2", "", "t4"));
    list.Add(Entry("n0bbb", "1", "", "t5")); // exact comparison: another callsign
    EXPECT_EQ(CallsAndPorts(list),
              (std::vector<std::string>{"1:n0bbb", "2:N0AAA", "1:N0AAA", "1:N0BBB"}));
}

// One direct beacon removes the mark for good: "*", "", "*" ends without it, because the third
// beacon finds an entry that is already unmarked. A first beacon simply sets the mark it came
// with.
TEST(HeardList, RepeatedMarkStaysOnlyWhileEveryBeaconOnThePortCameRepeated) {
    struct Case {
        std::vector<std::string> marks; // of the beacons heard on port 1, in order
        const char* shown;
    };
    const std::vector<Case> cases = {
        {{"*"}, "*"},         {{"*", "*", "*"}, "*"}, {{"*", ""}, ""},
        {{"*", "", "*"}, ""}, {{"", "*"}, ""},        {{""}, ""},
    };
    for (const Case& c : cases) {
        THeardList list;
        for (const std::string& mark : c.marks)
            list.Add(Entry("N0AAA", "1", mark));
        // An assertion rather than an expectation, because front() on an empty list is undefined.
        ASSERT_EQ(list.Count(), 1u);
        EXPECT_EQ(list.Entries().front().ViaMark, c.shown) << c.marks.size();
    }
    // Heard direct on one port, a repeated beacon on another port keeps its mark.
    THeardList list;
    list.Add(Entry("N0AAA", "1"));
    list.Add(Entry("N0AAA", "2", "*"));
    EXPECT_EQ(CallsAndPorts(list), (std::vector<std::string>{"2:N0AAA*", "1:N0AAA"}));
}

// A list holding the bound: N00000 the oldest, N09999 the newest.
THeardList FullList(const HeardEntry& oldest) {
    THeardList list;
    list.Add(oldest);
    // Adds 9,999 stations after the first, which makes exactly 10,000. The first entry must not be
    // one of N00001 to N09999 on port 1, or it would be replaced and the list would end one short.
    for (int i = 1; i < 10000; ++i)
        list.Add(Entry(NumberedCall(i), "1"));
    return list;
}

TEST(HeardList, KeepsTheNewestTenThousandStationsNewestFirst) {
    THeardList list = FullList(Entry(NumberedCall(0), "1"));
    ASSERT_EQ(list.Count(), 10000u);
    // One station beyond the bound: the count stays and the entry at the back is the one dropped.
    list.Add(Entry(NumberedCall(10000), "1"));
    ASSERT_EQ(list.Count(), 10000u);
    EXPECT_EQ(list.Caption(), "List of players (10000 stns)");
    // N00000, the oldest, has gone; the rest stand newest first.
    EXPECT_TRUE(ListsNumberedCallsDownFrom(list, 10000));
    EXPECT_EQ(list.Entries().back().Callsign, "N00001");

    // A six-letter callsign, three blanks to nine, a blank, no time, a blank, the tag, a blank.
    auto line = [](int number) { return "1:" + NumberedCall(number) + "     " + Tag + " \r\n"; };
    const std::string text = list.ClipboardText();
    EXPECT_TRUE(text.starts_with("Callsign    Date       Time     Version  Digi\r\n"
                                 "--------    ---------- -------- -------- ----\r\n" +
                                 line(10000) + line(9999)))
        << text.substr(0, 200);
    EXPECT_TRUE(text.ends_with(line(2) + line(1)));
    // 10,000 entry lines plus the heading and the line of dashes.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 10002);
    EXPECT_EQ(text.find("N00000"), std::string::npos);
}

TEST(HeardList, ReplacementAndTheRepeatedMarkHoldAtTheBound) {
    // N0XXX on port 1 is heard first, with the mark given, then 9,999 other stations fill the
    // list, so N0XXX stands last; then the beacons of the row arrive.
    struct Case {
        const char* name;
        std::string firstMark;
        std::vector<HeardEntry> then;
        std::vector<std::string> entriesOfN0XXX; // in list order
        std::string newest;
        std::string oldest;
    };
    const HeardEntry newStation = Entry("N0NEW", "1");
    // The entry at the back is dropped only when a new callsign and port arrives. With N0XXX heard
    // again, it moves to the front and N00001 becomes the oldest; N0NEW then pushes out N00001 and
    // leaves N00002 last. A dropped entry takes its history with it, so N0XXX coming back repeated
    // gets its mark although it was once heard direct.
    const std::vector<Case> cases = {
        {"the oldest heard again moves to the front, nothing is dropped",
         "",
         {Entry("N0XXX", "1")},
         {"1:N0XXX"},
         "1:N0XXX",
         "1:N00001"},
        {"then a new station drops the next oldest, not the one heard again",
         "",
         {Entry("N0XXX", "1"), newStation},
         {"1:N0XXX"},
         "1:N0NEW",
         "1:N00002"},
        {"heard direct, then repeated: no mark",
         "",
         {Entry("N0XXX", "1", "*")},
         {"1:N0XXX"},
         "1:N0XXX",
         "1:N00001"},
        {"repeated, then repeated again: the mark stays",
         "*",
         {Entry("N0XXX", "1", "*")},
         {"1:N0XXX*"},
         "1:N0XXX*",
         "1:N00001"},
        {"heard direct, dropped, then repeated: a new entry with the mark",
         "",
         {newStation, Entry("N0XXX", "1", "*")},
         {"1:N0XXX*"},
         "1:N0XXX*",
         "1:N00002"},
        {"another port is an entry of its own: the oldest, port 1, goes",
         "",
         {Entry("N0XXX", "2")},
         {"2:N0XXX"},
         "2:N0XXX",
         "1:N00001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row fills a list of its own, since the beacons of a row change both its order and
        // its oldest entry.
        THeardList list = FullList(Entry("N0XXX", "1", c.firstMark));
        for (const HeardEntry& e : c.then)
            list.Add(e);
        EXPECT_EQ(list.Count(), 10000u);
        std::vector<std::string> ofN0XXX;
        for (const std::string& shown : CallsAndPorts(list))
            if (shown.find("N0XXX") != std::string::npos) ofN0XXX.push_back(shown);
        EXPECT_EQ(ofN0XXX, c.entriesOfN0XXX);
        EXPECT_EQ(CallsAndPorts(list).front(), c.newest);
        EXPECT_EQ(CallsAndPorts(list).back(), c.oldest);
    }
}

TEST(HeardList, CaptionCountsTheStations) {
    THeardList list;
    EXPECT_EQ(list.Caption(), "List of players (0 stns)");
    list.Add(Entry("N0AAA", "1"));
    list.Add(Entry("N0BBB", "1"));
    list.Add(Entry("N0AAA", "2"));
    // Entries are counted, not distinct callsigns: N0AAA on two ports counts twice, which with
    // N0BBB makes three.
    EXPECT_EQ(list.Caption(), "List of players (3 stns)");
}

TEST(HeardList, ClipboardTextIsEmptyForAnEmptyList) {
    // Even the two heading lines are left out when there is nothing to list.
    EXPECT_EQ(THeardList().ClipboardText(), "");
}

TEST(HeardList, ClipboardTextHasTheHeadingThenOneLinePerEntryInListOrder) {
    THeardList list;
    // Covers the widths: the callsign is cut to nine characters, so ABCDEFGHIJK becomes ABCDEFGHI,
    // and shorter ones are padded to nine. The port is not part of that width, so the two digits
    // of port 12 push the rest of the line one place to the right. The version is written in full.
    HeardEntry longCall = Entry("ABCDEFGHIJK", "12", "", "01.02.2026 03:04:05");
    longCall.Version = "[QUORVELANTE-0.07]";
    list.Add(longCall);
    HeardEntry via = Entry("N0BBB-15", "2", "*", "21.12.2026 02:30:06");
    via.Digipeaters = "WIDE1-1*,WIDE2-1";
    list.Add(via);
    list.Add(Entry("NOCALL-7", "1", "", "21.12.2026 02:30:05"));
    EXPECT_EQ(list.ClipboardText(), "Callsign    Date       Time     Version  Digi\r\n"
                                    "--------    ---------- -------- -------- ----\r\n"
                                    "1:NOCALL-7  21.12.2026 02:30:05 [QUORVELANTE-0.06b] \r\n"
                                    "2:N0BBB-15  21.12.2026 02:30:06 [QUORVELANTE-0.06b] "
                                    "WIDE1-1*,WIDE2-1\r\n"
                                    "12:ABCDEFGHI 01.02.2026 03:04:05 [QUORVELANTE-0.07] \r\n");
}

// --- The station: monitored frames from the engine, with its clock fixed ---------------------

struct HearingStation : TRecordedStation {
    // The clock installed below reads this field at each call, so a test can change it between two
    // beacons.
    TUtcTime Now{2026, 12, 21, 2, 30, 5};
    HearingStation() {
        // The lambda keeps a pointer to this object, so a HearingStation must not be copied or
        // moved while its station is in use.
        Probe(Station).UtcClock() = [this] { return Now; };
        EngineUp(*this);
    }
    // Ports in engine frames count from 0 while the list shows them from 1, so port 0 here is
    // listed as "1".
    void Hear(uint8_t port, const std::string& from, const std::string& text) {
        Station.Engine.AGWReceive(EngineFrame('U', port, from, "BEACON", text));
    }
};

TEST(HeardList, ClipboardHeadingsAreEachUnderlinedByADashGroupStartingUnderThem) {
    THeardList list;
    list.Add(Entry("NOCALL-7", "1", "", "21.12.2026 02:30:05"));
    const std::string text = list.ClipboardText();
    const size_t headingEnd = text.find("\r\n");
    const std::string heading = text.substr(0, headingEnd);
    // The second line of the text: it starts two characters past the end of the heading, behind
    // the CR and LF, and runs to the next line break.
    const std::string dashes =
        text.substr(headingEnd + 2, text.find("\r\n", headingEnd + 2) - headingEnd - 2);
    std::vector<std::string> underlined;
    for (size_t at = dashes.find('-'); at != std::string::npos; at = dashes.find('-', at)) {
        // For the last group find returns npos, the largest size_t, and min turns that into the
        // end of the line.
        const size_t end = std::min(dashes.find(' ', at), dashes.size());
        const size_t wordEnd = std::min(heading.find(' ', at), heading.size());
        EXPECT_NE(heading[at], ' ') << "a dash group starts under a blank at " << at;
        // The dashes may be longer than the word, since they span the column: Version has seven
        // letters and eight dashes.
        EXPECT_GE(end - at, wordEnd - at) << heading.substr(at, wordEnd - at);
        underlined.push_back(heading.substr(at, wordEnd - at));
        // Continues behind the group just read, so that the next search finds the first dash of
        // the following group and not another dash of this one.
        at = end;
    }
    EXPECT_EQ(underlined,
              (std::vector<std::string>{"Callsign", "Date", "Time", "Version", "Digi"}));
}

TEST(HeardList, BeaconHeardDirectOnTheFirstPortIsListedWithTheUtcTime) {
    HearingStation s;
    s.Hear(0, "NOCALL-7", BeaconMonitorText("NOCALL-7", "", Tag));
    ASSERT_EQ(s.Station.HeardList().Count(), 1u);
    // ViaMark and Digipeaters stay empty, as the beacon came direct.
    HeardEntry expected;
    expected.Callsign = "NOCALL-7";
    expected.Port = "1";
    expected.HeardTime = "21.12.2026 02:30:05";
    expected.Version = Tag;
    EXPECT_EQ(s.Station.HeardList().Entries().front(), expected);
    const std::string text = s.Station.HeardList().ClipboardText();
    // The search finds the line break before the entry, and adding 2 skips its CR and LF. The
    // substring runs to the end, so the comparison also proves that nothing follows this one
    // entry.
    EXPECT_EQ(text.substr(text.find("\r\n1:") + 2),
              "1:NOCALL-7  21.12.2026 02:30:05 [QUORVELANTE-0.06b] \r\n");
    EXPECT_TRUE(s.View.Boxes.empty());
}

// N0AAA on the first port is heard repeated, direct and repeated again, so it ends unmarked, while
// its entry on the third port has only a repeated beacon and keeps the mark. N0CCC sends no tag
// and is not listed.
TEST(HeardList, StationHeardAgainMovesToTheFrontWithTheNewTime) {
    HearingStation s;
    s.Hear(0, "N0AAA", BeaconMonitorText("N0AAA", "WIDE1-1*", Tag));
    s.Hear(0, "N0BBB", BeaconMonitorText("N0BBB", "", Tag));
    // Beacons from here on are stamped 02:30:59, which tells the refreshed entry from the first
    // one at 02:30:05.
    s.Now.Second = 59;
    s.Hear(0, "N0AAA", BeaconMonitorText("N0AAA", "", Tag));
    s.Hear(0, "N0AAA", BeaconMonitorText("N0AAA", "WIDE1-1*", Tag));
    s.Hear(2, "N0AAA", BeaconMonitorText("N0AAA", "WIDE1-1*", Tag));
    s.Hear(0, "N0CCC",
           BeaconMonitorText("N0CCC", "", "CHECKERS SEEK GAME")); // not a beacon of ours
    EXPECT_EQ(CallsAndPorts(s.Station.HeardList()),
              (std::vector<std::string>{"3:N0AAA*", "1:N0AAA", "1:N0BBB"}));
    const HeardEntry& second = *std::next(s.Station.HeardList().Entries().begin());
    EXPECT_EQ(second.HeardTime, "21.12.2026 02:30:59");
    // The path is that of the newest beacon, even though the mark was lost to the direct one
    // before it. An asterisk in Digipeaters therefore does not imply a ViaMark.
    EXPECT_EQ(second.Digipeaters, "WIDE1-1*");
}

} // namespace
