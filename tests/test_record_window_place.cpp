// The record window's place: beside the main window where it fits on that window's screen,
// else below it, else over its chat; always on that screen.
#include "game/record_place.h"

#include <gtest/gtest.h>

// Beside means a gap of 8: a main window spanning 100 to 750 gives 758. One starting at 1200 would
// need 1858 + 230 = 2088 on a screen 1920 wide, so the left side is taken, 1200 - 8 - 230 = 962.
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
    // In the tall case neither side has 238 free, so the top becomes 50 + 550 + 8 = 608. On 768
    // lines that fails too, since 608 + 432 = 1040, and the chat's corner is used, raised to 768 -
    // 432 = 336 where it starts too low.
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

// Each axis is decided by itself. The window spanning 540 to 741 is 9 from the right edge at 750
// but 440 from the left edge, so it moves by the 250 that the right edge moved.
TEST(RecordWindowPlace, WindowsAroundTheMainWindowKeepTheirDistanceToItsNearerEdge) {
    const TScreenRect before{100, 100, 650, 550};
    struct Case {
        const char* name;
        TScreenRect after, window;
        TScreenPoint expected;
    };
    const Case cases[] = {
        {"moved: everything moves with it", {150, 80, 650, 550}, {758, 100, 230, 432}, {808, 80}},
        {"grown to the right: a window on the right follows",
         {100, 100, 900, 550},
         {758, 100, 230, 432},
         {1008, 100}},
        {"grown to the right: a window on the left stays",
         {100, 100, 900, 550},
         {0, 100, 90, 300},
         {0, 100}},
        {"grown down: a window below follows, across it stays",
         {100, 100, 650, 800},
         {100, 658, 600, 200},
         {100, 908}},
        {"a window over the main window's right half follows the right edge",
         {100, 100, 900, 550},
         {540, 250, 201, 345},
         {790, 250}},
        {"maximised: both edges move", {0, 0, 1920, 1040}, {758, 100, 230, 432}, {1928, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No screen is passed in, so the result can lie off it: the maximised case gives 758 +
        // 1170 = 1928 beside a main window 1920 wide.
        const TScreenPoint to = FollowMainWindow(before, c.after, c.window);
        EXPECT_EQ(to, c.expected) << to.X << "," << to.Y;
    }
}

// The screen ends at 30 + 994 = 1024, so a height of 1200 is cut to 994, which leaves 30 as the
// only possible top. A window that fits in size keeps it and is only moved.
TEST(RecordWindowPlace, AWindowThatDoesNotFitItsScreenIsShrunkAndMovedOntoIt) {
    const TScreenRect screen{1920, 30, 1280, 994}; // a second screen, a panel along its top
    struct Case {
        const char* name;
        TScreenRect window, expected;
    };
    const Case cases[] = {
        {"fits: unchanged", {2000, 100, 642, 520}, {2000, 100, 642, 520}},
        {"off the right edge: moved left", {3000, 100, 642, 520}, {2558, 100, 642, 520}},
        {"above the panel: moved down", {2000, 0, 642, 520}, {2000, 30, 642, 520}},
        {"larger than the screen: shrunk to it", {1000, -50, 5000, 4000}, {1920, 30, 1280, 994}},
        {"too tall, too low", {2100, 900, 800, 1200}, {2100, 30, 800, 994}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FitOnScreen(c.window, screen), c.expected);
    }
}
