// lossy_air: two stations on two Direwolf engines at 1200 baud, over an air that loses a
// share of the transmissions each way. Station A calls station B again and again; each call
// exchanges the tags and the board, B starts a new game, the two play a few moves with the
// mouse handlers and exchange a chat line, and A disconnects. Prints what reached the other
// side and how long it took, and keeps a trace of the frames each station got from its
// engine, beside the engines' logs, for the calls that went wrong.
//
// usage: lossy_air [LOSS [CALLS]] [--seed N] [--moves N] [--modem BAUD] [--logs DIR]
//                  [--unit transmission|datagram] [--dead-peer]
// The air loses whole transmissions, so LOSS is the share of frames (or of the bursts of
// frames keyed up together) lost; "--unit datagram" loses 10 ms pieces of audio instead, each
// of which spoils the frame it falls into.
// Exit: 0 every call reached the game and everything sent arrived, 1 something did not,
// 2 the engines did not start, 77 direwolf is missing, 130 interrupted.
#include "agw/ax25_agw.h"
#include "tests/support/direwolf_pair.h"
#include "tests/support/live_station.h"
#include "tests/support/station_internals.h"
#include "tests/support/station_probe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

volatile std::sig_atomic_t Interrupted = 0;

extern "C" void OnSignal(int) {
    Interrupted = 1;
}

// How long each step may take before the call is written off. The engines give up a call
// after FRACK times RETRY (30 s at the engines' defaults) and more with each frame lost.
constexpr int LinkWait = 90000;
constexpr int StepWait = 60000;
constexpr int CloseWait = 90000;
constexpr int PauseBetweenCalls = 2000;

struct TOptions {
    std::string Loss = "2";
    int Calls = 8;
    int Moves = 4;
    std::string Seed = "1";
    std::string Modem = "1200";
    std::string Unit = "transmission";
    std::string Logs;
    // After the calls, one more in which B's engine is stopped while A waits for B's move.
    bool DeadPeer = false;
};

// Timed lines about what happened, on the screen or not, and always in the trace file.
class TTrace {
  public:
    QElapsedTimer Clock;
    std::ofstream File;

    TTrace() { Clock.start(); }
    double Seconds() const { return Clock.elapsed() / 1000.0; }
    void Line(const std::string& text, bool show = false) {
        char stamp[64];
        std::snprintf(stamp, sizeof stamp, "%s %8.3f ",
                      QDateTime::currentDateTimeUtc().toString("HH:mm:ss.zzz").toUtf8().data(),
                      Seconds());
        if (File.is_open()) File << stamp << text << "\n" << std::flush;
        if (show) std::printf("%s\n", text.c_str());
    }
};

// Frame bytes as text: CR as "<CR>", other control or high bytes as hex.
std::string Printable(const std::string& bytes) {
    std::string text;
    for (unsigned char c : bytes) {
        if (c == '\r') {
            text += "<CR>";
        } else if (c >= 32 && c < 127) {
            text += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            text += hex;
        }
    }
    return text;
}

// Stands between a station's socket and the station: writes the link frames the engine sends
// into the trace, then hands everything on unchanged.
class TFrameTrace : public TTransportEvents {
  public:
    TFrameTrace(TLiveStation& station, std::string name, TTrace& trace)
        : Station(station), Name(std::move(name)), Trace(trace) {
        station.Socket.SetEvents(this);
    }
    void AGWSocketConnect() override {
        Failing = false;
        Trace.Line(Name + " engine connection up");
        Probe(*Station).AGWSocketConnect();
    }
    void AGWSocketDisconnect() override {
        Trace.Line(Name + " engine connection lost");
        Probe(*Station).AGWSocketDisconnect();
    }
    void AGWSocketError(int& errorCode) override {
        // The reconnects once a second would fill the trace with the same line.
        if (!Failing) Trace.Line(Name + " engine connection error " + std::to_string(errorCode));
        Failing = true;
        Probe(*Station).AGWSocketError(errorCode);
    }
    void AGWSocketRead(const std::string& bytes) override {
        Buffer += bytes;
        size_t read = 0;
        while (auto frame = TakeAGWFrame(Buffer, read)) {
            const TAGWFrame f = ParseAGWFrame(*frame);
            if (f.DataKind == 'C' || f.DataKind == 'd' || f.DataKind == 'D')
                Trace.Line(Name + " <- '" + std::string(1, f.DataKind) + "' " + f.CallFrom + ">" +
                           f.CallTo + " " + Printable(f.Data));
        }
        Buffer.erase(0, read);
        Probe(*Station).AGWSocketRead(bytes);
    }

