// The log view of the station without a screen: what it logs of the status bar, and what it
// answers.
#include "app/robot_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Feeds a log view the panel texts and boxes a screen would show and compares the lines its
// callback receives. Nine engine texts give five lines: after Active, Inactive and Resync are
// logged once each, and their further alternation stays silent until Active returns.
TEST(RobotView, LogsTheEngineStateButNotTheReconnectGoingToAndFro) {
    std::vector<std::string> lines;
    TLogView view([&](const std::string& line) { lines.push_back(line); });
    for (const char* text :
         {"TNC Resync", "TNC Active", "TNC Inactive", "TNC Resync", "TNC Inactive", "TNC Resync",
          "TNC Inactive", "TNC Resync", "TNC Active"})
        view.SetPanelText(TPanel::Engine, text);
    // Link and hint texts add no line; the expected list holds engine states alone.
    view.SetPanelText(TPanel::Link, "Link with 1:N0XYZ");
    view.SetPanelText(TPanel::Hint, "Your move");
    EXPECT_EQ(lines, (std::vector<std::string>{"engine: TNC Resync", "engine: TNC Active",
                                               "engine: TNC Inactive", "engine: TNC Resync",
                                               "engine: TNC Active"}));
}

TEST(RobotView, BoxesBecomeLogLinesAndQuestionsAreAnsweredYes) {
    std::vector<std::string> lines;
    TLogView view([&](const std::string& line) { lines.push_back(line); });
    view.PostWarning("Registered callsign in use by another application!");
    view.ShowError("Cannot write the file");
    // The answer is yes although the default offered is No, and the question itself leaves no
    // line.
    EXPECT_TRUE(view.Ask("Do you want to start a new game as White?", TDefaultAnswer::No));
    EXPECT_EQ(lines, (std::vector<std::string>{"Registered callsign in use by another application!",
                                               "error: Cannot write the file"}));
}

} // namespace
