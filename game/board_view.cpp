// Placeholder until this module is written.
#include "game/board_view.h"
#include "app/station.h"

TBoardImage::TBoardImage(TStation& station, QWidget* parent) : QWidget(parent), Station(station) { setFixedSize(432, 432); setAccessibleName("Board"); }
void TBoardImage::InitBitmaps() {}
void TBoardImage::FreeBoardView() {}
void TBoardImage::DrawBackground() {}
void TBoardImage::DrawPieces() {}
void TBoardImage::DrawLastMoveOutline() {}
void TBoardImage::DrawDraggedPiece(int, int) {}
void TBoardImage::paintEvent(QPaintEvent*) {}
void TBoardImage::mousePressEvent(QMouseEvent*) {}
void TBoardImage::mouseMoveEvent(QMouseEvent*) {}
void TBoardImage::mouseReleaseEvent(QMouseEvent*) {}
