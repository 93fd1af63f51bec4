// The monitor log on its own: the line each monitored frame makes (from frames Direwolf sent),
// own frames marked, the bound of 5,000 lines, the filter, and pause and resume.
#include "agw/monitor_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how a monitored frame becomes one stored line of text and how the log hands its lines to
// a view. Add turns a frame of a monitored kind into a stamped line with a rising serial and calls
// Changed; TakeNewLines then gives the lines not yet handed over, and ShownLines those already
// taken that pass the filter. Tests that look at ShownLines therefore take the new lines first.
// The fixture's clock moves on with each reading, so the stamps also tell how often the log asked
// for the time.
const std::string Nul(1, '\0');

// The port counts from 0 while the log's text counts from 1, so a raw frame given port 2 is shown
// with 3. For the other kinds the number is already part of the data.
TAGWFrame Monitored(char kind, const std::string& from, const std::string& to,
                    const std::string& data, uint8_t port = 0) {
    TAGWFrame frame;
    frame.PortNum = port;
    frame.DataKind = kind;
    frame.CallFrom = from;
    frame.CallTo = to;
    frame.Data = data;
    return frame;
}

TAGWFrame Numbered(int number, char kind = 'U', const std::string& from = "N0BBB") {
    return Monitored(kind, from, "CQ",
                     " 1:Fm " + from + " To CQ <UI pid=F0 Len=4 PF=0 >[03:14:20]\rline " +
                         std::to_string(number) + "\r" + Nul);
}

// The clock moves one second on every reading, so each line shows when it was taken.
struct MonitorLog : ::testing::Test {
    // Counts the readings of the clock, so a test can also see that none took place.
    int Seconds = 0;
    TMonitorLog Log{[this] {
        const int s = Seconds++;
        return TUtcTime{2026, 12, 21, 2, 30 + s / 60, s % 60};
    }};

    // The pointers lead to lines the log owns, so the text is copied out before the log changes
    // again.
    std::vector<std::string> Texts(const std::vector<const TMonitorLine*>& lines) {
        std::vector<std::string> texts;
        for (const TMonitorLine* line : lines)
            texts.push_back(line->Text.substr(9)); // without the time
        return texts;
    }
};

// An AX.25 address: six characters shifted left, then the SSID byte.
std::string Address(const std::string& call, int ssid, bool last, bool repeated = false) {
    std::string bytes;
    // Short callsigns are filled up with spaces. The shift leaves the lowest bit clear, which says
    // that more address bytes follow: 'N', 0x4E, becomes 0x9C.
    for (size_t i = 0; i < 6; ++i)
        bytes += static_cast<char>((i < call.size() ? call[i] : ' ') << 1);
    // The SSID sits in bits 1 to 4, the lowest bit ends the address list and the highest marks a
    // digipeater that has repeated the frame. SSID 1 with both flags gives 0x60 + 0x02 + 0x01 +
    // 0x80 = 0xE3.
    bytes += static_cast<char>(0x60 | (ssid << 1) | (last ? 1 : 0) | (repeated ? 0x80 : 0));
    return bytes;
}

