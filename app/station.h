// TStation: the whole running state of one station and the operations on it.
// Plain C++: the screen is reached through TView, the engine through TTransport.
#pragma once

#include "agw/engine_client.h"
#include "agw/monitor_log.h"
#include "agw/transport.h"
#include "app/station_observer.h"
#include "app/view.h"
#include "base/app_caption.h"
#include "base/utc_clock.h"
#include "beacon/beacon.h"
#include "dialogs/call_list.h"
#include "dialogs/connect_request.h"
#include "dialogs/setup_values.h"
#include "game/board.h"
#include "game/board_cursor.h"
#include "game/board_facing.h"
#include "game/game_session.h"
#include "game/practice_game.h"
#include "game/typed_move.h"
#include "link/event_lines.h"
#include "link/game_ends.h"
#include "link/game_protocol.h"
#include "link/link_table.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* SettingsFileName = "quorvelante.ini";
inline constexpr const char* CallListFileName = "callto.lst";

class THeardList;
class TIniFile;

class TStation : public TTransportEvents, private TEngineEvents {
  public:
    // programFolder ends with a separator; the settings and the call list live there.
    TStation(TView& view, TTransport& transport, std::string programFolder);
    ~TStation() override;

    TView& View;
    TTransport& Transport;

    // --- Shell -------------------------------------------------------------------------
    std::string ProgramFolder;
    uint8_t AppClosing = 0;
    // 1 from BeginClose to FormClose: the engine's frames are still read, for the reports
    // that the links have closed.
    uint8_t ClosingLinks = 0;
    uint8_t AppMinimized = 0;
    // Until the window is first activated the operator is elsewhere.
    uint8_t AppDeactivated = 1;
    int32_t CurrentAppIcon = -1;

    void FormCreate();     // the whole start-up, ending with OpenTNC
    bool FormCloseQuery(); // false vetoes closing
    // Closing begins: ticks stop and every link is asked to close. The shell then waits a
    // little while LinksClosing(), before FormClose.
    void BeginClose();
    // During that wait, a few times a second: a link waiting for its last lines to go out
    // asks the engine how many frames it still holds.
    void ClosingTick();
    void FormClose(); // ends the wait, saves and releases; never throws
    void SetAppIcon(int index);
    void NotifyActivity();
    void ApplicationEvents1Activate();
    void ApplicationEvents1Deactivate();
    void ApplicationEvents1Minimize();
    void ApplicationEvents1Restore();

    // --- Settings ----------------------------------------------------------------------
    std::string IncomingCall = "NOCALL";
    std::string MyCall = "NOCALL";
    std::string LastCallFrom = "NOCALL";
    std::string AGWHost = "127.0.0.1";
    uint16_t AGWPort = 8000;
    uint16_t Paclen = 80;
    uint8_t CompressedMoves = 0;
    uint8_t ReverseMask = 0;
    uint8_t Sounds = 1; // the attention beep
    // Each finished game is appended to KeptRecordsFileName ("[Game] KeepRecords").
    uint8_t KeepRecords = 1;

    void LoadSettings();
    void SaveSettings(); // throws std::runtime_error naming the file when it cannot be written
    // The window's shape in "[View]", after the other keys.
    void LoadWindowShape(const TIniFile& ini);
    void SaveWindowShape(TIniFile& ini) const;

    // --- Board and game ----------------------------------------------------------------
    // The game, its record, the hints and the dragged piece; changed only through its
    // operations, read by the views.
    TGameSession Session;

    bool TryMove(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow);
    void ResetBoard();
    // "Server as White" or "Server as Black" down, after ServerColour.
    void ShowServerColour();

    // Game status display.
    void UpdateGameStatus();
    void CheckGameEnd();
    void UpdateGameButtons();
    void UpdatePlayButtons();
    void UpdateLinkButtons();

    // Board view and dragging.
    void InitBoardView();
    void DrawPieces();
    void DrawLastMove();
    void DrawDraggedPiece(int x, int y);
    void BoardImageMouseDown(bool leftPressed, int x, int y);
    void BoardImageMouseMove(bool leftPressed, int x, int y);
    void BoardImageMouseUp(bool leftPressed, int x, int y);
    void ToolButton14Click(); // Rotate board

    // The board faces the colour played now without turning: the saved turn holds.
    void SettleFacing();

    // "Save game record...": the record as a PDN file, dated by the day it started (UTC).
    void SaveGameRecord();

    // --- AGW client ----------------------------------------------------------------------
    // The engine connection and the channel table; the handlers below join them to the rest.
    TEngineClient Engine{Transport, *this};
    TLinkTable Links{Engine};

