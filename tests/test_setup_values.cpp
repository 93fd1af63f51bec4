// The station setup checks: every message in its order, the edges of each field, and how the
// typed texts become numbers.
#include "dialogs/setup_values.h"
#include "tests/support/setup_cases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An empty string is the answer for values that pass. The next test relies on this baseline: with
// the defaults passing, a message there can only come from the one field typed over.
TEST(SetupValues, DefaultsPass) {
    EXPECT_EQ(FirstSetupFailure(DefaultSetupValues()), "");
}

TEST(SetupValues, EachFieldTypedOverGetsItsMessage) {
    for (const TSetupCase& c : SetupCases()) {
        SCOPED_TRACE(std::string(c.FieldName) + " \"" + c.Text + "\"");
        TSetupValues typed = DefaultSetupValues();
        // Field is a pointer to member, so one loop covers each field. The defaults are taken
        // afresh for each case, so an earlier bad text cannot hide the message under test.
        typed.*c.Field = c.Text;
        EXPECT_EQ(FirstSetupFailure(typed), c.Message);
    }
}

// Everything wrong at once, mended one field at a time: each message comes up in its turn.
TEST(SetupValues, ChecksAreMadeInTheirOrderAndTheFirstFailureIsTheAnswer) {
    // The fields start empty apart from the digi, whose blanks are not reported until the other
    // fields have passed their first checks.
    TSetupValues v;
    v.BeaconDigi = "   ";
    using V = TSetupValues;
    struct Step {
        const char* Message;
        std::string V::*Field;
        const char* Mend;
    };
    // A mend may cure one fault and leave the next. PacLen goes from empty to "8O" with a letter O
    // (filled in but no number), then "19" (a number below 20), then "80". A new check belongs at
    // the place where its message is due, with a mend that leaves later faults standing.
    const std::vector<Step> steps{
        {"Enter incoming callsign!", &V::IncomingCall, "NO CALL"},
        {"Enter beacon interval!", &V::BeaconInterval, "1O"},
        {"Enter beacon callsign!", &V::BeaconCall, "BEACON-16"},
        {"Enter beacon ports!", &V::BeaconPorts, "X"},
        {"Enter host address!", &V::AGWHost, "localhost"},
        {"Enter port number!", &V::AGWPort, "0"},
        {"Enter PacLen value!", &V::Paclen, "8O"},
        {"Invalid beacon callsign!", &V::BeaconCall, "BEACON"},
        {"Invalid incoming callsign!", &V::IncomingCall, "G0ABC"},
        {"Invalid port value!", &V::AGWPort, "8000"},
        {"Invalid PacLen value!", &V::Paclen, "19"},
        {"Invalid digi callsign!", &V::BeaconDigi, ""},
        {"Invalid beacon port value!", &V::BeaconPorts, "1,,2"},
        {"One of the beacon port values is empty!", &V::BeaconPorts, "1"},
        {"Invalid interval value!", &V::BeaconInterval, "10"},
        {"PacLen value must be in range of [20..255] bytes!", &V::Paclen, "80"},
    };
    // The message is compared before the mend, while the fault still stands; the check after the
    // loop covers the last mend.
    for (const Step& step : steps) {
        EXPECT_EQ(FirstSetupFailure(v), step.Message);
        v.*step.Field = step.Mend;
    }
    EXPECT_EQ(FirstSetupFailure(v), "");
}

TEST(SetupValues, NumbersAreReadFromTheTrimmedTextAndKeepTheirLow16Bits) {
    // 70000 does not fit in 16 bits and leaves 70000 - 65536 = 4464. The leading zero of "08000"
    // does not make it octal, and "1O" gives 0, not the 1 it begins with.
    const std::vector<std::pair<std::string, uint16_t>> cases{
        {"80", 80}, {" 255 ", 255}, {"08000", 8000},    {"70000", 4464},
        {"", 0},    {"1O", 0},      {"99999999999", 0}, // not a 32-bit number: none at all
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(SetupNumber(text), value) << text;
}

} // namespace
