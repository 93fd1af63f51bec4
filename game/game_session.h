// TGameSession: the one game of a station, with its record, the hints while a piece is
// dragged and the drag itself. It is changed only through its operations, which keep its
// rules: a new position starts a new record, and any change of the position lets go of a
// dragged piece.
#pragma once

#include "game/board.h"
#include "game/game_record.h"
#include "game/move.h"
#include "game/move_hints.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The piece the operator holds: where it came from and where its picture was last put.
struct TDragState {
    bool Dragging = false;
    uint8_t FromRow = 0;
    uint8_t FromCol = 0;
    uint8_t Piece = pcEmpty;
    int32_t X = 0; // top-left of the picture
    int32_t Y = 0;

    bool operator==(const TDragState&) const = default;
};

class TGameSession {
  public:
    TGameSession() = default;
    // The observer is told about this object; a copy would report for the wrong one.
    TGameSession(const TGameSession&) = delete;
    TGameSession& operator=(const TGameSession&) = delete;

    const TGame& Game() const { return Current; }
    const TGameRecord& Record() const { return GameRecord; }
    const TMoveHints& Hints() const { return MoveHints; }
    const TDragState& Drag() const { return Held; }
    bool Dragging() const { return Held.Dragging; }
    // What the last step tried did; nothing once forgotten.
    const TMoveResult& LastStep() const { return Step; }
    std::string BoardText() const { return Current.GetBoardText(); }
    // A running game in which this station's colour is to move.
    bool OwnTurn() const {
        return Current.GameStarted == 1 && Current.SideToMove == Current.LocalColour;
    }
    // Whether the last move has left the other colour without a move.
    TOutcome Outcome() const;
    // How often the position has changed, by a new position or a step: a view that drew the
    // pieces at one count draws them again at another.
    uint64_t PositionCount() const { return Positions; }

    // --- The position: each starts a new record and lets go of a dragged piece ----------
    // A position read from its board text (settings, saved game, the server's board).
    void SetPosition(std::string_view boardText);
    // A whole game value as it was kept aside, colours and running state included.
    void Restore(const TGame& game);
    // A game kept aside with its record, both taken up again as they were: the record goes
    // on rather than starting anew.
    void Resume(const TGame& game, const TGameRecord& record);
    // The new game's position, Black to move.
    void NewGame();
    // The position as it stands is shared with a newly linked station and starts the
    // record both stations keep.
    void RestartRecord();
    // The position shared with a newly linked station, or brought by the server's board to
    // the client: the record goes on from it where it fits (cut back to a position it passed,
    // or one move made while the link was down added), and starts anew only for another
    // position. The client's board also lets go of a dragged piece.
    void ShareRecord();
    // A record kept over a restart takes the place of the one begun from the position; the
    // date function stays the session's.
    void AdoptRecord(TGameRecord record);
    void JoinPosition(std::string_view boardText);

    // --- The facts around the position ------------------------------------------------
    // Which side of the link this station is; the colour played follows only at the next
    // board text or reset.
    void SetIsServer(uint8_t isServer);
    // A station that was called becomes the server of the position it holds: it plays the
    // server's colour from now on.
    void BecomeServer();
    // The colour the server plays; the own colour follows at the next reset or board text.
    void SetServerColour(uint8_t colour);
    void Start();
    void Stop();
    // The callsigns beside the colours while the game runs, kept by the record.
    void SetPlayers(const std::string& white, const std::string& black);
    // The station's callsign and radio port, for the record's Site.
    void SetSite(const std::string& callsign, uint8_t radioPort);
    void SetPracticeSite(const std::string& callsign);
    // The clock that dates a record when it starts.
    void SetRecordDate(std::function<std::string()> today);

    // --- A game ended off the board: its record takes the result ----------------------
    void AgreeDraw();
    // That colour gives the game up: the other one has won.
    void Resign(uint8_t colour);

    // --- Moves --------------------------------------------------------------------------
    // One step or jump of the piece on the from-square, checked by the rules and recorded
    // when applied. Whose turn it is, is the caller's business.
    TMoveResult ApplyStep(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow);
    void ForgetLastStep() { Step = {}; }

    // --- The dragged piece ----------------------------------------------------------------
    // Picks up the piece on the square: only an own piece, in the own turn of a running game,
    // while none is held. True when picked up; the hints for it are ready.
    bool PickUp(int col, int row);
    void MoveDragged(int x, int y);
    // The piece is let go (dropped, cancelled or abandoned) and its hints cleared.
    void LetGo();

    // The listeners are called after every change of the game or the record (not for the
    // drag, which the board redraws itself), in the order they were added. AddListener's
    // value removes the listener again.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int id);
    size_t ListenerCount() const { return Listeners.size(); }

  private:
    void NewPosition();
    void Notify() const;

    TGame Current;
    TGameRecord GameRecord;
    TMoveHints MoveHints;
    TDragState Held;
    TMoveResult Step;
    uint64_t Positions = 0;
    std::vector<std::pair<int, std::function<void()>>> Listeners;
    int NextListener = 0;
};
