// The robot joined to a station: TRobot's actions carried out with the station's own
// operations, and the station's events (link, tags, the caller's moves and chat, the engine)
// fed to TRobot. Plain C++: the search runs wherever the TRobotThinker puts it.
#pragma once

#include "app/station.h"
#include "robot/robot.h"
#include "robot/robot_limits.h"
#include "robot/robot_log.h"

#include <functional>
#include <string>

// Runs a search away from the station's thread; the result comes back through
// TRobotStation::ThinkingDone, on the station's thread.
class TRobotThinker {
  public:
    virtual ~TRobotThinker() = default;
    virtual void Start(const TThinkRequest& request) = 0;
    // A search under way ends soon; its result, if it still comes, is stale.
    virtual void Cancel() = 0;
};

class TRobotStation : public TRobotActions, public TStationObserver {
  public:
    using TLogSink = std::function<void(const std::string& line)>;
    // The station has read its settings: its callsign is the robot's.
    TRobotStation(TStation& station, TRobotThinker& thinker, TRobotSettings settings, TLogSink log,
                  TRobotClock clock = SystemRobotClock());
    ~TRobotStation() override;

    TStation& Station;
    TRobot Robot;

    // A few times a second: the robot's clock, a caller silent too long disconnected, the
    // log's counts of repeats, and a registration the engine refused is given up so that the
    // reconnect tries again.
    void Tick();
    void ThinkingDone(uint32_t id, const TSearchResult& result);
    // The program ends: goodbye, the record, then every link is asked to close. The caller
    // waits while Station.LinksClosing(), then calls Finish.
    void BeginShutdown();
    void Finish();
    // A log line in the robot's form, for what the station reports.
    void LogEvent(const std::string& event);

    // --- TRobotActions ------------------------------------------------------------------
    const TGameSession& Session() const override;
    std::string DrawOfferBy() const override;
    void SendChat(const std::string& line) override;
    void ChooseColour(uint8_t robotColour) override;
    void SendBoard() override;
    void NewGame() override;
    void StartGame() override;
    void PlayStep(const TMoveStep& step) override;
    void OfferDraw() override;
    void AcceptDraw() override;
    void AgreeDraw() override;
    void CallerResigns() override;
    void Resume(const TGame& game, const TGameRecord& record) override;
    void StartThinking(const TThinkRequest& request) override;
    void CancelThinking() override;
    void Log(const std::string& line) override;

    // --- TStationObserver ---------------------------------------------------------------
    void CallerLinked(const std::string& remoteCall, uint8_t radioPort) override;
    void CallerGone() override;
    void TagsExchanged() override;
    void RemoteStepApplied(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow,
                           const TGame& game) override;
    void RemoteStepRefused() override;
    bool GameFinished() override;
    bool AnswerRefusedMove() override;
    void RemoteChat(const std::string& text) override;
    void EngineConnected() override;
    void EngineLost() override;
    void CallsignInUse() override;
    std::string BusyLine(const std::string& remoteCall) override;

  private:
    // The goodbye goes out before the link ends; an engine that keeps the frames this long
    // after it does not get them.
    static constexpr int64_t GoodbyeWaitMs = 10000;
    void SayGoodbye(const std::string& why, const std::string& line);

    TRobotThinker& Thinker;
    TRobotLog Journal;
    TRobotClock Clock;
    TSilenceWatch Silence;
    TChatBound ChatBound;
    TRepeatLimit Refusals;
    bool RefusalAnswered = false;
    bool Leaving = false; // the goodbye is said; the link ends once it is sent
    int64_t LeavingSince = 0;
    bool EngineIsUp = false;
    bool RegistrationRefused = false;
};
