// The seam through which the running state reaches the screen.
// The main window implements it with Qt; tests use a recording fake.
#pragma once

#include "agw/monitor_place.h"
#include "base/view_values.h"
#include "game/board_geometry.h"
#include "game/game_list.h"
#include "game/pdn_reader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

// The status fields, by what they show; the main window names them Panel1, Panel4, Panel5
// and Panel6.
enum class TPanel {
    Hint,   // Panel1: the game's state, or why a move was refused
    Engine, // Panel4: the engine connection
    Buffer, // Panel5: frames the engine still holds for the link
    Link,   // Panel6: the link to the other station
};
// The labels beside the board: Label1, Label2 and Label3 of the main window.
enum class TLabel {
    White,  // Label1: who plays white
    Black,  // Label2: who plays black
    Winner, // Label3: the winner, once there is one
};

// The tool bar buttons, in tool bar order.
enum class TToolButton {
    NewGame,       // ToolButton1
    LoadGame,      // ToolButton2
    SaveGame,      // ToolButton3
    StartGame,     // ToolButton5
    StopGame,      // ToolButton6
    Connect,       // ToolButton8
    Disconnect,    // ToolButton9
    ServerAsWhite, // ToolButton11
    ServerAsBlack, // ToolButton12
    RotateBoard,   // ToolButton14
    SendBeacon,    // ToolButton17
    PlayerList,    // ToolButton16
};

// The menu items of a game that ends off the board, in the menu "Game".
enum class TGameEndItem {
    OfferDraw,  // "Offer a draw"
    AcceptDraw, // "Accept the draw"
    Resign,     // "Resign"
};

// How the main window is shown, kept in the settings' "View" section. The default is the
// designed window: fixed, of the designed size, its text at its designed size.
struct TWindowShape {
    bool Resizable = false;
    int Width = 0; // the window's size without its frame; 0: the designed size
    int Height = 0;
    bool Maximized = false;
    int TextScale = 100; // percent of the designed text size, in the resizable window
    bool HighContrast = false;
    bool operator==(const TWindowShape&) const = default;
};

inline constexpr TColour OwnChatColour{128, 0, 0};    // maroon
inline constexpr TColour RemoteChatColour{0, 0, 192}; // blue

class TView {
  public:
    virtual ~TView() = default;

    virtual void SetPanelText(TPanel panel, const std::string& text) = 0;
    virtual void SetLabelText(TLabel label, const std::string& text) = 0;
    virtual void EnableButton(TToolButton button, bool enabled) = 0;
    virtual void PressButton(TToolButton button, bool down) = 0;

    // Modal boxes: a warning with OK, an information with OK, a question with Yes/No
    // (true unless the answer was No), and the general error box.
    virtual void Warn(const std::string& text) = 0;
    virtual void Inform(const std::string& text) = 0;
    virtual bool Ask(const std::string& text,
                     TDefaultAnswer defaultAnswer = TDefaultAnswer::Yes) = 0;
    virtual void ShowError(const std::string& text) = 0;
    // A warning box like Warn, opened only once the event being handled has returned, so that
    // its loop does not run inside that event. A view without an event loop shows it at once.
    // closed, when given, is called once the box has been closed (or was never shown).
    virtual void PostWarning(const std::string& text, std::function<void()> closed = {}) {
        Warn(text);
        if (closed) closed();
    }

    // Board drawing; the view reads the position and the drag state from the game session.
    virtual void DrawBackground() = 0;
    virtual void DrawPieces() = 0;
    virtual void DrawLastMoveOutline() = 0;
    virtual void DrawDraggedPiece(int x, int y) = 0;
    // The board as drawn now: the mouse's pixels are the board's pixels at this size.
    virtual TBoardGeometry BoardGeometry() const { return DesignedBoard; }

    virtual void AppendChatLine(const std::string& text, TColour colour) = 0;
    virtual void SetAppIcon(int index) = 0;
    // The window asks the desktop for the operator's attention, and beeps if asked to.
    virtual void Attention(bool beep) = 0;

    virtual int WindowTop() const = 0;
    virtual int WindowLeft() const = 0;
    virtual void SetWindowTop(int top) = 0;
    virtual void SetWindowLeft(int left) = 0;
    // The window's size, whether it is resizable and maximised, its text size and the board's
    // contrast: all of it the window's own.
    virtual TWindowShape WindowShape() const { return {}; }
    virtual void SetWindowShape(const TWindowShape& /*shape*/) {}
    // The game record window's left and top, kept in the settings: none until it has a place.
    virtual std::optional<std::pair<int, int>> RecordWindowPlace() const { return std::nullopt; }
    virtual void SetRecordWindowPlace(int /*left*/, int /*top*/) {}

    // --- First start and title ---------------------------------------------------------
    // The station setup dialog at a first start, saying that the callsign is needed; the
    // station's TakeFirstSetup follows when it was confirmed. Nothing without a dialog.
    virtual void RunFirstSetup() {}
    virtual void SetTitle(const std::string& /*title*/) {}

    // --- Monitor and player list ---------------------------------------------------------
    // The Monitor window's place and size, kept in the settings: none until it has one.
    virtual std::optional<TMonitorPlace> MonitorWindowPlace() const { return std::nullopt; }
    virtual void SetMonitorWindowPlace(const TMonitorPlace& /*place*/) {}
    // The heard list changed: an open player list shows it again.
    virtual void HeardListChanged() {}
    // The engine described its radio ports: an open connect dialog lists them.
    virtual void RadioPortsChanged() {}

    virtual void SetClipboardText(const std::string& text) = 0;
    // A file name, or nothing when the operator cancelled.
    virtual std::optional<std::string> ChooseOpenFile(const std::string& folder) = 0;
    virtual std::optional<std::string> ChooseSaveFile(const std::string& folder) = 0;
    // The save dialog for a game record, a PDN file.
    virtual std::optional<std::string> ChooseRecordFile(const std::string& folder) = 0;

    // --- Playing by keyboard and by ear --------------------------------------------------
    // Says a line once to a screen reader: a move, a game or link event, a received chat line.
    virtual void Announce(const std::string& /*text*/) {}
    // The board's keyboard cursor stands on another square: the focus square and the cell
    // that has the focus for assistive technology follow it.
    virtual void ShowBoardCursor() {}

    // --- Reading and stepping through game records ----------------------------------------
    // The open dialog of a PDN file to read.
    virtual std::optional<std::string> ChooseRecordToRead(const std::string& /*folder*/) {
        return std::nullopt;
    }
    // The list of a file's games to choose one from; none when the operator chooses none.
    virtual std::optional<size_t> ChooseGame(const std::string& /*fileName*/,
                                             const TGameList& /*games*/) {
        return std::nullopt;
    }
    // A record read from a file, shown in the record window to step through.
    virtual void ShowReadRecord(const TPdnRecord& /*record*/) {}
    // The record window and the board show the game being played again, not a viewed move.
    virtual void ShowLiveGame() {}

    // --- Draw offers and resignation ------------------------------------------------------
    // A menu item is shown or hidden: each is there only while it can be used.
    virtual void ShowGameEndItem(TGameEndItem /*item*/, bool /*shown*/) {}

    // --- Practice game ---
    // "Play against the computer..." may be chosen: only while no link is up or asked for.
    virtual void EnablePractice(bool /*enabled*/) {}
};
