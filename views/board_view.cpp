// The board widget: the frame, the squares, the pieces and what a drag shows, painted from the
// position for the areas that change, so that a drag repaints only the two small areas under
// the moving picture.
#include "views/board_view.h"
#include "game/board_geometry.h"
#include "game/game_session.h"
#include "views/board_accessible.h"
#include "views/board_keyboard.h"
#include "views/piece_pictures.h"

#include <QFocusEvent>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

// The colours of the board: the designed wooden board, and one in strong contrast for
// operators who tell colours apart poorly and for a screen in the sun, whose played squares
// lie half-way between the black and the white pieces and whose marks are told by brightness.
struct TBoardColours {
    QColor Frame, Light, Dark, Text, Outline;
    // Hints while dragging: a dot on each square the piece may reach, a ring inside the
    // square of each piece that must capture instead.
    QColor Target, Capturer;
};
const TBoardColours Classic{QColor(128, 92, 57),   QColor(252, 206, 156), QColor(212, 142, 68),
                            QColor(255, 255, 255), QColor(255, 0, 0),     QColor(40, 150, 60),
                            QColor(255, 215, 0)};
const TBoardColours Strong{QColor(0, 0, 0),       QColor(255, 255, 255), QColor(118, 118, 118),
                           QColor(255, 255, 255), QColor(0, 230, 255),   QColor(0, 0, 0),
                           QColor(255, 220, 0)};

constexpr int OutlinePen = 2;
constexpr int StrongOutlinePen = 4;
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

QFont CoordinateFont(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    // 10 points on a 96 dpi screen at the designed size, fixed in pixels so the labels fit
    // the frame everywhere.
    font.setPixelSize(pixels);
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
    // Each piece picture is drawn when it is first needed: the kings only once there are any.
    FitPictures(devicePixelRatio());
    OutlineSquares.clear();
    DraggedAt.reset();
    Drawn = true;
}

void TBoardImage::FreeBoardView() {
    Drawn = false;
    PieceBitmap = QImage();
    PieceList = {};
    PieceBitmapCode = 0;
    PicturePixels = 0;
}

void TBoardImage::FitPictures(qreal ratio) const {
    const int pixels = Geometry().Piece();
    if (pixels == PicturePixels && ratio == PictureRatio && !PieceBitmap.isNull()) return;
    PicturePixels = pixels;
    PictureRatio = ratio;
    PieceBitmap =
        QImage(qRound(pixels * ratio), qRound(pixels * ratio), QImage::Format_ARGB32_Premultiplied);
    PieceBitmap.setDevicePixelRatio(ratio);
    PieceBitmap.fill(Qt::transparent);
    PieceBitmapCode = 0;
    PieceList = {};
}

void TBoardImage::SetBoardPixels(int pixels) {
    pixels = TBoardGeometry(pixels).Pixels;
    if (pixels == width() && pixels == height()) return;
    setFixedSize(pixels, pixels);
    // A drag in progress shows its picture again where the pointer is next; the outline stays
    // on its squares.
    DraggedAt.reset();
    CursorFramed.reset();
    if (Drawn) FitPictures(devicePixelRatio());
    update();
}

void TBoardImage::SetHighContrast(bool on) {
    if (on == Strong) return;
    Strong = on;
    PicturePixels = 0; // the pictures are drawn anew in the other style
    if (Drawn) FitPictures(devicePixelRatio());
    update();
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
    const TBoardGeometry geometry = Geometry();
    for (const auto& [row, col] :
         {std::pair(last.FromRow, last.FromCol), std::pair(last.ToRow, last.ToCol)}) {
        OutlineSquares.push_back(TSquare{row & 7, col & 7});
        Repaint(ToQRect(geometry.OutlineRect(row & 7, col & 7, mask)));
    }
}

void TBoardImage::DrawDraggedPiece(int x, int y) {
    if (!Drawn) return;
    const int piece = Geometry().Piece();
    const QRect now(x, y, piece, piece);
    if (DraggedAt) Repaint(QRect(*DraggedAt, QSize(piece, piece)));
    DraggedAt = now.topLeft();
    Repaint(now);
}

QImage TBoardImage::Canvas(qreal ratio) const {
    if (!Drawn) return QImage();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter p(&image);
    Paint(p, rect());
    return image;
}

void TBoardImage::paintEvent(QPaintEvent* event) {
    Painted += event->region();
    QPainter p(this);
    if (!Drawn) {
        p.fillRect(event->rect(), Strong ? ::Strong.Frame : Classic.Frame);
        return;
    }
    for (const QRect& r : event->region())
        Paint(p, r);
}

