// The pixel geometry of the drawn board: a 20-pixel frame around 8 x 8 squares of 49 pixels.
// Board rows and columns map to screen rows and columns by XOR with the reverse mask.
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

constexpr bool InInnerArea(int x, int y) {
    return x >= InnerFirst && x <= InnerLast && y >= InnerFirst && y <= InnerLast;
}

// Only meaningful inside the inner area.
constexpr TSquare ScreenSquareAt(int x, int y) {
    return {(y - FrameWidth) / SquarePixels, (x - FrameWidth) / SquarePixels};
}

constexpr TSquare BoardSquareAt(int x, int y, int reverseMask) {
    const TSquare s = ScreenSquareAt(x, y);
    return {s.Row ^ reverseMask, s.Col ^ reverseMask};
}

// Top-left of a piece picture on board square (row, col): 2 pixels inside the square.
constexpr int PieceLeft(int col, int reverseMask) {
    return 22 + SquarePixels * (col ^ reverseMask);
}
constexpr int PieceTop(int row, int reverseMask) {
    return 22 + SquarePixels * (row ^ reverseMask);
}

// The screen square (r, c) covers 20 + 49c to 68 + 49c across and 20 + 49r to 68 + 49r down.
constexpr TPixelRect ScreenSquareRect(int screenRow, int screenCol) {
    return {FrameWidth + SquarePixels * screenCol, FrameWidth + SquarePixels * screenRow,
            FrameWidth + SquarePixels * (screenCol + 1),
            FrameWidth + SquarePixels * (screenRow + 1)};
}

// The last-move outline around board square (row, col): (20 + 49c, 20 + 49r) to
// (69 + 49c, 69 + 49r), with row and column turned by the mask.
constexpr TPixelRect OutlineRect(int row, int col, int reverseMask) {
    return ScreenSquareRect(row ^ reverseMask, col ^ reverseMask);
}

// Top-left of the coordinate texts beside screen row or column i.
constexpr int RankTextLeft = 6;
constexpr int RankTextTop(int i) {
    return 37 + SquarePixels * i;
}
constexpr int FileTextLeft(int i) {
    return 40 + SquarePixels * i;
}
constexpr int FileTextTop = 414;

// The rank digit beside screen row i and the file letter below screen column i.
constexpr char RankText(int i, int reverseMask) {
    return static_cast<char>(reverseMask ? '1' + i : '8' - i);
}
constexpr char FileText(int i, int reverseMask) {
    return static_cast<char>(reverseMask ? 'H' - i : 'A' + i);
}