TEST_F(MonitorLog, EachKindMakesTheEnginesLineWithTheTextAfterIt) {
    Log.SetOwnCallsigns({"N0AAA"});
    struct Case {
        const char* What;
        TAGWFrame Frame;
        // The expected text without its stamp, which the loop below puts in front.
        std::string Line;
        bool Own;
    };
    // On the air the destination comes before the source, while the log's line names the source
    // first. The digipeater's repeated bit gives the asterisk, and Len=6 counts only "hello" and
    // its CR, not the control and PID bytes before them.
    const std::string raw = Nul + Address("CQ", 0, false) + Address("N0AAA", 0, false) +
                            Address("WIDE1", 1, true, true) + "\x03\xF0" + "hello\r";
    // The CR after the engine's header turns into a space and the closing CR and NUL go; any
    // control byte left over becomes a dot. Bytes 0x82 and 0x80 are C1 controls and turn into dots
    // too, while 0xA0, 0xA9 and 0xE9 are kept.
    const std::vector<Case> cases{
        {"a link asked for, sent",
         Monitored('T', "N0AAA", "N0BBB", " 1:Fm N0AAA To N0BBB <SABME P=1 >[03:14:18]\r" + Nul),
         " 1:Fm N0AAA To N0BBB <SABME P=1 >[03:14:18]", true},
        {"its answer, heard",
         Monitored('S', "N0BBB", "N0AAA", " 1:Fm N0BBB To N0AAA <UA F=1 >[03:14:18]\r" + Nul),
         " 1:Fm N0BBB To N0AAA <UA F=1 >[03:14:18]", false},
        {"information heard: its own CR a dot, the engine's CR and NUL gone",
         Monitored('I', "N0BBB", "N0AAA",
                   " 1:Fm N0BBB To N0AAA <I S0 R1 pid=0xF0 Len=11 P=0 >[03:14:19]\rMOVE "
                   "22-18\r\r" +
                       Nul),
         " 1:Fm N0BBB To N0AAA <I S0 R1 pid=0xF0 Len=11 P=0 >[03:14:19] MOVE 22-18.", false},
        {"binary bytes of an XID, C1 controls included",
         Monitored('T', "N0AAA", "N0BBB",
                   " 1:Fm N0AAA To N0BBB <XID P=1 Len=27 >[03:14:18]\r\x82\x80\r" + Nul),
         " 1:Fm N0AAA To N0BBB <XID P=1 Len=27 >[03:14:18] ..", true},
        {"an unconnected frame through digipeaters",
         Monitored('U', "N0CCC", "CQ",
                   " 1:Fm N0CCC To CQ Via WIDE1-1,RELAY <UI pid=F0 Len=8 PF=0 >[03:14:21]\rvia "
                   "test\r" +
                       Nul),
         " 1:Fm N0CCC To CQ Via WIDE1-1,RELAY <UI pid=F0 Len=8 PF=0 >[03:14:21] via test", false},
        {"own frame repeated by a digipeater, heard back",
         Monitored('S', "N0AAA", "N0BBB",
                   " 1:Fm N0AAA To N0BBB Via N0DIG <SABME P=1 >[03:14:23]\r" + Nul),
         " 1:Fm N0AAA To N0BBB Via N0DIG <SABME P=1 >[03:14:23]", true},
        {"Latin-1 bytes kept, controls and DEL as dots",
         Monitored('U', "N0CCC", "CQ",
                   " 2:Fm N0CCC To CQ <UI>\r73 de Jos\xE9 \xA9\x01\x7F\t\xA0x\r" + Nul, 1),
         " 2:Fm N0CCC To CQ <UI> 73 de Jos\xE9 \xA9...\xA0x", false},
        {"a monitor line without a carriage return", Monitored('U', "N0CCC", "CQ", "odd\x05"),
         " odd.", false},
        {"nothing at all", Monitored('S', "N0CCC", "CQ", ""), " ", false},
        {"a raw frame, its addresses read", Monitored('K', "", "", raw),
         " 1:Fm N0AAA To CQ Via WIDE1-1* <raw Len=6> hello.", true},
        {"a raw frame cut short", Monitored('K', "", "", Nul + "\x01\x02", 2), " 3:<raw Len=3>",
         false},
    };
    int taken = 0;
    for (const Case& c : cases) {
        // Must stop the test on failure: without a new line, Count() - 1 would point at the line
        // of the case before, or wrap round in an empty log.
        ASSERT_TRUE(Log.Add(c.Frame)) << c.What;
        const TMonitorLine& line = Log.Line(Log.Count() - 1);
        // One reading for each line, so the seconds equal the number of the case.
        const std::string stamp = MonitorStamp({2026, 12, 21, 2, 30, taken++});
        EXPECT_EQ(line.Text, stamp + c.Line) << c.What;
        EXPECT_EQ(line.Kind, c.Frame.DataKind) << c.What;
        EXPECT_EQ(line.Own, c.Own) << c.What;
    }
    // The loop takes its stamp from MonitorStamp itself and would accept any format, so the format
    // is fixed here once. The tenth character is the space that begins the line's own text.
    EXPECT_EQ(Log.Line(0).Text.substr(0, 10), "02:30:00Z ");
}

TEST_F(MonitorLog, FramesOtherThanMonitoredOnesMakeNoLine) {
    // The data would make a good line, so only the kind can be the reason for dropping it.
    for (const char kind : {'C', 'D', 'd', 'X', 'G', 'Y', 'R', 'H', 'g', 'y', 'M', '\0'})
        EXPECT_FALSE(Log.Add(Monitored(kind, "N0BBB", "N0AAA", "*** CONNECTED\r"))) << kind;
    EXPECT_EQ(Log.Count(), 0u);
    EXPECT_EQ(Seconds, 0) << "no time read for a frame dropped";
}

