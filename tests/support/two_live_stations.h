// Two stations with recording views on one test engine: N0AAA, which calls, and N0BBB, which
// is called and so serves the game; their ticks run fast, so the engine's outstanding-frames
// poll does too. Ready once both know the engine's radio ports.
#pragma once

#include "tests/support/live_station.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"
#include "tests/support/trial_moves.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// The data of every "D" frame a client sent, joined: what went out on the link.
inline std::string SentData(const TTestEngine& engine, int client) {
    std::string all;
    for (const TAGWFrame& f : engine.FramesOfKind(client, 'D'))
        all += f.Data;
    return all;
}

class TTwoLiveStations : public ::testing::Test {
  protected:
    static constexpr int StationsDeadline = 5000;

    void SetUp() override {
        ASSERT_TRUE(Engine.Start());
        A = std::make_unique<TLiveStation>("N0AAA", Engine.Port(), true);
        B = std::make_unique<TLiveStation>("N0BBB", Engine.Port(), false);
        QObject::connect(&Ticker, &QTimer::timeout, [this] {
            (*A)->TimerTick();
            (*B)->TimerTick();
        });
        Ticker.start(50);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !(*A)->Engine.Ports().empty() && !(*B)->Engine.Ports().empty(); },
            StationsDeadline));
    }

    // A calls B, and the server's answer to the caller's tag, its board, is through.
    void Link() {
        Probe(**A).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return (*A)->Links.IsLinked() && (*B)->Links.IsLinked(); }, StationsDeadline));
        const int b = Engine.ClientOf("N0BBB");
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return SentData(Engine, b).find("\rB") != std::string::npos; },
                            StationsDeadline));
        ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsEqual(); }, StationsDeadline));
    }

    bool BoardsEqual() { return (*A)->Session.BoardText() == (*B)->Session.BoardText(); }

    // The server sets up a new game and starts it; both stations then play it.
    void NewGameStarted() {
        (*B)->ToolButton1Click();
        (*B)->ToolButton5Click();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return (*A)->Session.Game().GameStarted == 1 && BoardsEqual(); },
                            StationsDeadline));
    }
    // The station whose turn it is.
    TLiveStation& ToMove() {
        const TGame& game = (*A)->Session.Game();
        return game.SideToMove == game.LocalColour ? *A : *B;
    }
    // The first legal move of the side to move, on its own board, until both boards agree.
    void PlayOneMove() {
        TLiveStation& mover = ToMove();
        const auto moves = TrialMoves(mover->Session.Game());
        ASSERT_FALSE(moves.empty());
        auto [fc, fr, tc, tr] = moves.front();
        DragOnBoard(*mover, fc, fr, tc, tr);
        ASSERT_TRUE(mover->Session.LastStep().Applied);
        ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsEqual(); }, StationsDeadline));
    }
    bool BothOver() {
        return (*A)->Session.Game().GameStarted == 0 && (*B)->Session.Game().GameStarted == 0;
    }

    TTestEngine Engine;
    std::unique_ptr<TLiveStation> A; // calls
    std::unique_ptr<TLiveStation> B; // is called: the server of the game
    QTimer Ticker;
};