void TBoardImage::Paint(QPainter& p, const QRect& area) const {
    FitPictures(p.device()->devicePixelRatio());
    const TBoardColours& colours = Strong ? ::Strong : Classic;
    const TBoardGeometry geometry = Geometry();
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
        const QRect held = ToQRect(geometry.OutlineRect(drag.FromRow, drag.FromCol, Mask));
        const int inset = geometry.Scaled(CapturerInset);
        if (held.intersects(area))
            DrawFrame(p, held.adjusted(inset, inset, -inset, -inset), geometry.Scaled(CapturerPen),
                      colours.Target);
    }
    // The pen lies inside the square, so neighbouring squares stay untouched.
    const int outlinePen = geometry.Scaled(Strong ? StrongOutlinePen : OutlinePen);
    for (const TSquare& outlined : OutlineSquares) {
        const QRect square = ToQRect(geometry.OutlineRect(outlined.Row, outlined.Col, Mask));
        if (square.intersects(area)) DrawFrame(p, square, outlinePen, colours.Outline);
    }
    const QSize piece(geometry.Piece(), geometry.Piece());
    if (DraggedAt && QRect(*DraggedAt, piece).intersects(area)) {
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
    const TBoardColours& colours = Strong ? ::Strong : Classic;
    const TBoardGeometry g = Geometry();
    p.fillRect(area, colours.Frame);
    QFont font = CoordinateFont(g.TextPixels());
    font.setBold(Strong);
    p.setFont(font);
    p.setPen(colours.Text);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSize box(g.TextBoxWidth(), g.TextBoxHeight());
    for (int i = 0; i < 8; ++i) {
        // Top-left placement: the text box starts at the given point.
        const QRect rank(QPoint(g.RankTextLeft(), g.RankTextTop(i)), box);
        const QRect file(QPoint(g.FileTextLeft(i), g.FileTextTop()), box);
        if (rank.intersects(area))
            p.drawText(rank, Qt::AlignLeft | Qt::AlignTop, QString(QChar(RankText(i, mask))));
        if (file.intersects(area))
            p.drawText(file, Qt::AlignLeft | Qt::AlignTop, QString(QChar(FileText(i, mask))));
    }
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const QRect square = ToQRect(g.ScreenSquareRect(r, c));
            if (square.intersects(area))
                p.fillRect(square, (r + c) % 2 ? colours.Dark : colours.Light);
        }
}

void TBoardImage::LoadPiecePicture(uint8_t code) const {
    if (code == PieceBitmapCode || code < BlackMan || code > WhiteKing) return;
    QImage& picture = PieceList[code - 1];
    if (picture.isNull())
        picture = MakePiecePicture(code, PicturePixels, PictureRatio,
                                   Strong ? TPieceStyle::HighContrast : TPieceStyle::Classic);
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
    const TBoardGeometry g = Geometry();
    const QSize piece(g.Piece(), g.Piece());
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            // The dragged picture stands for the piece; one taken by key stays in place.
            if (drag.Dragging && DraggedAt && !Viewed && row == drag.FromRow && col == drag.FromCol)
                continue;
            const uint8_t code = game.Board[SquareIndex(row, col)];
            if (code < BlackMan || code > WhiteKing) continue;
            const QPoint at(g.PieceLeft(col, mask), g.PieceTop(row, mask));
            if (!QRect(at, piece).intersects(area)) continue;
            LoadPiecePicture(code);
            p.drawImage(at, PieceBitmap);
        }
    }
}

void TBoardImage::PaintHints(QPainter& p) const {
    const int mask = Mask;
    const TBoardColours& colours = Strong ? ::Strong : Classic;
    const TBoardGeometry g = Geometry();
    const auto square = [mask, g](int index) {
        return ToQRect(g.OutlineRect(index / 8, index % 8, mask));
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colours.Target);
    const qreal radius = g.Scaled(TargetRadius);
    for (int index : Session.Hints().Targets) {
        const QPointF centre = QRectF(square(index)).center();
        p.drawEllipse(centre, radius, radius);
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    const int inset = g.Scaled(CapturerInset);
    for (int index : Session.Hints().Capturers) {
        const QRect ring = square(index).adjusted(inset, inset, -inset, -inset);
        DrawFrame(p, ring, g.Scaled(CapturerPen), colours.Capturer);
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
    return ToQRect(Geometry().OutlineRect(Cursor->At.Row & 7, Cursor->At.Col & 7, Mask));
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
