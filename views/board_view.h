// The drawn board: a square widget, 432 x 432 as designed or any size it is given, over a game
// session's position and drag state. It only reads the session; presses, moves and releases go
// out as signals, in the widget's pixels.
#pragma once

#include "game/board.h"
#include "game/board_cursor.h"
#include "game/board_geometry.h"
#include "game/game_record.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class TGameSession;

class TBoardImage : public QWidget {
    Q_OBJECT
  public:
    explicit TBoardImage(const TGameSession& session, QWidget* parent = nullptr);

    void InitBitmaps();
    // The board's side in pixels: squares, frame, coordinates and pieces are drawn for it.
    void SetBoardPixels(int pixels);
    TBoardGeometry Geometry() const { return TBoardGeometry(width()); }
    // Dark and light squares, pieces, outline and hints in strong contrast.
    void SetHighContrast(bool on);
    bool HighContrast() const { return Strong; }
    void FreeBoardView();
    // mask is the turn of the board: 0 with A8 top-left, 7 turned by 180 degrees.
    void DrawBackground(int mask);
    void DrawPieces(int mask);
    void DrawLastMoveOutline(int mask);
    void DrawDraggedPiece(int x, int y);

    // What the board shows now, drawn afresh at ratio device pixels per pixel; null once the
    // view is freed.
    QImage Canvas(qreal ratio = 1.0) const;

    // What the widget asked to repaint, and what it painted, since the last ClearRepaintLog:
    // a drag must not repaint more than the two areas under the old and new picture.
    const std::vector<QRect>& UpdateRequests() const { return Requested; }
    const QRegion& PaintedRegion() const { return Painted; }
    void ClearRepaintLog();
    // How often a piece picture was loaded into PieceBitmap.
    int PictureLoads() const { return Loads; }

    // --- The keyboard cursor ---------------------------------------------------------
    // The cursor whose square is framed while the board has the keyboard focus; it must
    // outlive the board.
    void SetCursor(const TBoardCursor* cursor) { Cursor = cursor; }
    // The cursor stands on another square: the frame follows it.
    void CursorMoved();
    // The square framed now, in widget pixels, if any.
    std::optional<QRect> CursorFrame() const;

    // --- A position of a record viewed instead of the game ------------------------------
    // The board shows that position with every square of the move to it outlined and the
    // caption ("Viewing move 3, White 18x9") across its top, until ShowGame; the game goes
    // on underneath and its drawing calls are kept for then. A press on the board meanwhile
    // asks for the game again (LiveWanted) instead of picking up a piece.
    void ShowViewed(const std::string& boardText, const std::vector<TSquareAt>& path,
                    const QString& caption);
    void ShowGame();
    bool Viewing() const { return Viewed.has_value(); }
    const QString& ViewingCaption() const { return Caption; }
    // The outlined squares of the viewed move on the board as it is turned now.
    std::vector<QRect> ViewedPathSquares() const;

  signals:
    // The mouse on the board: whether the left button is down now, and the point.
    void MouseDown(bool leftPressed, int x, int y);
    void MouseMove(bool leftPressed, int x, int y);
    void MouseUp(bool leftPressed, int x, int y);
    // An arrow, Space, Enter or Escape on the board with the keyboard focus.
    void CursorKey(TCursorKey key);
    // Pressed while a record's position is viewed.
    void LiveWanted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Paint(QPainter& p, const QRect& area) const;
    void PaintBackground(QPainter& p, const QRect& area) const;
    void PaintPieces(QPainter& p, const QRect& area) const;
    void PaintHints(QPainter& p) const;
    void LoadPiecePicture(uint8_t code) const;
    // The pictures fit the board's size and the device painted on, made anew when either changes.
    void FitPictures(qreal ratio) const;
    void Repaint(const QRect& area);
    void PaintViewing(QPainter& p, const QRect& area) const;

    const TGameSession& Session;
    // The board is painted from the position whenever an area of it is shown, instead of
    // being kept in full-size bitmaps: three of them cost the program a twentieth of its
    // memory, a repaint of a piece's area costs microseconds.
    bool Drawn = false; // between InitBitmaps and FreeBoardView
    // The turn of the board the last draw call gave.
    int Mask = 0;
    // Shown over the position until the next DrawPieces.
    std::vector<TSquare> OutlineSquares; // board squares
    std::optional<QPoint> DraggedAt;
    mutable QImage PieceBitmap;
    mutable std::array<QImage, 4> PieceList;
    mutable uint8_t PieceBitmapCode = 0; // 0: PieceBitmap holds no picture
    mutable int PicturePixels = 0;       // the size and ratio the pictures were made for
    mutable qreal PictureRatio = 0;
    bool Strong = false;
    std::vector<QRect> Requested;
    QRegion Painted;
    mutable int Loads = 0;

    // The keyboard cursor, and whether its frame shows: from a focus by the keyboard or the
    // first key, not from a mouse click, which has its own pointer.
    const TBoardCursor* Cursor = nullptr;
    bool CursorVisible = false;
    std::optional<QRect> CursorFramed; // where the frame was last asked to be painted
    // The viewed position, its move's squares and caption; none while the game is shown.
    std::optional<TGame> Viewed;
    std::vector<TSquareAt> ViewedPath;
    QString Caption;
};
