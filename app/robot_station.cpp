// The robot's actions on the station and the station's events for the robot.
#include "app/robot_station.h"
#include "link/game_protocol.h"
#include "robot/robot_texts.h"

TRobotStation::TRobotStation(TStation& station, TRobotThinker& thinker, TRobotSettings settings,
                             TLogSink log, TRobotClock clock)
    : Station(station), Robot(*this, settings, station.Settings.MyCall, clock), Thinker(thinker),
      Journal(std::move(log)), Clock(std::move(clock)),
      Silence(int64_t{settings.IdleMinutes} * 60 * 1000) {
    Station.SetObserver(this);
}

TRobotStation::~TRobotStation() {
    Station.SetObserver(nullptr);
}

void TRobotStation::LogEvent(const std::string& event) {
    const TTermChannel& link = Station.Links.Channel(0);
    const std::string caller = Robot.Linked()                  ? Robot.Caller()
                               : link.LinkState == lsConnected ? link.RemoteCall
                                                               : std::string("-");
    Log(RobotLogLine(Clock.Utc(), caller, event));
}

void TRobotStation::Tick() {
    if (RegistrationRefused) {
        RegistrationRefused = false;
        // The connection ends; the station's reconnect opens it again and registers anew.
        Station.Engine.CloseTNC();
    }
    Robot.Tick();
    const int64_t now = Clock.Ms();
    switch (Silence.Tick(now)) {
    case TSilenceWatch::TDue::NoTag:
        SayGoodbye("no game tag from the caller in a minute", NoTagGoodbyeText());
        break;
    case TSilenceWatch::TDue::Idle:
        SayGoodbye("nothing from the caller in " + std::to_string(Robot.IdleMinutes()) + " minutes",
                   IdleGoodbyeText(Robot.IdleMinutes()));
        break;
    case TSilenceWatch::TDue::Nothing:
        break;
    }
    const TTermChannel& link = Station.Links.Channel(0);
    const bool sent = link.SendQueue.empty() && link.Outstanding == 0;
    if (Leaving && (sent || now - LeavingSince >= GoodbyeWaitMs)) {
        Leaving = false;
        Station.ToolButton9Click();
    }
    Journal.Tick(Clock.Utc(), now);
}

void TRobotStation::SayGoodbye(const std::string& why, const std::string& line) {
    LogEvent(why + ": disconnecting");
    // A caller without the game's tag may still read a chat line.
    if (Station.Links.Channel(0).LinkState == lsConnected) Station.SendMessage(EncodeChat(line));
    Leaving = true;
    LeavingSince = Clock.Ms();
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
    Station.FormClose(false);
    Journal.Flush(Clock.Utc());
}

// --- Actions -----------------------------------------------------------------------------------

void TRobotStation::SendChat(const std::string& line) {
    if (!Station.Links.IsLinked()) return;
    const std::string message = EncodeChat(line);
    switch (ChatBound.Fit(Station.Links.Channel(0).SendQueue.size(), message.size())) {
    case TChatBound::TFit::Queue:
        Station.SendMessage(message);
        break;
    case TChatBound::TFit::DropFirst:
        LogEvent("the link's queue is full: chat lines to the caller are dropped");
        break;
    case TChatBound::TFit::Drop:
        break;
    }
}

const TGameSession& TRobotStation::Session() const {
    return Station.Session;
}

std::string TRobotStation::DrawOfferBy() const {
    return Station.Links.DrawOffer().By();
}

void TRobotStation::ChooseColour(uint8_t robotColour) {
    // The robot's station is the server of every game; the view answers the question yes.
    Station.Session.SetIsServer(1);
    if (robotColour == cWhite)
        Station.ToolButton11Click();
    else
        Station.ToolButton12Click();
}

void TRobotStation::SendBoard() {
    if (Station.Links.IsLinked()) Station.SendMessage(EncodeBoard(Station.Session.Game()));
}

void TRobotStation::NewGame() {
    Station.ToolButton1Click();
}

void TRobotStation::StartGame() {
    Station.ToolButton5Click();
}