  private:
    TLiveStation& Station;
    std::string Name;
    TTrace& Trace;
    std::string Buffer;
    bool Failing = false;
};

struct TSide {
    std::string Name;
    std::string Call;
    std::unique_ptr<TLiveStation> Live;
    std::unique_ptr<TFrameTrace> Frames;
    size_t ChatSeen = 0;
    size_t BoxesSeen = 0;

    TStation& S() { return **Live; }
    TRecordingView& View() { return Live->View; }
    std::string Panel6() { return View().Panel(TPanel::Link); }
    std::string State() {
        return Name + " shows \"" + Panel6() + "\" (" + probe::LinkWords(S()) + ")";
    }
};

struct TCallResult {
    bool Reached = false;
    bool EngineGaveUp = false;
    int MovesSent = 0;
    int MovesEqual = 0;
    int ChatSent = 0;
    int ChatArrived = 0;
    std::vector<std::string> Faults;
};

class TDriver {
  public:
    explicit TDriver(TOptions options)
        : Options(std::move(options)), Choose(std::stoul(Options.Seed)) {}

    int Run();

  private:
    bool Start();
    void OneCall(int number, TCallResult& result);
    bool Wait(const std::function<bool()>& done, int ms);
    void Watch(TSide& side);
    bool PlayMove(int call, int number, TCallResult& result);
    bool Chat(TSide& from, TSide& to, const std::string& text, TCallResult& result);
    void Close(TCallResult& result);
    void DeadPeer();
    void Report(const std::vector<TCallResult>& results);
    void KeepLogs();

    TOptions Options;
    std::mt19937 Choose;
    TTrace Trace;
    TDirewolfPair Engines;
    TSide A, B;
    QTimer Ticker;
    std::vector<double> MoveDelays;
    std::vector<double> ChatDelays;
    std::vector<double> LinkTimes;
};

bool TDriver::Wait(const std::function<bool()>& done, int ms) {
    return QTest::qWaitFor(
               [&] {
                   Watch(A);
                   Watch(B);
                   return Interrupted || done();
               },
               ms) &&
           !Interrupted;
}

// New chat and event lines and boxes of a station go into the trace as they appear.
void TDriver::Watch(TSide& side) {
    const auto& chat = side.View().Chat;
    for (; side.ChatSeen < chat.size(); ++side.ChatSeen)
        Trace.Line(side.Name + " chat: " + chat[side.ChatSeen].first);
    const auto& boxes = side.View().Boxes;
    for (; side.BoxesSeen < boxes.size(); ++side.BoxesSeen)
        Trace.Line(side.Name + " box (" + boxes[side.BoxesSeen].first +
                   "): " + boxes[side.BoxesSeen].second);
}