TEST_F(MonitorLog, OwnCallsignsMatchWithoutCaseAndWithoutZeroSsid) {
    // The empty entry must not make a frame without a sender count as an own one, which the last
    // case checks.
    Log.SetOwnCallsigns({"n0aaa-0", "N0AAA-5", ""});
    struct Case {
        std::string From;
        bool Own;
    };
    for (const Case& c : std::vector<Case>{{"N0AAA", true},
                                           {"n0aaa", true},
                                           {"N0AAA-5", true},
                                           {"N0AAA-1", false},
                                           {"", false}}) {
        // The text names x as the sender, so the mark has to come from CallFrom.
        Log.Add(Monitored('U', c.From, "CQ", " 1:Fm x To CQ <UI>\rx\r"));
        EXPECT_EQ(Log.Line(Log.Count() - 1).Own, c.Own) << c.From;
    }
}

TEST_F(MonitorLog, AVeryLongFrameIsCut) {
    Log.Add(
        Monitored('I', "N0BBB", "N0AAA", " 1:Fm N0BBB To N0AAA <I>\r" + std::string(70000, 'x')));
    // The limit holds for the text after the 9 characters of the stamp.
    EXPECT_EQ(Log.Line(0).Text.size(), 9 + MonitorLineMax);
}

TEST_F(MonitorLog, KeepsTheNewest5000LinesInOrder) {
    for (int n = 1; n <= 5003; ++n)
        Log.Add(Numbered(n));
    ASSERT_EQ(Log.Count(), 5000u);
    // Index 0 is the oldest line kept: of 5,003 lines the first three have gone, so it is number
    // 4. Serials start at 1 and so agree with the numbers here.
    EXPECT_TRUE(Log.Line(0).Text.ends_with("line 4"));
    EXPECT_TRUE(Log.Line(4999).Text.ends_with("line 5003"));
    for (size_t i = 1; i < Log.Count(); ++i)
        ASSERT_EQ(Log.Line(i).Serial, Log.Line(i - 1).Serial + 1) << i;
    // Whatever the view takes now is what is kept.
    const auto lines = Log.TakeNewLines();
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_EQ(lines.front()->Serial, 4u);
    EXPECT_EQ(lines.back()->Serial, 5003u);
}

TEST_F(MonitorLog, NewLinesAreTakenOnceAndInOrder) {
    int changes = 0;
    Log.Changed = [&] { ++changes; };
    Log.Add(Numbered(1));
    Log.Add(Numbered(2));
    // Changed is called for each line added, even when the view has not yet taken the one before.
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(Log.HasNewLines());
    EXPECT_EQ(
        Texts(Log.TakeNewLines()),
        (std::vector<std::string>{" 1:Fm N0BBB To CQ <UI pid=F0 Len=4 PF=0 >[03:14:20] line 1",
                                  " 1:Fm N0BBB To CQ <UI pid=F0 Len=4 PF=0 >[03:14:20] line 2"}));
    EXPECT_FALSE(Log.HasNewLines());
    EXPECT_TRUE(Log.TakeNewLines().empty());
    Log.Add(Numbered(3));
    const auto third = Log.TakeNewLines();
    ASSERT_EQ(third.size(), 1u);
    EXPECT_TRUE(third[0]->Text.ends_with("line 3"));
    // Taking lines does not remove them from the log; all three taken so far are shown.
    EXPECT_EQ(Log.ShownLines().size(), 3u);
}