    void OpenTNC();
    void CloseTNC();
    void AGWSend(const std::string& frame);
    void AGWReceive(const std::string& bytes);
    void AGWDispatch(const std::string& frame);
    void PollOutstanding();
    void TimerTick();

    void AGWSocketConnect() override;
    void AGWSocketDisconnect() override;
    void AGWSocketRead(const std::string& bytes) override;
    void AGWSocketError(int& errorCode) override;

    // --- Channel table -----------------------------------------------------------------
    void ResetChannels();
    void ShowLinkState();
    int FindFreeChannel() const;
    int FindChannel(const std::string& localCall, const std::string& remoteCall,
                    uint8_t radioPort) const;
    void ConnectStation(int channel, const std::string& localCall, const std::string& remoteCall,
                        const std::string& digis, uint8_t radioPort);
    void DisconnectChannel(int channel);
    void LinkReport(uint8_t radioPort, const std::string& remoteCall, const std::string& localCall,
                    const std::string& text);
    void LinkClosed(int channel);
    void SendQueued(int channel);
    void ConnectToCall(const std::string& portText, const std::string& callsign);
    // The connect dialog's request, when the operator confirmed it with a radio port chosen:
    // its CallFrom becomes LastCallFrom. False when a check refused it.
    bool ConnectRequested(const TConnectRequest& request);
    // A call from NOCALL (any SSID) would go out unidentified: the status bar and an event
    // line say why nothing is sent, and the call is refused (true).
    bool RefusedAsNoCall(const std::string& call);
    // The connect dialog was confirmed without a radio port chosen.
    void ConnectWithoutPort();
    void ShutdownLinks();
    // Asks the engine to end every link that is up or being set up.
    void CloseAllLinks();
    // A link asked to close at program close is still waiting for the engine's report.
    bool LinksClosing() const;
    // Channel 0 is connected and the other program's tag has arrived.
    bool IsLinked() const;
    // Appends a message to channel 0's queue and sends what the limits allow.
    void SendMessage(const std::string& message);

    // --- Game protocol (receiving side) ------------------------------------------------------
    void ReceiveText(int channel, const std::string& data);
    // The move sender: the last applied move goes to the linked station, plain or packed.
    void SendLastMove();

    // --- Game commands and chat ----------------------------------------------------------------
    void ToolButton1Click();  // New game
    void ToolButton5Click();  // Start game
    void ToolButton6Click();  // Stop game
    void ToolButton9Click();  // Disconnect
    void ToolButton11Click(); // Server as White
    void ToolButton12Click(); // Server as Black
    // Asks for and takes the server's colour, resets the board and tells the client.
    void ChooseServerColour(uint8_t colour);
    // Enter in the chat line: returns true when the edit is to be emptied.
    bool ChatEditEnter(const std::string& text);

    // --- Beacon and call list ------------------------------------------------------------------
    TBeacon Beacon;
    void InitBeacon();
    // Sends the text as beacon frames on every beacon port the engine has, while it is up.
    void SendBeacon(const std::string& text);
    void ToolButton17Click(); // Send beacon
    // Filled from the call list file by FormCreate, written by the connect dialog's buttons.
    TCallList CallList;
    void LoadCallList();
    void SaveCallList();

    // --- Heard list ----------------------------------------------------------------------------
    // One monitored unconnected frame: port text (1-based), source callsign, monitor text.
    void UpdateHeardList(const std::string& portText, const std::string& fromCall,
                         const std::string& dataText);
    THeardList& HeardList() { return *Heard; }
    const THeardList& HeardList() const { return *Heard; }
    TUtcClock UtcClock = SystemUtcTime;

    // --- Monitor -------------------------------------------------------------------------------
    // Every frame the engine's monitor reports, kept also while the Monitor window is closed.
    // Frames sent under MyCall or a callsign a link uses are marked as the station's own.
    TMonitorLog MonitorLog{[this] { return UtcClock(); }};
    void FrameMonitored(const TAGWFrame& frame) override;
    // The callsigns last given to the log, so that it is told only when they change.
    std::vector<std::string> MonitorOwnCalls;

    // --- Station setup -------------------------------------------------------------------------
    // What the setup dialog is filled with.
    TSetupValues StationSetupValues() const;
    // Takes the values of a confirmed dialog, saves the settings and reconnects to the engine
    // when its address text changed.
    void ApplyStationSetup(const TSetupValues& typed);

    // --- Saved games ---------------------------------------------------------------------------
    void ToolButton2Click(); // Load game
    void ToolButton3Click(); // Save game