bool TDriver::Start() {
    Engines.Modem = Options.Modem;
    // The engines' own timing at 1200 baud, as an operator would set them up.
    Engines.TxDelay = "10";
    Engines.TxTail = "5";
    Engines.Frack = "3";
    Engines.Retry = "10";
    Engines.Loss = Options.Loss;
    Engines.LossSeed = Options.Seed;
    Engines.LossUnit = Options.Unit;
    Engines.LogTime = "%H:%M:%S";
    if (!Engines.Start()) {
        std::fprintf(stderr, "lossy_air: the engines did not start: %s\n", Engines.Error.c_str());
        return false;
    }
    A.Name = "A";
    A.Call = Engines.Call('a');
    B.Name = "B";
    B.Call = Engines.Call('b');
    // A sends its moves packed, B in words: both encodings cross the air.
    A.Live = std::make_unique<TLiveStation>(A.Call, Engines.AgwPort('a'), true);
    B.Live = std::make_unique<TLiveStation>(B.Call, Engines.AgwPort('b'), false);
    A.Frames = std::make_unique<TFrameTrace>(*A.Live, "A", Trace);
    B.Frames = std::make_unique<TFrameTrace>(*B.Live, "B", Trace);
    // The program's own timer: the engine polls and the reconnects.
    QObject::connect(&Ticker, &QTimer::timeout, [this] {
        A.S().TimerTick();
        B.S().TimerTick();
    });
    Ticker.start(1000);
    if (!Wait([&] { return probe::EngineUp(A.S()) && probe::EngineUp(B.S()); }, 20000)) {
        std::fprintf(stderr, "lossy_air: the stations did not reach their engines\n");
        return false;
    }
    return true;
}

bool TDriver::PlayMove(int call, int number, TCallResult& result) {
    TSide& mover = probe::OperatorToMove(A.S()) ? A : B;
    TSide& other = &mover == &A ? B : A;
    if (!probe::OperatorToMove(mover.S())) {
        result.Faults.push_back("move " + std::to_string(number) + ": neither side is to move");
        return false;
    }
    const auto moves = probe::MovesToTry(mover.S());
    if (moves.empty()) return false; // the game is over
    const auto [fc, fr, tc, tr] = moves[Choose() % moves.size()];
    const std::string before = probe::BoardText(mover.S());
    DragOnBoard(mover.S(), fc, fr, tc, tr);
    const std::string after = probe::BoardText(mover.S());
    const std::string what = std::string(1, "ABCDEFGH"[fc]) + std::to_string(8 - fr) + "-" +
                             std::string(1, "ABCDEFGH"[tc]) + std::to_string(8 - tr);
    if (after == before) {
        result.Faults.push_back("move " + what + " by " + mover.Name + " was refused by its board");
        return false;
    }
    ++result.MovesSent;
    Trace.Line("call " + std::to_string(call) + ": " + mover.Name + " moves " + what);
    const double sent = Trace.Seconds();
    if (!Wait([&] { return probe::BoardText(other.S()) == probe::BoardText(mover.S()); },
              StepWait)) {
        if (Interrupted) return false;
        result.Faults.push_back("move " + what + " by " + mover.Name + " did not reach " +
                                other.Name + " in " + std::to_string(StepWait / 1000) + " s; " +
                                A.State() + "; " + B.State());
        return false;
    }
    ++result.MovesEqual;
    MoveDelays.push_back(Trace.Seconds() - sent);
    return true;
}

bool TDriver::Chat(TSide& from, TSide& to, const std::string& text, TCallResult& result) {
    from.S().ChatEditEnter(text);
    ++result.ChatSent;
    const double sent = Trace.Seconds();
    const std::pair<std::string, TColour> wanted{text, RemoteChatColour};
    auto arrived = [&] {
        const auto talk = to.View().Talk();
        return std::find(talk.begin(), talk.end(), wanted) != talk.end();
    };
    if (!Wait(arrived, StepWait)) {
        if (!Interrupted)
            result.Faults.push_back("chat line of " + from.Name + " did not reach " + to.Name +
                                    " in " + std::to_string(StepWait / 1000) + " s");
        return false;
    }
    ++result.ChatArrived;
    ChatDelays.push_back(Trace.Seconds() - sent);
    return true;
}

