// The pixel geometry of the drawn board: a 20-pixel frame around 8 x 8 squares of 49 pixels.
// Board rows and columns map to screen rows and columns by XOR with the reverse mask.
// A board drawn larger or smaller keeps these proportions (TBoardGeometry below); at its
// designed size of 432 pixels it is exactly the geometry of the free functions.
#pragma once

constexpr int BoardPixels = 432;
constexpr int FrameWidth = 20;
constexpr int SquarePixels = 49;
constexpr int PiecePixels = 45;
// A dragged picture is drawn this far up and left of the pointer, so it sits centred on it.
constexpr int PieceCentre = 22;
constexpr int InnerFirst = FrameWidth;                       // 20
constexpr int InnerLast = FrameWidth + 8 * SquarePixels - 1; // 411

struct TSquare {
    int Row;
    int Col;
    constexpr bool operator==(const TSquare&) const = default;
};

struct TPixelRect {
    int Left, Top, Right, Bottom; // Right and Bottom are exclusive
    constexpr bool operator==(const TPixelRect&) const = default;
};

// The board drawn in a square of Pixels: whole-pixel squares, so that every edge falls on
// a pixel and stays sharp, and a frame of what is left, the odd pixel on the right and at
// the bottom. Every other length is the designed one scaled with the square and rounded.
struct TBoardGeometry {
    // The smallest board that still shows its coordinates legibly.
    static constexpr int SmallestPixels = 216;

    int Pixels = BoardPixels;

    constexpr TBoardGeometry() = default;
    constexpr explicit TBoardGeometry(int pixels)
        : Pixels(pixels < SmallestPixels ? SmallestPixels : pixels) {}

    constexpr int Square() const { return Pixels * SquarePixels / BoardPixels; }
    constexpr int Frame() const { return (Pixels - 8 * Square()) / 2; }
    // A designed length (at 49-pixel squares) at this size, rounded to whole pixels.
    constexpr int Scaled(int designed) const {
        return (designed * Square() + SquarePixels / 2) / SquarePixels;
    }
    constexpr int InnerFirst() const { return Frame(); }
    constexpr int InnerLast() const { return Frame() + 8 * Square() - 1; }
    constexpr int Piece() const { return Square() - 2 * PieceInset(); }
    constexpr int PieceInset() const { return Scaled(2); }
    constexpr int PieceCentre() const { return Piece() / 2; }

    constexpr bool InInnerArea(int x, int y) const {
        return x >= InnerFirst() && x <= InnerLast() && y >= InnerFirst() && y <= InnerLast();
    }
    // Only meaningful inside the inner area.
    constexpr TSquare ScreenSquareAt(int x, int y) const {
        return {(y - Frame()) / Square(), (x - Frame()) / Square()};
    }
    constexpr TSquare BoardSquareAt(int x, int y, int reverseMask) const {
        const TSquare s = ScreenSquareAt(x, y);
        return {s.Row ^ reverseMask, s.Col ^ reverseMask};
    }
    constexpr TPixelRect ScreenSquareRect(int screenRow, int screenCol) const {
        return {Frame() + Square() * screenCol, Frame() + Square() * screenRow,
                Frame() + Square() * (screenCol + 1), Frame() + Square() * (screenRow + 1)};
    }
    constexpr TPixelRect OutlineRect(int row, int col, int reverseMask) const {
        return ScreenSquareRect(row ^ reverseMask, col ^ reverseMask);
    }
    // Top-left of a piece picture on board square (row, col), inset on every side.
    constexpr int PieceLeft(int col, int reverseMask) const {
        return Frame() + PieceInset() + Square() * (col ^ reverseMask);
    }
    constexpr int PieceTop(int row, int reverseMask) const {
        return Frame() + PieceInset() + Square() * (row ^ reverseMask);
    }

    // The coordinate texts: their boxes, top-left and size, and the type's pixel height.
    constexpr int TextPixels() const { return Scaled(13); }
    constexpr int TextBoxWidth() const { return Scaled(14); }
    constexpr int TextBoxHeight() const { return Scaled(16); }
    constexpr int RankTextLeft() const { return Frame() * 6 / FrameWidth; }
    constexpr int RankTextTop(int i) const { return Frame() + Square() * i + Scaled(17); }
    constexpr int FileTextLeft(int i) const { return Frame() + Square() * i + Scaled(20); }
    constexpr int FileTextTop() const { return Frame() + 8 * Square() + Scaled(2); }
};

inline constexpr TBoardGeometry DesignedBoard{};

constexpr bool InInnerArea(int x, int y) {
    return DesignedBoard.InInnerArea(x, y);
}

// Only meaningful inside the inner area.
constexpr TSquare ScreenSquareAt(int x, int y) {
    return DesignedBoard.ScreenSquareAt(x, y);
}

constexpr TSquare BoardSquareAt(int x, int y, int reverseMask) {
    return DesignedBoard.BoardSquareAt(x, y, reverseMask);
}

// Top-left of a piece picture on board square (row, col): 2 pixels inside the square.
constexpr int PieceLeft(int col, int reverseMask) {
    return DesignedBoard.PieceLeft(col, reverseMask);
}
constexpr int PieceTop(int row, int reverseMask) {
    return DesignedBoard.PieceTop(row, reverseMask);
}

// The screen square (r, c) covers 20 + 49c to 68 + 49c across and 20 + 49r to 68 + 49r down.
constexpr TPixelRect ScreenSquareRect(int screenRow, int screenCol) {
    return DesignedBoard.ScreenSquareRect(screenRow, screenCol);
}

// The last-move outline around board square (row, col): (20 + 49c, 20 + 49r) to
// (69 + 49c, 69 + 49r), with row and column turned by the mask.
constexpr TPixelRect OutlineRect(int row, int col, int reverseMask) {
    return DesignedBoard.OutlineRect(row, col, reverseMask);
}

// Top-left of the coordinate texts beside screen row or column i.
constexpr int RankTextLeft = DesignedBoard.RankTextLeft();
constexpr int RankTextTop(int i) {
    return DesignedBoard.RankTextTop(i);
}
constexpr int FileTextLeft(int i) {
    return DesignedBoard.FileTextLeft(i);
}
constexpr int FileTextTop = DesignedBoard.FileTextTop();

// The designed board is the geometry the drawing, the mouse and the settings were made for.
static_assert(DesignedBoard.Square() == SquarePixels && DesignedBoard.Frame() == FrameWidth);
static_assert(DesignedBoard.Piece() == PiecePixels && DesignedBoard.PieceCentre() == PieceCentre);
static_assert(DesignedBoard.InnerLast() == InnerLast && RankTextLeft == 6);
static_assert(RankTextTop(0) == 37 && FileTextLeft(0) == 40 && FileTextTop == 414);

// The rank digit beside screen row i and the file letter below screen column i.
constexpr char RankText(int i, int reverseMask) {
    return static_cast<char>(reverseMask ? '1' + i : '8' - i);
}
constexpr char FileText(int i, int reverseMask) {
    return static_cast<char>(reverseMask ? 'H' - i : 'A' + i);
}