TEST_F(MonitorLog, FilterChoosesByCallsignOrTextWithoutCase) {
    Log.Add(Monitored('U', "N0BBB", "CQ", " 1:Fm N0BBB To CQ <UI>\rCHECKERS SEEK GAME\r"));
    Log.Add(Monitored('U', "G4XYZ-15", "BEACON", " 1:Fm G4XYZ-15 To BEACON <UI>\rhello\r"));
    Log.Add(Monitored('T', "N0AAA", "N0BBB", " 1:Fm N0AAA To N0BBB <SABME P=1 >\r"));
    struct Case {
        std::string Filter;
        std::vector<std::string> Lines;
    };
    const std::vector<Case> cases{
        {"",
         {" 1:Fm N0BBB To CQ <UI> CHECKERS SEEK GAME", " 1:Fm G4XYZ-15 To BEACON <UI> hello",
          " 1:Fm N0AAA To N0BBB <SABME P=1 >"}},
        {"n0bbb",
         {" 1:Fm N0BBB To CQ <UI> CHECKERS SEEK GAME", " 1:Fm N0AAA To N0BBB <SABME P=1 >"}},
        {"g4xyz-15", {" 1:Fm G4XYZ-15 To BEACON <UI> hello"}},
        {"Seek", {" 1:Fm N0BBB To CQ <UI> CHECKERS SEEK GAME"}},
        {"HELLO", {" 1:Fm G4XYZ-15 To BEACON <UI> hello"}},
        {"nobody", {}},
    };
    // ShownLines leaves out lines not yet taken, so without this call the cases below would find
    // nothing.
    Log.TakeNewLines();
    for (const Case& c : cases) {
        // Each filter chooses afresh from the whole log, so a line hidden by one case can come
        // back in the next.
        Log.SetFilter(c.Filter);
        EXPECT_EQ(Texts(Log.ShownLines()), c.Lines) << c.Filter;
    }
    // New lines pass the same filter.
    Log.SetFilter("seek");
    Log.Add(Monitored('U', "N0CCC", "CQ", " 1:Fm N0CCC To CQ <UI>\rseek 2\r"));
    Log.Add(Monitored('U', "N0DDD", "CQ", " 1:Fm N0DDD To CQ <UI>\rother\r"));
    EXPECT_EQ(Texts(Log.TakeNewLines()), std::vector<std::string>{" 1:Fm N0CCC To CQ <UI> seek 2"});
    EXPECT_EQ(Log.Count(), 5u) << "the filter only chooses what is shown";
}

TEST_F(MonitorLog, PausedLinesAreKeptUntilResumed) {
    Log.Add(Numbered(1));
    Log.TakeNewLines();
    Log.SetPaused(true);
    for (int n = 2; n <= 4; ++n)
        Log.Add(Numbered(n));
    // Lines held by the pause are not announced as new, though Add has stored them.
    EXPECT_FALSE(Log.HasNewLines());
    EXPECT_TRUE(Log.TakeNewLines().empty());
    EXPECT_EQ(Log.ShownLines().size(), 1u);
    Log.SetPaused(false);
    EXPECT_TRUE(Log.HasNewLines());
    const auto lines = Log.TakeNewLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0]->Text.ends_with("line 2"));
    EXPECT_TRUE(lines[2]->Text.ends_with("line 4"));
}

TEST_F(MonitorLog, APauseLongerThanTheBoundGivesTheNewestLines) {
    Log.Add(Numbered(1));
    Log.TakeNewLines();
    Log.SetPaused(true);
    for (int n = 2; n <= 6001; ++n)
        Log.Add(Numbered(n));
    EXPECT_EQ(Log.ShownLines().size(), 0u) << "the line shown before has gone";
    Log.SetPaused(false);
    const auto lines = Log.TakeNewLines();
    ASSERT_EQ(lines.size(), 5000u);
    EXPECT_TRUE(lines.front()->Text.ends_with("line 1002"));
    EXPECT_TRUE(lines.back()->Text.ends_with("line 6001"));
}

TEST_F(MonitorLog, ClearDropsEveryLineAndTellsTheView) {
    int changes = 0;
    Log.Changed = [&] { ++changes; };
    for (int n = 1; n <= 3; ++n)
        Log.Add(Numbered(n));
    Log.SetPaused(true);
    // Cleared during the pause, so that lines held back would show up on resuming if any were
    // left.
    Log.Clear();
    Log.SetPaused(false);
    // Three calls come from Add and one from Clear; pausing and resuming add none.
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(Log.Count(), 0u);
    EXPECT_TRUE(Log.TakeNewLines().empty());
    EXPECT_TRUE(Log.ShownLines().empty());
    Log.Add(Numbered(4));
    EXPECT_EQ(Log.TakeNewLines().size(), 1u);
    EXPECT_EQ(Log.Line(0).Serial, 4u) << "serials keep counting";
}

} // namespace
