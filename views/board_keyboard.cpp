// Board keys and the cursor's focus square.
#include "views/board_keyboard.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

namespace {
// Inside the last-move outline (2 pixels at the edge) and the capture ring (3 to 5 pixels in),
// on a square of 49 pixels; a larger square scales them.
constexpr int FrameInset = 6;
constexpr int FrameLine = 2;
constexpr int DesignedSquare = 49;

// Adding half the divisor rounds to the nearest pixel: a length of 2 on a square of 80 is 184 /
// 49, so 3. The minimum of 1 keeps the frame on tiny squares.
int ScaledToSquare(int length, int square) {
    return std::max(1, (length * square + DesignedSquare / 2) / DesignedSquare);
}
} // namespace

std::optional<TCursorKey> CursorKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Up:
        return TCursorKey::ckUp;
    case Qt::Key_Down:
        return TCursorKey::ckDown;
    case Qt::Key_Left:
        return TCursorKey::ckLeft;
    case Qt::Key_Right:
        return TCursorKey::ckRight;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return TCursorKey::ckSelect;
    case Qt::Key_Escape:
        return TCursorKey::ckEscape;
    default:
        return std::nullopt;
    }
}

// A black ring with a white one directly inside it, so that one of them stands out on a dark or a
// light square. At 49 pixels black takes insets 6 and 7, white 8 and 9.
void DrawCursorFrame(QPainter& painter, const QRect& square) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::NoBrush);
    const QColor colours[2] = {Qt::black, Qt::white};
    const int lineWidth = ScaledToSquare(FrameLine, square.width());
    const int firstInset = ScaledToSquare(FrameInset, square.width());
    for (int line = 0; line < 2; ++line) {
        const int inset = firstInset + line * lineWidth;
        const QRect r = square.adjusted(inset, inset, -inset, -inset);
        for (int w = 0; w < lineWidth; ++w) {
            const QRect edge = r.adjusted(w, w, -w, -w);
            painter.setPen(QPen(colours[line], 1));
            // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's
            // size, hence the shrinking by 1.
            painter.drawRect(edge.adjusted(0, 0, -1, -1));
        }
    }
    painter.restore();
}
