// Where the game record window opens: on the screen the main window is on, beside the main
// window where it fits (right, else left), else below it, else over the main window's chat;
// where the windows around the main window go when it moves or grows; and where a window
// goes that does not fit its screen. Plain geometry in screen pixels, frames included.
#pragma once

struct TScreenRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; } // one past the last column
    int Bottom() const { return Top + Height; }
    bool Contains(const TScreenRect& inner) const {
        return inner.Left >= Left && inner.Top >= Top && inner.Right() <= Right() &&
               inner.Bottom() <= Bottom();
    }
    bool operator==(const TScreenRect&) const = default;
};

struct TScreenPoint {
    int X = 0, Y = 0;
    bool operator==(const TScreenPoint&) const = default;
};

// The room left between the two windows.
inline constexpr int RecordWindowGap = 8;

// The top-left corner for a window of width x height; screen is the part of the main
// window's screen that windows may use (without panels and docks).
TScreenPoint PlaceRecordWindow(const TScreenRect& main, const TScreenRect& chat, int width,
                               int height, const TScreenRect& screen);

// The top-left corner of a window near the main window once the main window has gone from
// before to after: it keeps its distance to the main window's edge nearer its middle, across
// and down, so a window on the right stays beside a main window that grows to the right.
TScreenPoint FollowMainWindow(const TScreenRect& before, const TScreenRect& after,
                              const TScreenRect& window);

// The window made no larger than the screen's free area and moved onto it.
TScreenRect FitOnScreen(const TScreenRect& window, const TScreenRect& screen);
