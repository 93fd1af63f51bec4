// The drawn board: a 432 x 432 widget over a game session's position and drag state. It only
// reads the session; presses, moves and releases go out as signals.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <array>
#include <vector>

class TGameSession;

class TBoardImage : public QWidget {
    Q_OBJECT
  public:
    explicit TBoardImage(const TGameSession& session, QWidget* parent = nullptr);

    void InitBitmaps();
    void FreeBoardView();
    // mask is the turn of the board: 0 with A8 top-left, 7 turned by 180 degrees.
    void DrawBackground(int mask);
    void DrawPieces(int mask);
    void DrawLastMoveOutline(int mask);
    void DrawDraggedPiece(int x, int y);

    // What the board shows now.
    const QImage& Canvas() const { return BoardCanvas; }

    // What the widget asked to repaint, and what it painted, since the last ClearRepaintLog:
    // a drag must not repaint more than the two areas under the old and new picture.
    const std::vector<QRect>& UpdateRequests() const { return Requested; }
    const QRegion& PaintedRegion() const { return Painted; }
    void ClearRepaintLog();
    // How often a piece picture was loaded into PieceBitmap.
    int PictureLoads() const { return Loads; }

  signals:
    // The mouse on the board: whether the left button is down now, and the point.
    void MouseDown(bool leftPressed, int x, int y);
    void MouseMove(bool leftPressed, int x, int y);
    void MouseUp(bool leftPressed, int x, int y);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void LoadPiecePicture(uint8_t code);
    void DrawHints(int mask);
    void Repaint(const QRect& area);

    const TGameSession& Session;
    QImage BoardCanvas;
    QImage BackgroundBitmap;
    QImage CompositeBitmap;
    QImage PieceBitmap;
    std::array<QImage, 4> PieceList;
    uint8_t PieceBitmapCode = 0; // 0: PieceBitmap holds no picture
    // Where the dragged picture was last drawn on the canvas, restored when it moves on. A
    // full redraw leaves no picture behind, so it starts again from the corner.
    QPoint PictureAt;
    std::vector<QRect> Requested;
    QRegion Painted;
    int Loads = 0;
};
