// The record window's place: beside the main window where it fits on that window's screen,
// else below it, else over its chat; always on that screen.
#include "game/record_place.h"

#include <gtest/gtest.h>

TEST(RecordWindowPlace, BesideElseBelowElseOverTheChatAndAlwaysOnTheMainWindowsScreen) {
    constexpr int Width = 230, Height = 432;
    struct Case {
        const char* name;
        TScreenRect screen, main;
        TScreenPoint expected;
    };
    // The chat stands at the main window's right, as it does in the window.
    auto chatOf = [](const TScreenRect& main) {
        return TScreenRect{main.Left + 440, main.Top + 150, 201, 345};
    };
    const TScreenRect wide{0, 0, 1920, 1040}, second{1920, 0, 1280, 1024};
    const Case cases[] = {
        {"room on the right", wide, {100, 100, 650, 550}, {758, 100}},
        {"at the screen's right edge: on the left", wide, {1200, 100, 650, 550}, {962, 100}},
        {"low on the screen: raised to fit", wide, {100, 700, 650, 550}, {758, 608}},
        {"on the second screen", second, {2000, 100, 650, 550}, {2658, 100}},
        {"at the second screen's right edge", second, {2500, 100, 650, 550}, {2262, 100}},
        {"a tall narrow screen: below", {0, 0, 800, 1200}, {75, 50, 650, 550}, {75, 608}},
        {"no room anywhere: over the chat", {0, 0, 1024, 768}, {190, 50, 650, 550}, {630, 200}},
        {"the chat near the bottom: raised", {0, 0, 1024, 768}, {190, 300, 650, 550}, {630, 336}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TScreenPoint place =
            PlaceRecordWindow(c.main, chatOf(c.main), Width, Height, c.screen);
        EXPECT_EQ(place, c.expected) << place.X << "," << place.Y;
        EXPECT_TRUE(c.screen.Contains({place.X, place.Y, Width, Height}));
    }
}
