// The board widget: the frame, the squares, the pieces and what a drag shows, painted from the
// position for the areas that change, so that a drag repaints only the two small areas under
// the moving picture.
#include "views/board_view.h"
#include "views/board_accessible.h"
#include "game/board_geometry.h"
#include "views/board_keyboard.h"
#include "game/game_session.h"
#include "views/piece_pictures.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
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
    // Tab reaches the board, between the tool bar and the chat line.
    setFocusPolicy(Qt::StrongFocus);
    InitBitmaps();
}

void TBoardImage::InitBitmaps() {
    PieceBitmap = QImage(PiecePixels, PiecePixels, QImage::Format_ARGB32_Premultiplied);
    PieceBitmap.fill(Qt::transparent);
    PieceBitmapCode = 0;
    // Each piece picture is drawn when it is first needed: the kings only once there are any.
    PieceList = {};
    OutlineSquares.clear();
    DraggedAt.reset();
    Drawn = true;
}

void TBoardImage::FreeBoardView() {
    Drawn = false;
    PieceBitmap = QImage();
    PieceList = {};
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
    // The frame, its coordinates and the squares are painted with everything else, in the
    // orientation of that moment; the pieces drawn next show it.
    Mask = mask;
}

void TBoardImage::DrawPieces(int mask) {
    if (!Drawn) return;
    Mask = mask;
    // Showing the position afresh also wipes an earlier outline and the dragged picture.
    OutlineSquares.clear();
    DraggedAt.reset();
    Repaint(rect());
}

void TBoardImage::DrawLastMoveOutline(int mask) {
    if (!Drawn) return;
    Mask = mask;
    const auto& last = Session.Game().LastMove;
    for (const auto& [row, col] :
         {std::pair(last[lmFromRow], last[lmFromCol]), std::pair(last[lmToRow], last[lmToCol])}) {
        const QRect square = ToQRect(OutlineRect(row & 7, col & 7, mask));
        OutlineSquares.push_back(square);
        Repaint(square);
    }
}

void TBoardImage::DrawDraggedPiece(int x, int y) {
    if (!Drawn) return;
    const QRect now(x, y, PiecePixels, PiecePixels);
    if (DraggedAt) Repaint(QRect(*DraggedAt, QSize(PiecePixels, PiecePixels)));
    DraggedAt = now.topLeft();
    Repaint(now);
}

QImage TBoardImage::Canvas() const {
    if (!Drawn) return QImage();
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    Paint(p, rect());
    return image;
}

void TBoardImage::paintEvent(QPaintEvent* event) {
    Painted += event->region();
    QPainter p(this);
    if (!Drawn) {
        p.fillRect(event->rect(), FrameColour);
        return;
    }
    for (const QRect& r : event->region())
        Paint(p, r);
}

void TBoardImage::Paint(QPainter& p, const QRect& area) const {
    p.save();
    p.setClipRect(area);
    PaintBackground(p, area);
    PaintPieces(p, area);
    if (Viewing()) {
        PaintViewing(p, area);
        p.restore();
        return;
    }
    // Under the moving picture, which passes over them.
    if (Session.Dragging()) PaintHints(p);
    // A piece taken with the keyboard has no moving picture: it stays on its square, framed.
    if (Session.Dragging() && !DraggedAt) {
        const TDragState& drag = Session.Drag();
        const QRect held = ToQRect(OutlineRect(drag.FromRow, drag.FromCol, Mask));
        if (held.intersects(area))
            DrawFrame(p,
                      held.adjusted(CapturerInset, CapturerInset, -CapturerInset, -CapturerInset),
                      CapturerPen, TargetColour);
    }
    for (const QRect& square : OutlineSquares)
        // The 2-pixel pen lies inside the square, so neighbouring squares stay untouched.
        if (square.intersects(area)) DrawFrame(p, square, OutlinePen, OutlineColour);
    if (DraggedAt && QRect(*DraggedAt, QSize(PiecePixels, PiecePixels)).intersects(area)) {
        LoadPiecePicture(Session.Drag().Piece);
        p.drawImage(*DraggedAt, PieceBitmap);
    }
    // Over everything, so the keyboard's place always shows.
    if (const std::optional<QRect> frame = CursorFrame(); frame && frame->intersects(area))
        DrawCursorFrame(p, *frame);
    p.restore();
}