// A ends the link; both sides must learn it. A side that does not is shown and then ends the
// link itself, so that the next call starts from no link.
void TDriver::Close(TCallResult& result) {
    const double asked = Trace.Seconds();
    A.S().ToolButton9Click();
    const bool down =
        Wait([&] { return probe::LinkDown(A.S()) && probe::LinkDown(B.S()); }, CloseWait);
    if (Interrupted) return;
    if (!down) {
        char text[512];
        std::snprintf(text, sizeof text, "%.0f s after A's Disconnect: %s; %s",
                      Trace.Seconds() - asked, A.State().c_str(), B.State().c_str());
        result.Faults.push_back(text);
        for (TSide* side : {&A, &B})
            if (!probe::LinkDown(side->S())) {
                Trace.Line(side->Name + " presses Disconnect");
                side->S().ToolButton9Click();
            }
        if (!Wait([&] { return probe::LinkDown(A.S()) && probe::LinkDown(B.S()); }, CloseWait) &&
            !Interrupted) {
            // A second press lets go of the link without waiting for the engine.
            for (TSide* side : {&A, &B})
                if (!probe::LinkDown(side->S())) side->S().ToolButton9Click();
            result.Faults.push_back("the link stayed up after Disconnect on both sides: " +
                                    A.State() + "; " + B.State());
        }
    } else {
        Trace.Line("both links down " + std::to_string(Trace.Seconds() - asked) +
                   " s after A's "
                   "Disconnect");
    }
}

void TDriver::OneCall(int number, TCallResult& result) {
    const std::string call = "call " + std::to_string(number);
    Trace.Line(call + ": A calls " + B.Call);
    const double asked = Trace.Seconds();
    A.S().ConnectToCall("1", B.Call);
    auto reached = [&] {
        return probe::Linked(A.S()) && probe::Linked(B.S()) &&
               probe::BoardText(A.S()) == probe::BoardText(B.S());
    };
    const bool settled = Wait([&] { return reached() || probe::LinkDown(A.S()); }, LinkWait);
    if (Interrupted) return;
    if (!settled || !reached()) {
        char text[1024];
        const bool gaveUp = probe::LinkDown(A.S());
        std::snprintf(text, sizeof text, "no game %.0f s after the call: %s; %s",
                      Trace.Seconds() - asked, A.State().c_str(), B.State().c_str());
        std::string fault = text;
        if (gaveUp) {
            result.EngineGaveUp = true;
            fault += " (A's engine gave up the call)";
        } else if (!probe::Linked(B.S())) {
            const size_t boxes = B.View().Boxes.size();
            B.S().ToolButton5Click();
            if (B.View().Boxes.size() > boxes)
                fault += "; Start game on B: \"" + B.View().Boxes.back().second + "\"";
        }
        result.Faults.push_back(fault);
        Trace.Line(call + ": " + fault);
        if (!gaveUp) Close(result);
        return;
    }
    result.Reached = true;
    LinkTimes.push_back(Trace.Seconds() - asked);
    Trace.Line(call + ": the game link is up");

    // B serves: a new game (the recording view answers its question with Yes), then Start.
    B.S().ToolButton1Click();
    B.S().ToolButton5Click();
    if (!Wait(
            [&] {
                return probe::GameStarted(A.S()) &&
                       probe::BoardText(A.S()) == probe::BoardText(B.S());
            },
            StepWait)) {
        if (Interrupted) return;
        result.Faults.push_back("the new game did not start on A: " + A.State());
    } else {
        for (int move = 1; move <= Options.Moves; ++move)
            if (!PlayMove(number, move, result)) break;
    }
    if (Interrupted) return;
    Chat(A, B, "Call " + std::to_string(number) + " from " + A.Call + ", over", result) &&
        Chat(B, A, "Thanks " + A.Call + ", 73 de " + B.Call, result);
    if (Interrupted) return;
    Close(result);
}

