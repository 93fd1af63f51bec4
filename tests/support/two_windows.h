// Two programs on one test engine for window tests: N0AAA, which calls, and N0BBB, which is
// called and so serves the game; ready once both know the engine's radio ports.
#pragma once

#include "tests/support/program_window.h"
#include "tests/support/test_engine.h"

#include <QTest>
#include <gtest/gtest.h>

#include <memory>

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
