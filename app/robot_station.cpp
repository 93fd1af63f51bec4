// The robot's actions on the station and the station's events for the robot.
#include "app/robot_station.h"
#include "link/game_protocol.h"
#include "robot/robot_log.h"

TRobotStation::TRobotStation(TStation& station, TRobotThinker& thinker, TRobotSettings settings,
                             TLogSink log, TRobotClock clock)
    : Station(station), Robot(*this, std::move(settings), station.MyCall, clock), Thinker(thinker),
      Sink(std::move(log)), Utc(clock.Utc) {
    Station.Observer = this;
}

TRobotStation::~TRobotStation() {
    if (Station.Observer == this) Station.Observer = nullptr;
}

void TRobotStation::LogEvent(const std::string& event) {
    Sink(RobotLogLine(Utc(), Robot.Linked() ? Robot.Caller() : std::string("-"), event));
}

void TRobotStation::Tick() {
    if (RegistrationRefused) {
        RegistrationRefused = false;
        // The connection ends; the station's reconnect opens it again and registers anew.
        Station.Transport.Close();
    }
    Robot.Tick();
}

void TRobotStation::ThinkingDone(uint32_t id, const TSearchResult& result) {
    Robot.ThinkingDone(id, result);
}

void TRobotStation::BeginShutdown() {
    Robot.Shutdown();
    Station.BeginClose();
}

void TRobotStation::Finish() {
    // The settings file is the operator's, written by a program with a window: it stays as
    // it is, so FormClose and its save are not run.
    Station.ClosingLinks = 0;
    Station.Engine.ListenOnlyForClosures(false);
    Station.ShutdownLinks();
}

// --- Actions -----------------------------------------------------------------------------------

void TRobotStation::SendChat(const std::string& line) {
    if (!Station.IsLinked()) return;
    Station.SendMessage(EncodeChat(line));
}

void TRobotStation::SendPosition(const TGame& game) {
    TGame shown = game;
    shown.SetIsServer(1);
    Station.Session.Restore(shown);
    Station.ShowServerColour();
    if (Station.IsLinked()) Station.SendMessage(EncodeBoard(Station.Session.Game()));
}

void TRobotStation::NewGame() {
    Station.ResetBoard();
    if (Station.IsLinked()) Station.SendMessage(EncodeCommand("C0"));
}

void TRobotStation::StartGame() {
    Station.ToolButton5Click();
}

void TRobotStation::StopGame() {
    // A game the station's own rules ended (a side without a move, the caller's resignation
    // line) has had its "C2" already.
    if (Station.Session.Game().GameStarted == 0) return;
    Station.ToolButton6Click();
}

void TRobotStation::PlayStep(const TStep& step) {
    if (Station.TryMove(step.FromCol, step.FromRow, step.ToCol, step.ToRow)) Station.SendLastMove();
}

void TRobotStation::StartThinking(const TThinkRequest& request) {
    Thinker.Start(request);
}

void TRobotStation::CancelThinking() {
    Thinker.Cancel();
}

void TRobotStation::Log(const std::string& line) {
    Sink(line);
}

// --- Station events ----------------------------------------------------------------------------

void TRobotStation::CallerLinked(const std::string& remoteCall, uint8_t radioPort) {
    // The board that answers the caller's tag: the starting position, the caller Black.
    TGame start;
    start.ServerColour = cWhite;
    start.SetIsServer(1);
    start.ResetPosition();
    Station.Session.Restore(start);
    Robot.LinkUp(remoteCall, radioPort);
}

void TRobotStation::CallerGone() {
    Robot.LinkDown();
}

void TRobotStation::TagsExchanged() {
    Robot.TagsExchanged();
}

void TRobotStation::RemoteStepApplied(uint8_t fromCol, uint8_t fromRow, uint8_t toCol,
                                      uint8_t toRow, const TGame& game) {
    Robot.CallerMoved(TStep{fromCol, fromRow, toCol, toRow}, game);
}

void TRobotStation::RemoteStepRefused() {
    // The station, the server of every robot game, has sent its position back already.
    Robot.CallerMoveRefused(Station.IsLinked());
}

void TRobotStation::RemoteChat(const std::string& text) {
    LogEvent("chat: " + text);
    Robot.ChatReceived(text);
}

void TRobotStation::EngineConnected() {
    EngineIsUp = true;
    Robot.EngineUp();
}

void TRobotStation::EngineLost() {
    if (!EngineIsUp) return;
    EngineIsUp = false;
    Robot.EngineDown();
}

void TRobotStation::CallsignInUse() {
    LogEvent("the engine refused the callsign " + Station.MyCall +
             " (another program holds it); trying again");
    RegistrationRefused = true;
}
