// TStation: the whole running state of one station and the operations on it.
// Plain C++: the screen is reached through TView, the engine through TTransport.
#pragma once

#include "agw/engine_client.h"
#include "agw/monitor_log.h"
#include "agw/transport.h"
#include "app/station_observer.h"
#include "app/station_settings.h"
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
struct TStationProbe;

// The station's handlers are public: the window's (TForm1), the robot's (TRobotStation) and
// the dialogs' (app/station_windows). Everything else a handler does is a private step, or an
// operation of one of the owners below, which are public for the views to read and for the
// callers to change only through their own operations.
class TStation : public TTransportEvents, private TEngineEvents {
    // First, as the engine client below is built on them.
    TView& View;
    TTransport& Transport;

  public:
    // programFolder ends with a separator; the settings and the call list live there.
    TStation(TView& view, TTransport& transport, std::string programFolder);
    ~TStation() override;

    // --- The owners ------------------------------------------------------------------------------
    // The values the station runs with, as the settings file and the setup dialog give them.
    TStationSettings Settings;
    // The game, its record, the hints and the dragged piece; the screen follows it.
    TGameSession Session;
    // The engine connection and the channel table.
    TEngineClient Engine{Transport, *this};
    TLinkTable Links{Engine};
    TBeacon Beacon;
    // Filled from the call list file by FormCreate, written by the connect dialog's buttons.
    TCallList CallList;
    // Every frame the engine's monitor reports, kept also while the Monitor window is closed.
    // Frames sent under MyCall or a callsign a link uses are marked as the station's own.
    TMonitorLog MonitorLog{[this] { return UtcClock(); }};
    // The board's keyboard cursor; the piece it holds is the game session's dragged piece.
    TBoardCursor Cursor;
    // While no link is up the operator may play the computer on the station's own board; the
    // computer's steps go through the same handling as a received move, and nothing is sent.
    TPracticeGame Practice;
    const THeardList& HeardList() const { return *Heard; }

    // --- Shell -----------------------------------------------------------------------------------
    void FormCreate();     // the whole start-up, ending with OpenTNC
    bool FormCloseQuery(); // false vetoes closing
    // Closing begins: ticks stop and every link is asked to close. The shell then waits a
    // little while LinksClosing(), before FormClose.
    void BeginClose();
    // During that wait, a few times a second: a link waiting for its last lines to go out
    // asks the engine how many frames it still holds.
    void ClosingTick();
    // A link asked to close at program close is still waiting for the engine's report.
    bool LinksClosing() const;
    // Ends the wait, saves the settings (unless told not to: the robot leaves the operator's
    // file as it is) and releases; never throws.
    void FormClose(bool saveSettings = true);
    bool Closing() const { return AppClosing != 0; }
    void TimerTick();
    void ApplicationEvents1Activate();
    void ApplicationEvents1Deactivate();
    void ApplicationEvents1Minimize();
    void ApplicationEvents1Restore();
    // Set by the window; without it there is no computer to play.
    void SetComputer(TComputerPlayer* computer) { Computer = computer; }
    // Told of the link, the tags, the other station's moves and chat and the engine
    // connection; none in the program with a window.
    void SetObserver(TStationObserver* observer) { Observer = observer; }

    // --- Board -----------------------------------------------------------------------------------
    void BoardImageMouseDown(bool leftPressed, int x, int y);
    void BoardImageMouseMove(bool leftPressed, int x, int y);
    void BoardImageMouseUp(bool leftPressed, int x, int y);
    // A key on the board: an arrow moves the cursor as the operator sees the board, Space or
    // Enter picks up or drops, Escape puts back.
    void BoardKey(TCursorKey key);
    // The last move's outline is on the board, as the board's cells tell it.
    bool LastMoveOutlined() const { return OutlineShown != 0; }
    void ToolButton14Click(); // Rotate board

    // --- Game commands and chat ------------------------------------------------------------------
    void ToolButton1Click();  // New game
    void ToolButton2Click();  // Load game
    void ToolButton3Click();  // Save game
    void ToolButton5Click();  // Start game
    void ToolButton6Click();  // Stop game
    void ToolButton9Click();  // Disconnect
    void ToolButton11Click(); // Server as White
    void ToolButton12Click(); // Server as Black
    void ToolButton17Click(); // Send beacon
    // Enter in the chat line: returns true when the edit is to be emptied.
    bool ChatEditEnter(const std::string& text);
    // Appends a message to channel 0's queue and sends what the limits allow.
    void SendMessage(const std::string& message);
    // A step of the own side, as an unattended station plays it: applied when the rules take
    // it, and sent to the linked station. True when applied.
    bool PlayStep(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow);

    // --- Draw offers, resignation and the end of a game ------------------------------------------
    // The menu "Game": the lines "*** N0ABC offers a draw", "... accepts the draw",
    // "... resigns" go to the linked station as chat.
    void OfferDrawClick();
    void AcceptDrawClick();
    void ResignClick();
    // The game has its result off the board (agreed or resigned): it is over, and the stop
    // the server owes the client goes at once.
    void EndGame();

