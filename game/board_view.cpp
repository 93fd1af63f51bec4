// The board widget: background, composite and piece bitmaps, so that a drag repaints only the
// two small areas under the moving picture.
#include "game/board_view.h"
#include "game/board_geometry.h"
#include "game/game_session.h"
#include "game/piece_pictures.h"

#include <QFont>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor FrameColour(128, 92, 57);
const QColor LightSquareColour(252, 206, 156);
const QColor DarkSquareColour(212, 142, 68);
const QColor OutlineColour(255, 0, 0);
constexpr int OutlinePen = 2;
// Hints while dragging: a dot on each square the piece may reach, a ring inside the square of
// each piece that must capture instead.
const QColor TargetColour(40, 150, 60);
const QColor CapturerColour(255, 215, 0);
constexpr int TargetRadius = 10;
constexpr int CapturerInset = 3;
constexpr int CapturerPen = 3;

QImage NewBitmap(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Copies one area of an image onto the same place of another, replacing what was there.
void CopyArea(QImage& target, const QImage& source, const QRect& area) {
    QPainter p(&target);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(area.topLeft(), source, area);
}

QRect ToQRect(const TPixelRect& r) {
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

// A frame of the given width drawn just inside the rectangle.
void DrawFrame(QPainter& p, const QRect& r, int width, const QColor& colour) {
    p.fillRect(r.left(), r.top(), r.width(), width, colour);
    p.fillRect(r.left(), r.bottom() - width + 1, r.width(), width, colour);
    p.fillRect(r.left(), r.top(), width, r.height(), colour);
    p.fillRect(r.right() - width + 1, r.top(), width, r.height(), colour);
}

QFont CoordinateFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // 10 points on a 96 dpi screen, fixed in pixels so the labels fit the frame everywhere.
    font.setPixelSize(13);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

TBoardImage::TBoardImage(const TGameSession& session, QWidget* parent)
    : QWidget(parent), Session(session) {
    setFixedSize(BoardPixels, BoardPixels);
    setAccessibleName(QStringLiteral("Board"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    InitBitmaps();
}

void TBoardImage::InitBitmaps() {
    BackgroundBitmap = NewBitmap(width(), width());
    CompositeBitmap = NewBitmap(width(), height());
    BoardCanvas = NewBitmap(width(), height());
    PieceBitmap = NewBitmap(PiecePixels, PiecePixels);
    PieceBitmapCode = 0;
    // Each piece picture is drawn when it is first needed: the kings only once there are any.
    PieceList = {};
}

void TBoardImage::FreeBoardView() {
    BackgroundBitmap = QImage();
    CompositeBitmap = QImage();
    BoardCanvas = QImage();
    PieceBitmap = QImage();
    PieceBitmapCode = 0;
}

void TBoardImage::ClearRepaintLog() {
    Requested.clear();
    Painted = QRegion();
}

void TBoardImage::Repaint(const QRect& area) {
    Requested.push_back(area);
    update(area);
}

void TBoardImage::DrawBackground(int mask) {
    if (BackgroundBitmap.isNull()) return;
    BackgroundBitmap.fill(FrameColour);
    QPainter p(&BackgroundBitmap);
    p.setFont(CoordinateFont());
    p.setPen(Qt::white);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < 8; ++i) {
        // Top-left placement: the text box starts at the given point.
        p.drawText(QRect(RankTextLeft, RankTextTop(i), 14, 16), Qt::AlignLeft | Qt::AlignTop,
                   QString(QChar(RankText(i, mask))));
        p.drawText(QRect(FileTextLeft(i), FileTextTop, 14, 16), Qt::AlignLeft | Qt::AlignTop,
                   QString(QChar(FileText(i, mask))));
    }
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            p.fillRect(ToQRect(ScreenSquareRect(r, c)),
                       (r + c) % 2 ? DarkSquareColour : LightSquareColour);
}

void TBoardImage::LoadPiecePicture(uint8_t code) {
    if (code == PieceBitmapCode || code < BlackMan || code > WhiteKing) return;
    QImage& picture = PieceList[code - 1];
    if (picture.isNull()) picture = MakePiecePicture(code);
    PieceBitmap.fill(Qt::transparent);
    QPainter p(&PieceBitmap);
    p.drawImage(0, 0, picture);
    PieceBitmapCode = code;
    ++Loads;
}

void TBoardImage::DrawPieces(int mask) {
    if (CompositeBitmap.isNull()) return;
    CopyArea(CompositeBitmap, BackgroundBitmap, CompositeBitmap.rect());
    // Each call starts with no picture known, and loads one only when the code changes.
    PieceBitmapCode = 0;
    const TGame& game = Session.Game();
    const TDragState& drag = Session.Drag();
    {
        QPainter p(&CompositeBitmap);
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                if (drag.Dragging && row == drag.FromRow && col == drag.FromCol) continue;
                const uint8_t code = game.Board[SquareIndex(row, col)];
                if (code < BlackMan || code > WhiteKing) continue;
                if (code != PieceBitmapCode) {
                    p.end();
                    LoadPiecePicture(code);
                    p.begin(&CompositeBitmap);
                }
                p.drawImage(PieceLeft(col, mask), PieceTop(row, mask), PieceBitmap);
            }
        }
    }
    // Drawn into the composite, so the moving picture restores them as it passes.
    if (drag.Dragging) DrawHints(mask);
    // Showing the composite also wipes an earlier outline.
    CopyArea(BoardCanvas, CompositeBitmap, BoardCanvas.rect());
    PictureAt = QPoint(0, 0);
    Repaint(rect());
}

void TBoardImage::DrawHints(int mask) {
    const auto square = [mask](int index) {
        return ToQRect(OutlineRect(index / 8, index % 8, mask));
    };
    QPainter p(&CompositeBitmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(TargetColour);
    for (int index : Session.Hints().Targets) {
        const QPointF centre = QRectF(square(index)).center();
        p.drawEllipse(centre, TargetRadius, TargetRadius);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    for (int index : Session.Hints().Capturers) {
        const QRect ring =
            square(index).adjusted(CapturerInset, CapturerInset, -CapturerInset, -CapturerInset);
        DrawFrame(p, ring, CapturerPen, CapturerColour);
    }
}

void TBoardImage::DrawLastMoveOutline(int mask) {
    if (BoardCanvas.isNull()) return;
    const auto& last = Session.Game().LastMove;
    QPainter p(&BoardCanvas);
    for (const auto& [row, col] :
         {std::pair(last[lmFromRow], last[lmFromCol]), std::pair(last[lmToRow], last[lmToCol])}) {
        const QRect square = ToQRect(OutlineRect(row & 7, col & 7, mask));
        // The 2-pixel pen lies inside the square, so neighbouring squares stay untouched.
        DrawFrame(p, square, OutlinePen, OutlineColour);
        Repaint(square);
    }
}

void TBoardImage::DrawDraggedPiece(int x, int y) {
    if (BoardCanvas.isNull()) return;
    const QRect old(PictureAt, QSize(PiecePixels, PiecePixels));
    const QRect now(x, y, PiecePixels, PiecePixels);
    CopyArea(BoardCanvas, CompositeBitmap, old);
    PictureAt = now.topLeft();
    LoadPiecePicture(Session.Drag().Piece);
    {
        QPainter p(&BoardCanvas);
        p.drawImage(now.topLeft(), PieceBitmap);
    }
    Repaint(old);
    Repaint(now);
}

void TBoardImage::paintEvent(QPaintEvent* event) {
    Painted += event->region();
    QPainter p(this);
    if (BoardCanvas.isNull()) {
        p.fillRect(event->rect(), FrameColour);
        return;
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& r : event->region())
        p.drawImage(r.topLeft(), BoardCanvas, r);
}

void TBoardImage::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->buttons() & Qt::LeftButton, at.x(), at.y());
}

void TBoardImage::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseMove(event->buttons() & Qt::LeftButton, at.x(), at.y());
}

void TBoardImage::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit MouseUp(event->buttons() & Qt::LeftButton, at.x(), at.y());
}