// A game in which B's engine ends while A waits for B's move: how long A goes on showing the
// link, with nothing to send, before its engine reports it gone.
void TDriver::DeadPeer() {
    constexpr int NoticeWait = 420000;
    TCallResult result;
    std::printf("dead peer: a call in which B's engine is stopped while A waits for B's move\n");
    std::fflush(stdout);
    Trace.Line("dead peer: A calls " + B.Call);
    A.S().ConnectToCall("1", B.Call);
    if (!Wait([&] { return probe::Linked(A.S()) && probe::Linked(B.S()); }, LinkWait)) {
        std::printf("  the call did not reach the game; nothing measured\n");
        Close(result);
        return;
    }
    B.S().ToolButton1Click();
    B.S().ToolButton5Click();
    Wait(
        [&] {
            return probe::GameStarted(A.S()) && probe::BoardText(A.S()) == probe::BoardText(B.S());
        },
        StepWait);
    for (int move = 1; move <= 4 && !probe::OperatorToMove(B.S()); ++move)
        if (!PlayMove(0, move, result)) break;
    if (Interrupted || !probe::OperatorToMove(B.S())) {
        std::printf("  B never came to move; nothing measured\n");
        Close(result);
        return;
    }
    // A's move acknowledged, so that A's engine has nothing left to send on the link.
    Wait([&] { return probe::AllAcknowledged(A.S()); }, StepWait);
    Wait([] { return false; }, 3000);
    Trace.Line("dead peer: B's engine is stopped (by its process number)");
    const double stopped = Trace.Seconds();
    Engines.StopEngine('b');
    const bool noticed = Wait([&] { return probe::LinkDown(A.S()); }, NoticeWait);
    if (Interrupted) return;
    char text[512];
    if (noticed)
        std::snprintf(text, sizeof text, "  A noticed the dead link %.0f s after B's engine ended",
                      Trace.Seconds() - stopped);
    else
        std::snprintf(text, sizeof text,
                      "  A had not noticed the dead link %.0f s after B's engine ended: it shows "
                      "\"%s\" and \"%s\"",
                      Trace.Seconds() - stopped, A.Panel6().c_str(),
                      A.View().Panel(TPanel::Hint).c_str());
    std::printf("%s\n", text);
    Trace.Line(text);
    if (!noticed) A.S().ToolButton9Click();
    std::fflush(stdout);
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Worst(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void TDriver::Report(const std::vector<TCallResult>& results) {
    int reached = 0, gaveUp = 0, sent = 0, equal = 0, chatSent = 0, chatArrived = 0;
    for (const TCallResult& r : results) {
        reached += r.Reached;
        gaveUp += r.EngineGaveUp;
        sent += r.MovesSent;
        equal += r.MovesEqual;
        chatSent += r.ChatSent;
        chatArrived += r.ChatArrived;
    }
    std::printf("\nloss %s%% of each %s, %s baud, seed %s\n", Options.Loss.c_str(),
                Options.Unit.c_str(), Options.Modem.c_str(), Options.Seed.c_str());
    std::printf("air A->B: %s; air B->A: %s\n", Engines.AirStats('a').c_str(),
                Engines.AirStats('b').c_str());
    std::printf("calls that reached the game: %d of %zu", reached, results.size());
    if (gaveUp) std::printf(" (%d given up by the calling engine)", gaveUp);
    std::printf("\nmoves that arrived with equal boards: %d of %d sent\n", equal, sent);
    std::printf("chat lines that arrived: %d of %d sent\n", chatArrived, chatSent);
    std::printf("move delay: median %.1f s, worst %.1f s (%zu moves)\n", Median(MoveDelays),
                Worst(MoveDelays), MoveDelays.size());
    std::printf("chat delay: median %.1f s, worst %.1f s\n", Median(ChatDelays), Worst(ChatDelays));
    std::printf("call to game: median %.1f s, worst %.1f s\n", Median(LinkTimes), Worst(LinkTimes));
    std::fflush(stdout);
}

void TDriver::KeepLogs() {
    if (Options.Logs.empty()) return;
    for (char station : {'a', 'b'}) {
        std::ofstream log(Options.Logs + "/engine-" + std::string(1, station) + ".log");
        log << Engines.Log(station);
    }
    std::printf("logs: %s\n", Options.Logs.c_str());
}

int TDriver::Run() {
    if (!Options.Logs.empty()) {
        QDir().mkpath(QString::fromStdString(Options.Logs));
        Trace.File.open(Options.Logs + "/trace.log");
    }
    if (!Start()) {
        KeepLogs();
        return 2;
    }
    std::printf("%d calls from %s to %s at %s baud, the air losing %s%% of each %s\n",
                Options.Calls, A.Call.c_str(), B.Call.c_str(), Options.Modem.c_str(),
                Options.Loss.c_str(), Options.Unit.c_str());
    std::fflush(stdout);
    std::vector<TCallResult> results;
    for (int number = 1; number <= Options.Calls && !Interrupted; ++number) {
        TCallResult& result = results.emplace_back();
        OneCall(number, result);
        if (Interrupted) break;
        std::printf("call %d: %s, %d of %d moves with equal boards, %d of %d chat lines\n", number,
                    result.Reached ? "reached the game" : "NO GAME", result.MovesEqual,
                    result.MovesSent, result.ChatArrived, result.ChatSent);
        for (const std::string& fault : result.Faults) {
            std::printf("  %s\n", fault.c_str());
            Trace.Line("call " + std::to_string(number) + " fault: " + fault);
        }
        std::fflush(stdout);
        Wait([] { return false; }, PauseBetweenCalls);
    }
    if (Options.DeadPeer && !Interrupted) DeadPeer();
    if (Interrupted) {
        std::printf("interrupted\n");
        // Links left up go down with the engines; a short try to end them properly first.
        for (TSide* side : {&A, &B})
            if (!probe::LinkDown(side->S())) side->S().ToolButton9Click();
        Interrupted = 0;
        Wait([&] { return probe::LinkDown(A.S()) && probe::LinkDown(B.S()); }, 3000);
        Interrupted = 1;
    }
    Report(results);
    Ticker.stop();
    KeepLogs();
    if (Interrupted) return 130;
    bool clean = static_cast<int>(results.size()) == Options.Calls;
    for (const TCallResult& r : results)
        clean = clean && r.Reached && r.Faults.empty();
    return clean ? 0 : 1;
}

bool ParseOptions(int argc, char** argv, TOptions& options) {
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (word == "--seed")
            options.Seed = value();
        else if (word == "--moves")
            options.Moves = std::atoi(value().c_str());
        else if (word == "--modem")
            options.Modem = value();
        else if (word == "--dead-peer")
            options.DeadPeer = true;
        else if (word == "--unit")
            options.Unit = value();
        else if (word == "--logs")
            options.Logs = value();
        else if (word.starts_with("--"))
            return false;
        else
            positional.push_back(word);
    }
    if (positional.size() > 2) return false;
    if (positional.size() > 0) options.Loss = positional[0];
    if (positional.size() > 1) options.Calls = std::atoi(positional[1].c_str());
    char* end = nullptr;
    const double loss = std::strtod(options.Loss.c_str(), &end);
    const bool seedIsNumber = !options.Seed.empty() && options.Seed.size() <= 9 &&
                              std::all_of(options.Seed.begin(), options.Seed.end(),
                                          [](char c) { return c >= '0' && c <= '9'; });
    return end && *end == '\0' && (options.Unit == "transmission" || options.Unit == "datagram") &&
           loss >= 0 && loss <= 100 && options.Calls > 0 && options.Moves >= 0 && seedIsNumber;
}

} // namespace

int main(int argc, char** argv) {
    TOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: lossy_air [LOSS [CALLS]] [--seed N] [--moves N] "
                     "[--modem BAUD] [--logs DIR] [--unit transmission|datagram] [--dead-peer]\n");
        return 2;
    }
    if (std::string missing = TDirewolfPair::Missing(); !missing.empty()) {
        std::fprintf(stderr, "lossy_air: %s\n", missing.c_str());
        return 77;
    }
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, OnSignal);
    QCoreApplication app(argc, argv);
    TDriver driver(options);
    return driver.Run();
}
