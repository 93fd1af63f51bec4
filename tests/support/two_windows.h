// Two programs on one test engine for window tests: N0AAA, which calls, and N0BBB, which is
// called and so serves the game; ready once both know the engine's radio ports.
#pragma once

#include "tests/support/pdn_text.h"
#include "tests/support/program_window.h"
#include "tests/support/station_internals.h"
#include "tests/support/test_engine.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class TTwoWindows : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(Engine.Start());
        A = std::make_unique<TProgramWindow>("N0AAA", Engine.Port());
        B = std::make_unique<TProgramWindow>("N0BBB", Engine.Port());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !A->St().Engine.Ports().empty() && !B->St().Engine.Ports().empty(); },
            5000));
    }

    TTestEngine Engine;
    std::unique_ptr<TProgramWindow> A; // calls
    std::unique_ptr<TProgramWindow> B; // is called: the server of the game
};

// The two programs linked for a game: A calls B, B serves it, and moves are played with the
// mouse in the record's square numbers.
class TLinkedWindows : public TTwoWindows {
  protected:
    static constexpr int LinkDeadline = 5000;

    void Link() {
        Probe(A->St()).ConnectStation(0, "N0AAA", "N0BBB", "", 0);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return A->St().Links.IsLinked() && B->St().Links.IsLinked(); }, LinkDeadline));
        ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, LinkDeadline));
    }
    bool BoardsAgree() { return A->St().Session.BoardText() == B->St().Session.BoardText(); }
    // The game runs on both sides, with the server's colour known to the client too.
    void Start() {
        B->Click(TToolButton::StartGame);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return A->St().Session.Game().GameStarted == 1 &&
                       A->St().Session.Game().ServerColour == B->St().Session.Game().ServerColour;
            },
            LinkDeadline));
    }
    // Each jump on the board of the colour to move, until the other board shows it.
    void Play(const std::vector<std::string>& moves) {
        ForEachJump(moves, [&](int fromCol, int fromRow, int toCol, int toRow) {
            const TGame& game = A->St().Session.Game();
            TProgramWindow& mover = game.SideToMove == game.LocalColour ? *A : *B;
            mover.Drag(fromCol, fromRow, toCol, toRow);
            ASSERT_TRUE(QTest::qWaitFor([&] { return BoardsAgree(); }, LinkDeadline));
        });
    }
};
