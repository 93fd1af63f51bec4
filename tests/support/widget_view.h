// A recording view that also hands the board drawing to a real board widget, for tests of the
// widget driven through the station. Header-only.
#pragma once

#include "game/board_view.h"
#include "recording_view.h"

class TWidgetView : public TRecordingView {
  public:
    TBoardImage* Board = nullptr;
    void DrawBackground() override {
        TRecordingView::DrawBackground();
        Board->DrawBackground();
    }
    void DrawPieces() override {
        TRecordingView::DrawPieces();
        Board->DrawPieces();
    }
    void DrawLastMoveOutline() override {
        TRecordingView::DrawLastMoveOutline();
        Board->DrawLastMoveOutline();
    }
    void DrawDraggedPiece(int x, int y) override {
        TRecordingView::DrawDraggedPiece(x, y);
        Board->DrawDraggedPiece(x, y);
    }
};

// A station whose board is drawn by a real board widget.
struct TWidgetStation {
    TWidgetView View;
    TRecordingTransport Transport;
    TStation Station{View, Transport, "./"};
    TBoardImage Board{Station};
    TWidgetStation() { View.Board = &Board; }
};
