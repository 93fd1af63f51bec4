// The drawn board: a 432 x 432 widget over the station's position and drag state.
#pragma once

#include <QImage>
#include <QWidget>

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

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    TStation& Station;
    QImage BoardCanvas;
};
