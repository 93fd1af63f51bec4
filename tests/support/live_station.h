// A station as a program runs it: its own folder and settings file, a real socket to an
// engine, and the board driven through its own mouse handlers. For station tests.
#pragma once

#include "agw/agw_socket.h"
#include "app/station.h"
#include "tests/support/board_mouse.h"
#include "tests/support/recording_view.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

struct TLiveStation {
    QTemporaryDir Folder;
    TRecordingView View;
    TAGWSocket Socket;
    std::unique_ptr<TStation> Station;

    // Writes the settings file the program would find, then starts as the program does.
    TLiveStation(const std::string& call, uint16_t agwPort, bool compressedMoves) {
        QFile ini(Folder.filePath("quorvelante.ini"));
        if (ini.open(QIODevice::WriteOnly)) {
            ini.write(("[Game]\r\nCompressedMoves=" + std::to_string(compressedMoves ? 1 : 0) +
                       "\r\n[Station setup]\r\nIncomingCall=" + call +
                       "\r\n[TNC setup]\r\nAGWPort=" + std::to_string(agwPort) + "\r\n")
                          .c_str());
        }
        ini.close();
        Station = std::make_unique<TStation>(View, Socket, Folder.path().toStdString() + "/");
        Socket.SetEvents(Station.get());
        Station->FormCreate();
    }
    TStation& operator*() { return *Station; }
    TStation* operator->() { return Station.get(); }
};

// Presses on the from-square, moves across and lets go on the to-square, in board pixels.
inline void DragOnBoard(TStation& s, int fromCol, int fromRow, int toCol, int toRow) {
    auto centre = [&](int col, int row) {
        return std::pair{SquareCentre(col, s.Settings.ReverseMask),
                         SquareCentre(row, s.Settings.ReverseMask)};
    };
    auto [fx, fy] = centre(fromCol, fromRow);
    auto [tx, ty] = centre(toCol, toRow);
    s.BoardImageMouseDown(true, fx, fy);
    s.BoardImageMouseMove(true, (fx + tx) / 2, (fy + ty) / 2);
    s.BoardImageMouseMove(true, tx, ty);
    s.BoardImageMouseUp(false, tx, ty);
}

// The position of the capture-sequence games: White's A3 can take B4 and D6; Black's F8
// then takes E7 and E5, and White has nothing left. Black is the server's colour.
inline std::string CaptureSequencePosition() {
    TGame g;
    g.Board.fill(pcEmpty);
    auto put = [&](int row, int col, uint8_t code) { g.Board[SquareIndex(row, col)] = code; };
    put(5, 0, WhiteMan); // A3
    put(3, 4, WhiteMan); // E5
    put(4, 1, BlackMan); // B4
    put(2, 3, BlackMan); // D6
    put(0, 5, BlackMan); // F8
    g.LastMove = {0, 0, 0, 0};
    g.SideToMove = cWhite;
    g.ServerColour = cBlack;
    return g.GetBoardText();
}