    // --- Connecting ------------------------------------------------------------------------------
    // "Connect to station" of the player list: the heard station on that port (1-based).
    void ConnectToCall(const std::string& portText, const std::string& callsign);
    // The connect dialog's request, when the operator confirmed it with a radio port chosen:
    // its CallFrom becomes LastCallFrom. False when a check refused it.
    bool ConnectRequested(const TConnectRequest& request);
    // A call from NOCALL (any SSID) would go out unidentified: the status bar and an event
    // line say why nothing is sent, and the call is refused (true).
    bool RefusedAsNoCall(const std::string& call);
    // The connect dialog was confirmed without a radio port chosen.
    void ConnectWithoutPort();
    void SaveCallList();

    // --- Station setup ---------------------------------------------------------------------------
    // What the setup dialog is filled with.
    TSetupValues StationSetupValues() const;
    // Takes the values of a confirmed dialog, saves the settings and reconnects to the engine
    // when its address text changed. A first setup's callsign is used at once, as nothing is
    // registered yet.
    void ApplyStationSetup(const TSetupValues& typed, bool firstSetup = false);

    // --- Game records and practice games ---------------------------------------------------------
    // "Save game record...": the record as a PDN file, dated by the day it started (UTC).
    void SaveGameRecord();
    // Any PDN text, a set-up position's too, saved as a record is.
    void SavePdn(const std::string& pdn);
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
    // The choice of "Play against the computer...": a new game begins and runs at once.
    void PlayAgainstComputer(const TPracticeChoice& choice);
    // "Set up a position...": the position played against the computer, as "Play against the
    // computer" plays the starting one.
    void PlayAgainstComputerFrom(const TPracticeChoice& choice, const std::string& boardText);
    const TPracticeChoice& LastPracticeChoice() const { return PracticeChoice; }

  private:
    friend struct TStationProbe; // tests/support/station_internals.h

    std::string ProgramFolder;
    TUtcClock UtcClock = SystemUtcTime;
    // Milliseconds of a steady clock, for the link's timers.
    std::function<int64_t()> SteadyMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    TComputerPlayer* Computer = nullptr;
    TStationObserver* Observer = nullptr;
    TPracticeChoice PracticeChoice;
    // Held apart so that its header is read only where the list is used.
    std::unique_ptr<THeardList> Heard;

    // --- The shell's flags -----------------------------------------------------------------------
    uint8_t AppClosing = 0;
    // 1 from BeginClose to FormClose: the engine's frames are still read, for the reports
    // that the links have closed.
    uint8_t ClosingLinks = 0;
    uint8_t AppMinimized = 0;
    // Until the window is first activated the operator is elsewhere.
    uint8_t AppDeactivated = 1;
    int32_t CurrentAppIcon = -1;
    // 1 while FormCreate reads the settings, before the board view is set up: the screen is
    // drawn whole once, when it is.
    uint8_t StartingUp = 0;
    // The "callsign in use" box is open or about to open.
    uint8_t RefusalShown = 0;
    // The server refused a move from the client: its position goes back, once per frame.
    uint8_t RefusalAnswered = 0;
    // The callsigns last given to the monitor log, so that it is told only when they change.
    std::vector<std::string> MonitorOwnCalls;

    // --- Start-up, settings and the shell --------------------------------------------------------
    void LoadSettings();
    void SaveSettings(); // throws std::runtime_error naming the file when it cannot be written
    // The window's shape in "[View]", after the other keys.
    void LoadWindowShape(const TIniFile& ini);
    void SaveWindowShape(TIniFile& ini) const;
    void LoadCallList();
    void TakeSetupValues(const TSetupValues& typed);
    // A confirmed first setup: its callsign is used at once, as nothing is registered yet.
    void TakeFirstSetup();
    // The settings file was missing or the callsign is NOCALL: the setup dialog opens before
    // the engine is opened, so nothing is sent under NOCALL.
    bool NeedsFirstSetup(bool settingsFound) const;
    // The window title with the station's own callsign.
    void ShowTitle();
    void SetAppIcon(int index);
    void NotifyActivity();
    // The window is minimized or another one has the focus.
    bool OperatorAway() const;
    // The turn has passed to the operator, a game the operator opens was started, a station
    // calls, or a chat line has arrived: while the operator is elsewhere, the window asks for
    // attention, with a beep unless Sounds is off.
    void AskAttention();