    // --- First start, refused callsign and the title ---------------------------------------
    // A confirmed first setup: its callsign is used at once, as nothing is registered yet.
    void TakeFirstSetup();
    // The "callsign in use" box is open or about to open.
    uint8_t RefusalShown = 0;

    // --- Playing by keyboard and by ear --------------------------------------------------------
    // The board's keyboard cursor; the piece it holds is the game session's dragged piece.
    TBoardCursor Cursor;
    // A key on the board: an arrow moves the cursor as the operator sees the board, Space or
    // Enter picks up or drops, Escape puts back.
    void BoardKey(TCursorKey key);
    // The last move's outline is on the board, as the board's cells tell it.
    bool LastMoveOutlined() const { return OutlineShown != 0; }

    // --- Reading game records and playing on from them ---------------------------------------
    // "Open game record...": a PDN file's game shown in the record window, the file's only
    // game or the one chosen from the list of its games; what cannot be read goes to the
    // error box with its line, and a game with a bad move shows up to the move before it.
    void OpenGameRecord();
    // "Games played...": the games kept in games.pdn, in the list of games.
    void OpenGamesPlayed();
    // "Play from here" of the record window: that position becomes the game's, as a loaded
    // game does (the server only, no game running; sent to a linked station), with this
    // station's server colour.
    void PlayFromHere(const std::string& boardText);
    // "Set up a position...": the position played against the computer (as "Play against the
    // computer" plays the starting one); and any PDN text, a set-up too, saved as a record is.
    void PlayAgainstComputerFrom(const TPracticeChoice& choice, const std::string& boardText);
    void SavePdn(const std::string& pdn);

    // --- Draw offers, resignation and the end of a game ---------------------------------------
    // The menu "Game": the lines "*** N0ABC offers a draw", "... accepts the draw",
    // "... resigns" go to the linked station as chat.
    void OfferDrawClick();
    void AcceptDrawClick();
    void ResignClick();
    // The game has a result (on the board, agreed or by a resignation): it is over. The
    // record is kept, and the server stops the game for the client, as "Stop game" does.
    void FinishGame();
    // The result as the status shows it: "White wins!", "Draw agreed", "N0ABC resigned";
    // empty while the game is open.
    std::string GameOverText() const;
    // The stop the server owes the client for a game that its last move ended goes after that
    // move, so that the client takes the move before the stop.
    void SendOwedStop();

    // --- Practice game against the computer ----------------------------------------------------
    // While no link is up the operator may play the computer on the station's own board; the
    // computer's steps go through the same handling as a received move, and nothing is sent.
    TPracticeGame Practice;
    TPracticeChoice LastPracticeChoice;
    // Set by the window; without it there is no computer to play.
    TComputerPlayer* Computer = nullptr;
    // The choice of "Play against the computer...": a new game begins and runs at once.
    void PlayAgainstComputer(const TPracticeChoice& choice);

    // --- Unattended station (the robot) ----------------------------------------------------
    // Told of the link, the tags, the other station's moves and chat and the engine
    // connection; none in the program with a window.
    TStationObserver* Observer = nullptr;

  private:
    // The session changed: the record's players and site, and the computer's turn.
    void GameChanged();
    // The record's players and site from the link (or the practice game) while a game runs.
    void NamePlayers();
    // The board turns to the operator's colour whenever LocalColour has changed; checked with
    // every redraw of the pieces and every status update. True when it turned.
    bool FaceLocalColour();
    TBoardFacing Facing;
    // The last move's outline is on the board, to be drawn again when the board turns.
    uint8_t OutlineShown = 0;

    // --- Channel table and game protocol, as only the station's own handlers use them ------
    void ResetChannel(int channel);
    void LinkConnected(int channel, uint8_t radioPort, const std::string& localCall,
                       const std::string& remoteCall);
    // The checks before a link is asked for, in this order, each warning and refusing: the
    // callsign is invalid, it is the station's own, the link is held already, no channel is
    // free. Each caller names the checks it makes; true when all of them pass.
    enum TConnectCheck : uint8_t {
        ccValidCall = 1,
        ccNotOwnCall = 2,
        ccNotConnected = 4,
        ccFreeChannel = 8,
    };
    bool MayConnect(const TConnectRequest& request, uint8_t checks);
    // One received line, acted on by the link's state and what the line says.
    void DispatchLine(int channel, const std::string& line);
    void HandleTag(int channel);
    void HandleBoard(const TBoardMessage& message);
    void HandleCommand(const TCommandMessage& message);
    void HandleMove(const TPlainMoveMessage& message);
    void HandlePackedMove(const TPackedMoveMessage& message);
    void HandleChat(const TChatMessage& message);
    // A move received from the linked station, taken only for its own piece in its own turn.
    void ApplyRemoteMove(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow);