void TRobotStation::PlayStep(const TMoveStep& step) {
    Station.PlayStep(step.FromCol, step.FromRow, step.ToCol, step.ToRow);
}

void TRobotStation::OfferDraw() {
    Station.OfferDrawClick();
}

void TRobotStation::AcceptDraw() {
    Station.AcceptDrawClick();
}

void TRobotStation::AgreeDraw() {
    // As "Accept the draw" does, though no offer stands: the caller asked in words.
    if (!Station.Links.IsLinked() || Station.Session.Game().GameStarted == 0) return;
    Station.SendMessage(EncodeChat(GameEndLine(elDrawAccept, Station.Links.Channel(0).LocalCall)));
    Station.Session.AgreeDraw();
    Station.EndGame();
}

void TRobotStation::CallerResigns() {
    // The line the caller's own "Resign" would have sent comes back, for its program to end
    // the game too.
    if (!Station.Links.IsLinked() || Station.Session.Game().GameStarted == 0) return;
    Station.SendMessage(EncodeChat(GameEndLine(elResign, Station.Links.Channel(0).RemoteCall)));
    Station.Session.Resign(static_cast<uint8_t>(1 - Station.Session.Game().LocalColour));
    Station.EndGame();
}

void TRobotStation::Resume(const TGame& game, const TGameRecord& record) {
    TGame kept = game;
    kept.SetIsServer(1);
    // The robot plays the server's colour of the kept game.
    kept.RecomputeLocalColour();
    // The screen, the server's colour buttons included, follows the session.
    Station.Session.Resume(kept, record);
}

void TRobotStation::StartThinking(const TThinkRequest& request) {
    Thinker.Start(request);
}

void TRobotStation::CancelThinking() {
    Thinker.Cancel();
}

void TRobotStation::Log(const std::string& line) {
    Journal.Write(line, Clock.Ms());
}

// --- Station events ----------------------------------------------------------------------------

void TRobotStation::CallerLinked(const std::string& remoteCall, uint8_t radioPort) {
    Silence.LinkUp(Clock.Ms());
    ChatBound.NewLink();
    Refusals.Clear();
    Leaving = false;
    Robot.LinkUp(remoteCall, radioPort);
}

void TRobotStation::CallerGone() {
    Silence.LinkDown();
    Leaving = false;
    Robot.LinkDown();
}

void TRobotStation::TagsExchanged() {
    Silence.Tagged(Clock.Ms());
    Robot.TagsExchanged();
}

void TRobotStation::RemoteStepApplied(uint8_t fromCol, uint8_t fromRow, uint8_t toCol,
                                      uint8_t toRow, const TGame&) {
    Silence.Heard(Clock.Ms());
    Robot.CallerMoved(TMoveStep{fromCol, fromRow, toCol, toRow});
}

bool TRobotStation::GameFinished() {
    Robot.GameFinished();
    // The robot's record of the game is its file in the games folder.
    return true;
}

bool TRobotStation::AnswerRefusedMove() {
    // One board in a while, however many moves the caller sends that the rules refuse.
    RefusalAnswered = Refusals.Allow(0, Clock.Ms());
    return RefusalAnswered;
}

void TRobotStation::RemoteStepRefused() {
    Silence.Heard(Clock.Ms());
    // The station, the server of every robot game, has sent its position back already, or
    // has kept it back: the robot's word goes with the board.
    if (!RefusalAnswered) return;
    RefusalAnswered = false;
    Robot.CallerMoveRefused(Station.Links.IsLinked());
}

void TRobotStation::RemoteChat(const std::string& text) {
    Silence.Heard(Clock.Ms());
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

std::string TRobotStation::BusyLine(const std::string& remoteCall) {
    return Robot.Linked() ? Robot.BusyLine(remoteCall) : std::string();
}

void TRobotStation::CallsignInUse() {
    LogEvent("the engine refused the callsign " + Station.Settings.MyCall +
             " (another program holds it); trying again");
    RegistrationRefused = true;
}