void TBoardImage::PaintBackground(QPainter& p, const QRect& area) const {
    const int mask = Mask;
    p.fillRect(area, FrameColour);
    p.setFont(CoordinateFont());
    p.setPen(Qt::white);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < 8; ++i) {
        // Top-left placement: the text box starts at the given point.
        const QRect rank(RankTextLeft, RankTextTop(i), 14, 16);
        const QRect file(FileTextLeft(i), FileTextTop, 14, 16);
        if (rank.intersects(area))
            p.drawText(rank, Qt::AlignLeft | Qt::AlignTop, QString(QChar(RankText(i, mask))));
        if (file.intersects(area))
            p.drawText(file, Qt::AlignLeft | Qt::AlignTop, QString(QChar(FileText(i, mask))));
    }
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const QRect square = ToQRect(ScreenSquareRect(r, c));
            if (square.intersects(area))
                p.fillRect(square, (r + c) % 2 ? DarkSquareColour : LightSquareColour);
        }
}

void TBoardImage::LoadPiecePicture(uint8_t code) const {
    if (code == PieceBitmapCode || code < BlackMan || code > WhiteKing) return;
    QImage& picture = PieceList[code - 1];
    if (picture.isNull()) picture = MakePiecePicture(code);
    PieceBitmap.fill(Qt::transparent);
    QPainter p(&PieceBitmap);
    p.drawImage(0, 0, picture);
    PieceBitmapCode = code;
    ++Loads;
}

void TBoardImage::PaintPieces(QPainter& p, const QRect& area) const {
    // Each painting starts with no picture known, and loads one only when the code changes.
    PieceBitmapCode = 0;
    const TGame& game = Viewed ? *Viewed : Session.Game();
    const TDragState& drag = Session.Drag();
    const int mask = Mask;
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            // The dragged picture stands for the piece; one taken by key stays in place.
            if (drag.Dragging && DraggedAt && !Viewed && row == drag.FromRow && col == drag.FromCol)
                continue;
            const uint8_t code = game.Board[SquareIndex(row, col)];
            if (code < BlackMan || code > WhiteKing) continue;
            const QPoint at(PieceLeft(col, mask), PieceTop(row, mask));
            if (!QRect(at, QSize(PiecePixels, PiecePixels)).intersects(area)) continue;
            LoadPiecePicture(code);
            p.drawImage(at, PieceBitmap);
        }
    }
}

void TBoardImage::PaintHints(QPainter& p) const {
    const int mask = Mask;
    const auto square = [mask](int index) {
        return ToQRect(OutlineRect(index / 8, index % 8, mask));
    };
    p.save();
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
    p.restore();
}

void TBoardImage::mousePressEvent(QMouseEvent* event) {
    if (Viewing()) {
        emit LiveWanted();
        return;
    }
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

// --- The keyboard cursor ----------------------------------------------------------------

std::optional<QRect> TBoardImage::CursorFrame() const {
    if (Cursor == nullptr || !CursorVisible || !hasFocus()) return std::nullopt;
    return ToQRect(OutlineRect(Cursor->At.Row & 7, Cursor->At.Col & 7, Mask));
}

void TBoardImage::CursorMoved() {
    if (CursorFramed) Repaint(*CursorFramed);
    CursorFramed = CursorFrame();
    if (CursorFramed) Repaint(*CursorFramed);
}

void TBoardImage::keyPressEvent(QKeyEvent* event) {
    const std::optional<TCursorKey> key = CursorKeyOf(event->key());
    // With Ctrl, Alt or Meta the key is the window's.
    const auto shortcut = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!key || (event->modifiers() & shortcut)) {
        QWidget::keyPressEvent(event);
        return;
    }
    // As a press, a key on a viewed position brings the game back first.
    if (Viewing()) {
        emit LiveWanted();
        return;
    }
    if (!CursorVisible) {
        CursorVisible = true;
        CursorMoved();
    }
    emit CursorKey(*key);
}

void TBoardImage::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason) CursorVisible = false;
    // Coming back to the window, or from a menu, the frame shows as it did before.
    else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        CursorVisible = true;
    CursorMoved();
    BoardCursorMoved(this);
}

void TBoardImage::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    CursorMoved();
}