    // The link and game events in the chat, on this station only.
    TEventLines Events;
    void ShowEvent(const std::string& text); // nothing for an empty text

    // What the engine's frames mean, joined to the link table, the protocol and the heard list.
    void EngineStatus(const std::string& text) override;
    void CallsignRefused() override;
    void PortsReported() override;
    void LinkOpened(uint8_t port, const std::string& remoteCall, const std::string& localCall,
                    const std::string& text) override;
    void LinkData(uint8_t port, const std::string& remoteCall, const std::string& localCall,
                  const std::string& data) override;
    void LinkGone(uint8_t port, const std::string& remoteCall,
                  const std::string& localCall) override;
    void OutstandingCount(uint8_t port, const std::string& remoteCall, const std::string& localCall,
                          uint8_t count) override;
    void FrameHeard(uint8_t port, const std::string& fromCall,
                    const std::string& monitorText) override;

    // Held apart so that its header is read only where the list is used.
    std::unique_ptr<THeardList> Heard;

  public:
    // --- Link recovery: the tag exchange's retries, the idle link's empty line, the board
    // sent back for a refused move --------------------------------------------------------
    // Milliseconds of a steady clock, for the link's timers; tests set it.
    std::function<int64_t()> SteadyMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };

  private:
    // The server refused a move from the client: its position goes back, once per frame.
    void AnswerRefusedMove();
    uint8_t RefusalAnswered = 0;

    // --- Steps of the handlers above, used only inside the station ----------------------
    // The window is minimized or another one has the focus.
    bool OperatorAway() const;
    // The turn has passed to the operator, a game the operator opens was started, a station
    // calls, or a chat line has arrived: while the operator is elsewhere, the window asks for
    // attention, with a beep unless Sounds is off.
    void AskAttention();
    void AppendChat(const std::string& text, TColour colour);
    // The beacon step of the timer tick: sends the timed beacon when it is due.
    void BeaconTick();
    // The settings file was missing or the callsign is NOCALL: the setup dialog opens before
    // the engine is opened, so nothing is sent under NOCALL.
    bool NeedsFirstSetup(bool settingsFound) const;
    // The window title with the station's own callsign.
    void ShowTitle();
    // Before the game runs a press on the board, by mouse or key, says why nothing moves.
    bool BoardPressAllowed();
    // Space or Enter on an own piece: taken into hand as by a mouse press, with its hints.
    void BoardKeyPickUp(TSquare at);
    // Space or Enter on another square with a piece in hand: the mouse drop's step. A jump
    // that can go on keeps its piece in hand.
    void BoardKeyDrop(TSquare to);
    // Escape, or Space on the square the piece came from: it goes back, unless it is the
    // piece that must go on capturing.
    void BoardKeyPutBack();
    // The step of a piece let go, by mouse, key or typed move: tried by the rules (a step
    // with nowhere to go only puts the piece back), the refusal's reason in the hint panel
    // and said; applied, drawn and sent. True when applied.
    bool PlayOwnStep(uint8_t fromCol, uint8_t fromRow, std::optional<TSquare> to);
    // A chat line that is only a move: every step played and sent as its own message, or
    // nothing sent and the reason shown. True when played.
    bool PlayTypedMove(const TTypedMove& move);
    // The Game menu's items shown as the game and the offer stand.
    void UpdateGameEndItems();
    // A move of that colour was applied: a standing offer lapses.
    void LapseDrawOffer(uint8_t mover);
    // A chat line from the linked station that offers, accepts or resigns: shown as an event
    // line and acted on. False for any other line, which stays chat.
    bool ReceiveGameEndLine(const std::string& text);
    // Appends the finished game's record to KeptRecordsFileName, while KeepRecords is on.
    void KeepFinishedRecord();
    // "Start game" and "Stop game" in a practice game; false when none is active.
    bool StartPractice();
    bool StopPractice();
    // The game changed: the computer starts thinking, or what it was doing is abandoned.
    void PracticeTurn();
    // The practice game ends without a word on the air, as when channel 0 is taken.
    void EndPractice();
    // The computer's answer and its steps, one at a time with the pauses between.
    void ComputerAnswered(const TMoveList& steps);
    void ComputerStep();
    // The timer tick's step for the link: the tag again, the retries given up, the empty line.
    void LinkTimersTick();
};
