// The board while a position of a game record is viewed: that position instead of the game's,
// the squares of the move that led to it outlined, and a caption across the top of the frame
// so that nobody takes it for the game being played.
#include "game/board_geometry.h"
#include "views/board_view.h"

#include <QFont>
#include <QPainter>

namespace {

// One colour for the caption band and the outlined path, apart from the red of the game's
// last move, so the two are not confused.
const QColor ViewingColour(20, 60, 170);
constexpr int PathPen = 3;
constexpr int CaptionPixels = 13;

QRect SquareRect(const TBoardGeometry& geometry, const TSquareAt& square, int mask) {
    const TPixelRect r = geometry.OutlineRect(square.Row & 7, square.Col & 7, mask);
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

} // namespace

void TBoardImage::ShowViewed(const std::string& boardText, const std::vector<TSquareAt>& path,
                             const QString& caption) {
    TGame game;
    game.SetBoardText(boardText);
    Viewed = game;
    ViewedPath = path;
    Caption = caption;
    if (Drawn) Repaint(rect());
}

void TBoardImage::ShowGame() {
    if (!Viewed) return;
    Viewed.reset();
    ViewedPath.clear();
    Caption.clear();
    if (Drawn) Repaint(rect());
}

std::vector<QRect> TBoardImage::ViewedPathSquares() const {
    std::vector<QRect> squares;
    for (const TSquareAt& square : ViewedPath)
        squares.push_back(SquareRect(Geometry(), square, Mask));
    return squares;
}

void TBoardImage::PaintViewing(QPainter& p, const QRect& area) const {
    const TBoardGeometry g = Geometry();
    const int pen = g.Scaled(PathPen);
    // The band lies in the top part of the frame, where the board has no coordinates.
    const QRect band(0, 0, width(), g.Frame());
    p.save();
    p.setPen(QPen(ViewingColour, pen));
    p.setBrush(Qt::NoBrush);
    // Each jump as a line from square to square, then every square visited framed.
    const std::vector<QRect> squares = ViewedPathSquares();
    p.setRenderHint(QPainter::Antialiasing);
    for (size_t i = 1; i < squares.size(); ++i)
        p.drawLine(squares[i - 1].center(), squares[i].center());
    p.setRenderHint(QPainter::Antialiasing, false);
    for (const QRect& square : squares)
        if (square.intersects(area))
            // The pen lies inside the square, so neighbouring squares stay untouched.
            p.drawRect(square.adjusted(pen / 2, pen / 2, -(pen + 1) / 2, -(pen + 1) / 2));
    if (band.intersects(area)) {
        p.fillRect(band, ViewingColour);
        QFont font = p.font();
        font.setBold(true);
        font.setPixelSize(g.Scaled(CaptionPixels));
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(band, Qt::AlignCenter, Caption);
    }
    p.restore();
}
