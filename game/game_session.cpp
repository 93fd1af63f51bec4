// The game session's operations; each keeps the session's rules itself, so no caller has to
// remember to start a record or drop a dragged piece.
#include "game/game_session.h"
#include "game/rules.h"

// Keeps one game together with its record, its drag state and its listeners. SetPosition, Restore
// and NewGame change Current first and then end in NewPosition, which starts the record from it.
// Resume and JoinPosition repeat those steps themselves, because their record goes on instead of
// starting anew. Notify comes last in an operation, so a listener reads the position, record and
// drag already in step with each other.
void TGameSession::NewPosition() {
    ++Positions;
    LetGo();
    GameRecord.Start(Current);
    Notify();
}

void TGameSession::Notify() const {
    // A listener may add or remove one: the calls go to those there when the change came.
    const auto listeners = Listeners;
    // A listener removed during this round is still called once more in it; one added now waits
    // for the next change.
    for (const auto& [id, listener] : listeners)
        listener();
}

int TGameSession::AddListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused, so a stale id cannot remove a later listener.
    Listeners.emplace_back(++NextListener, std::move(listener));
    return NextListener;
}

void TGameSession::RemoveListener(int id) {
    std::erase_if(Listeners, [id](const auto& entry) { return entry.first == id; });
}

TOutcome TGameSession::Outcome() const {
    // The leading :: reaches the rules' function; without it the name would find this member,
    // which takes no argument.
    return ::Outcome(Current);
}

void TGameSession::SetPosition(std::string_view boardText) {
    Current.SetBoardText(boardText);
    NewPosition();
}

void TGameSession::Restore(const TGame& game) {
    Current = game;
    NewPosition();
}

void TGameSession::Resume(const TGame& game, const TGameRecord& record) {
    Current = game;
    ++Positions;
    LetGo();
    // The record's clock and observer are this session's, not the copy's.
    auto today = std::move(GameRecord.Today);
    auto changed = std::move(GameRecord.Changed);
    // The assignment overwrites both functions, so they are moved out before it and put back
    // after.
    GameRecord = record;
    GameRecord.Today = std::move(today);
    GameRecord.Changed = std::move(changed);
    Notify();
}

void TGameSession::NewGame() {
    Current.ResetPosition();
    NewPosition();
}

void TGameSession::RestartRecord() {
    GameRecord.Start(Current);
    Notify();
}

void TGameSession::ShareRecord() {
    GameRecord.Continue(Current);
    Notify();
}

void TGameSession::AdoptRecord(TGameRecord record) {
    // Only the record changes here, so the position count and a held piece stay as they are.
    record.Today = std::move(GameRecord.Today);
    record.Changed = std::move(GameRecord.Changed);
    GameRecord = std::move(record);
    Notify();
}

void TGameSession::JoinPosition(std::string_view boardText) {
    Current.SetBoardText(boardText);
    ++Positions;
    LetGo();
    GameRecord.Continue(Current);
    Notify();
}

void TGameSession::SetIsServer(uint8_t isServer) {
    Current.SetIsServer(isServer);
    Notify();
}

void TGameSession::BecomeServer() {
    Current.SetIsServer(1);
    Current.RecomputeLocalColour();
    Notify();
}

void TGameSession::SetServerColour(uint8_t colour) {
    Current.ServerColour = colour;
    Notify();
}

void TGameSession::Start() {
    Current.GameStarted = 1;
    Notify();
}

void TGameSession::Stop() {
    Current.GameStarted = 0;
    Notify();
}

void TGameSession::SetPlayers(const std::string& white, const std::string& black) {
    GameRecord.SetPlayers(white, black);
}

void TGameSession::SetSite(const std::string& callsign, uint8_t radioPort) {
    GameRecord.SetSite(callsign, radioPort);
}

void TGameSession::SetPracticeSite(const std::string& callsign) {
    GameRecord.SetPracticeSite(callsign);
}

void TGameSession::SetRecordDate(std::function<std::string()> today) {
    GameRecord.Today = std::move(today);
}

void TGameSession::AgreeDraw() {
    GameRecord.AgreeDraw();
    Notify();
}

void TGameSession::Resign(uint8_t colour) {
    GameRecord.Resign(colour);
    Notify();
}

TMoveResult TGameSession::ApplyStep(uint8_t fromCol, uint8_t fromRow, uint8_t toCol,
                                    uint8_t toRow) {
    // Read before the move, which may pass the turn.
    const uint8_t mover = Current.SideToMove;
    Step = ApplyMove(Current, TMoveStep{fromCol, fromRow, toCol, toRow});
    // A refused step is still kept for LastStep, but the count, the drag and the record stay
    // untouched and no listener is called.
    if (!Step.Applied) return Step;
    ++Positions;
    LetGo();
    GameRecord.AddMove(Current, mover);
    Notify();
    return Step;
}

bool TGameSession::PickUp(int col, int row) {
    if (Held.Dragging || Current.GameStarted == 0 || Current.LocalColour != Current.SideToMove)
        return false;
    // Must come before the board is indexed with these values.
    if (!OnBoard(col, row)) return false;
    const uint8_t piece = Current.Board[SquareIndex(row, col)];
    if (piece == pcEmpty || PieceColour(piece) != Current.LocalColour) return false;
    // Row comes before column here, the reverse of the parameters.
    Held = {true, static_cast<uint8_t>(row), static_cast<uint8_t>(col), piece, 0, 0};
    MoveHints.PickUp(Current, col, row);
    return true;
}

void TGameSession::MoveDragged(int x, int y) {
    Held.X = x;
    Held.Y = y;
}

void TGameSession::LetGo() {
    // Only the flag is reset: the square and piece keep their old values, so check Dragging before
    // using them.
    Held.Dragging = false;
    MoveHints.Clear();
}
