// Where the game record window opens: on the screen the main window is on, beside the main
// window where it fits (right, else left), else below it, else over the main window's chat.
// Plain geometry in screen pixels, frames included.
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