    // --- The screen follows the session ----------------------------------------------------------
    // The session changed, whoever changed it: the record's players and site, a standing
    // offer that no longer fits, the computer's turn, then the screen.
    void GameChanged();
    // The screen shows the game as it stands, in this one place: the pieces (recomposed when
    // the position changed since they were last drawn), the board turned to the operator's
    // colour, the winner, the players and whose move it is, the tool buttons and the Game
    // menu. Called after every change of the session and of the link.
    void ShowGame();
    // The board and its buttons as the window opens.
    void InitBoardView();
    void DrawPieces();
    // The last applied step's outline; nothing after a refused one.
    void DrawLastMove();
    void DrawDraggedPiece(int x, int y);
    // The board turns to the operator's colour whenever LocalColour has changed. True when it
    // turned.
    bool FaceLocalColour();
    // The board faces the colour played now without turning: the saved turn holds.
    void SettleFacing();
    // Shows only: the players beside the colours and whose move it is, or the game's result.
    void UpdateGameStatus();
    void CheckGameEnd();
    void UpdateGameButtons();
    void UpdatePlayButtons();
    void UpdateLinkButtons();
    // "Server as White" or "Server as Black" down, after ServerColour.
    void ShowServerColour();
    // The Game menu's items shown as the game and the offer stand.
    void UpdateGameEndItems();
    // The record's players and site from the link (or the practice game) while a game runs.
    void NamePlayers();
    TBoardFacing Facing;
    // The last move's outline is on the board, to be drawn again when the board turns.
    uint8_t OutlineShown = 0;
    // The session's position count the pieces were last drawn at.
    std::optional<uint64_t> PiecesDrawnAt;

    // --- Playing on the board --------------------------------------------------------------------
    // One step by the rules, said, and the game's end or the turn that follows.
    bool TryMove(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow);
    void ResetBoard();
    // Asks for and takes the server's colour, resets the board and tells the client.
    void ChooseServerColour(uint8_t colour);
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
    bool PlayTypedMove(const TMoveSteps& move);

    // --- The end of a game -----------------------------------------------------------------------
    // The game has a result (on the board, agreed or by a resignation): it is over. The
    // record is kept, and the server stops the game for the client, as "Stop game" does.
    void FinishGame();
    // The result as the status shows it: "White wins!", "Draw agreed", "N0ABC resigned";
    // empty while the game is open.
    std::string GameOverText() const;
    // The stop the server owes the client for a game that its last move ended goes after that
    // move, so that the client takes the move before the stop.
    void SendOwedStop();
    // A move of that colour was applied: a standing offer lapses.
    void LapseDrawOffer(uint8_t mover);
    // An offer stands only in a running game on a link: any other is cleared.
    void DropStaleDrawOffer();
    // A chat line from the linked station that offers, accepts or resigns: shown as an event
    // line and acted on. False for any other line, which stays chat.
    bool ReceiveGameEndLine(const std::string& text);
    // Appends the finished game's record to KeptRecordsFileName, while KeepRecords is on.
    void KeepFinishedRecord();

    // --- Practice game against the computer ------------------------------------------------------
    // "Start game" and "Stop game" in a practice game; false when none is active.
    bool StartPractice();
    bool StopPractice();
    // The game changed: the computer starts thinking, or what it was doing is abandoned.
    void PracticeTurn();
    // The practice game ends without a word on the air, as when channel 0 is taken.
    void EndPractice();
    // The computer's answer and its steps, one at a time with the pauses between.
    void ComputerAnswered(const TMoveSteps& steps);
    void ComputerStep();

    // --- The engine ------------------------------------------------------------------------------
    void OpenTNC();
    void CloseTNC();
    void PollOutstanding();
    void AGWSocketConnect() override;
    void AGWSocketDisconnect() override;
    void AGWSocketRead(const std::string& bytes) override;
    void AGWSocketError(int& errorCode) override;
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
    void FrameMonitored(const TAGWFrame& frame) override;

    // --- Channel table ---------------------------------------------------------------------------
    void ResetChannel(int channel);
    void ResetChannels();
    void ShowLinkState();
    void ConnectStation(int channel, const std::string& localCall, const std::string& remoteCall,
                        const std::string& digis, uint8_t radioPort);
    void DisconnectChannel(int channel);
    void LinkReport(uint8_t radioPort, const std::string& remoteCall, const std::string& localCall,
                    const std::string& text);
    void LinkConnected(int channel, uint8_t radioPort, const std::string& localCall,
                       const std::string& remoteCall);
    void LinkClosed(int channel);
    void SendQueued(int channel);
    void ShutdownLinks();
    // Channel 0 is connected and the other program's tag has arrived.
    bool IsLinked() const;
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
    // The timer tick's step for the link: the tag again, the retries given up, the empty line.
    void LinkTimersTick();
    // The call of a link that never carried a game, placed once more.
    void PlaceCallAgain();
    // The server refused a move from the client: its position goes back, once per frame.
    void AnswerRefusedMove();

    // --- Game protocol (receiving side) and the move sender --------------------------------------
    void ReceiveText(int channel, const std::string& data);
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
    // The last applied move goes to the linked station, plain or packed.
    void SendLastMove();
    // The link and game events in the chat, on this station only.
    TEventLines Events;
    void ShowEvent(const std::string& text); // nothing for an empty text
    void AppendChat(const std::string& text, TColour colour);

    // --- Beacon and heard list -------------------------------------------------------------------
    void InitBeacon();
    // Sends the text as beacon frames on every beacon port the engine has, while it is up.
    void SendBeacon(const std::string& text);
    // The beacon step of the timer tick: sends the timed beacon when it is due.
    void BeaconTick();
    // One monitored unconnected frame: port text (1-based), source callsign, monitor text.
    void UpdateHeardList(const std::string& portText, const std::string& fromCall,
                         const std::string& dataText);
};
