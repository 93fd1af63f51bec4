// A recording view that also hands the board drawing to a real board widget, for tests of the
// widget driven through the station. Header-only.
#pragma once

#include "recording_view.h"
#include "views/board_view.h"

class TWidgetView : public TRecordingView {
  public:
    TBoardImage* Board = nullptr;
    const TStation* Station = nullptr; // the board's turn is the station's setting
    void DrawBackground() override {
        TRecordingView::DrawBackground();
        Board->DrawBackground(Station->Settings.ReverseMask);
    }
    void DrawPieces() override {
        TRecordingView::DrawPieces();
        Board->DrawPieces(Station->Settings.ReverseMask);
    }
    void DrawLastMoveOutline() override {
        TRecordingView::DrawLastMoveOutline();
        Board->DrawLastMoveOutline(Station->Settings.ReverseMask);
    }
    void DrawDraggedPiece(int x, int y) override {
        TRecordingView::DrawDraggedPiece(x, y);
        Board->DrawDraggedPiece(x, y);
    }
    TBoardGeometry BoardGeometry() const override { return Board->Geometry(); }
};

// A station whose board is drawn by a real board widget.
struct TWidgetStation {
    TWidgetView View;
    TRecordingTransport Transport;
    TStation Station{View, Transport, "./"};
    TBoardImage Board{Station.Session};
    TWidgetStation() {
        View.Board = &Board;
        View.Station = &Station;
        QObject::connect(&Board, &TBoardImage::MouseDown, [this](bool left, int x, int y) {
            Station.BoardImageMouseDown(left, x, y);
        });
        QObject::connect(&Board, &TBoardImage::MouseMove, [this](bool left, int x, int y) {
            Station.BoardImageMouseMove(left, x, y);
        });
        QObject::connect(&Board, &TBoardImage::MouseUp, [this](bool left, int x, int y) {
            Station.BoardImageMouseUp(left, x, y);
        });
    }
};
