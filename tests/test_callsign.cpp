// Callsign syntax and digipeater lists.
#include "base/app_caption.h"
#include "base/callsign.h"

#include <gtest/gtest.h>

#include <string>

// An SSID is judged by its value, not by its number of digits: "NOCALL-07" and
// "NOCALL-0000000000015" pass, while "NOCALL-16" fails. The part before the hyphen holds at most
// six characters and may be empty when a number follows, so "-5" passes, yet "" and "-" do not.
// Lower case and blanks are refused, not corrected.
TEST(Callsign, CheckFollowsTheSyntaxTable) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"NOCALL", true},
        {"BEACON", true},
        {"NOCALL-0", true},
        {"NOCALL-15", true},
        {"NOCALL-07", true},
        {"-5", true},
        {"A1", true},
        {"NOCALL-16", false},
        {"NOCALL-", false},
        {"NOCALL-1-2", false},
        {"NOCALL-X", false},
        {"ABCDEFG", false},
        {"ABCDEFG-1", false},
        {"nocall", false},
        {"NO CALL", false},
        {"", false},
        {" NOCALL", false},
        {"NOCALL ", false},
        {"-", false},
        {"NOCALL-+1", false},
        {"NÖCALL", false},
        {"NOCALL-0000000000015", true},
        {"NOCALL-2147483647", false},
        // Too many digits for a 32-bit number: simply invalid, no conversion error.
        {"NOCALL-2147483648", false},
        {"NOCALL-99999999999999999999999999", false},
    };
    for (const auto& c : cases) {
        // The quotes around the text make an empty row or one with a blank at its edge readable in
        // a failure message.
        EXPECT_EQ(IsValidCallsign(c.text), c.valid) << '"' << c.text << '"';
    }
}

// Case is ignored and a blank text counts as no callsign. The whole base has to match, so
// "NOCALLS" and "XNOCALL" are ordinary callsigns, as is "N0CALL" with a zero.
TEST(Callsign, NoCallIsThePlaceholderWithAnySsidOrNothingAtAll) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"NOCALL", true},  {"NOCALL-7", true}, {"nocall", true}, {"", true},         {" ", true},
        {"N0CALL", false}, {"NOCALLS", false}, {"N0ABC", false}, {"XNOCALL", false},
    };
    for (const auto& [call, placeholder] : cases)
        EXPECT_EQ(IsNoCall(call), placeholder) << '"' << call << '"';
}

TEST(Callsign, TheWindowTitleNamesTheStationsOwnCallsignAfterTheCaption) {
    EXPECT_EQ(StationTitle("N0ABC", true), "QUORVELANTE - Ver 0.06b - N0ABC");
    EXPECT_EQ(StationTitle("NOCALL", false), "QUORVELANTE - Ver 0.06b");
}

// 400 digits fit no built-in integer type, so a throwing conversion would show up here.
TEST(Callsign, HugeSsidDoesNotThrow) {
    EXPECT_NO_THROW(IsValidCallsign("N0CALL-" + std::string(400, '9')));
}

// Characters are dropped, not converted: the small n of "n0-CALL 7!" vanishes instead of becoming
// N.
TEST(Callsign, FiltersKeepOnlyTheirCharactersInOrder) {
    EXPECT_EQ(CallsignChars("n0-CALL 7!"), "0CALL7");
    EXPECT_EQ(CallsignChars(""), "");
    EXPECT_EQ(DigitsOnly("a1-2 3x"), "123");
    EXPECT_EQ(DigitsOnly("8000"), "8000");
    EXPECT_EQ(DigitsOnly("-"), "");
}

// Blanks around an entry are ignored, but every entry needs a valid callsign, so a leading,
// trailing or doubled comma fails. An empty text is a valid list; blanks alone are not.
TEST(DigiList, CheckFollowsTheListTable) {
    struct Case {
        std::string text;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"WIDE1-1", true},
        {"WIDE1-1,WIDE2-2", true},
        {"WIDE1-1 , RELAY", true},
        {"  WIDE1-1,RELAY  ", true},
        {"A,B,C,D,E,F,G,H,I", true}, // the count is limited where frames are built
        {"WIDE1-1,", false},
        {"WIDE1-1,,RELAY", false},
        {",WIDE1-1", false},
        {"   ", false},
        {",", false},
        {"wide1-1", false},
        {"WIDE1-1,RELAY-16", false},
        {"WIDE1-1;RELAY", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsValidDigiList(c.text), c.valid) << '"' << c.text << '"';
    }
}
