// The drawn board: a 432 x 432 widget over the station's position and drag state.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <array>
#include <vector>

class TStation;

class TBoardImage : public QWidget {
    Q_OBJECT
  public:
    explicit TBoardImage(TStation& station, QWidget* parent = nullptr);

    void InitBitmaps();
    void FreeBoardView();
    void DrawBackground();
    void DrawPieces();
    void DrawLastMoveOutline();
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

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void LoadPiecePicture(uint8_t code);
    void DrawHints();
    void Repaint(const QRect& area);

    TStation& Station;
    QImage BoardCanvas;
    QImage BackgroundBitmap;
    QImage CompositeBitmap;
    QImage PieceBitmap;
    std::array<QImage, 4> PieceList;
    uint8_t PieceBitmapCode = 0; // 0: PieceBitmap holds no picture
    std::vector<QRect> Requested;
    QRegion Painted;
    int Loads = 0;
};
