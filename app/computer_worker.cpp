/*
 * Turns game states into positions for the search thread and its results into move steps. Think
 * and Forget go through Cancel first, so pending pauses lapse together with the search.
 */
#include "app/computer_worker.h"

#include "engine/game_adapter.h"

#include <QTimer>

TComputerWorker::TComputerWorker(QObject* parent) : QObject(parent) {}

TComputerWorker::~TComputerWorker() {
    Cancel();
}

void TComputerWorker::Think(const TGame& game, const std::vector<TGame>& earlier, int level,
                            TAnswer answer) {
    // A new search makes the pauses of the old one stale too.
    Cancel();
    std::vector<uint64_t> history;
    for (const TGame& g : earlier)
        history.push_back(PositionFromGame(g).Hash);
    Thread.Start(PositionFromGame(game), TPracticeGame::MoveTimeMs, level, std::move(history),
                 [answer = std::move(answer)](const TSearchResult& found) {
                     // A result without a move still calls answer, with empty steps.
                     answer(found.HasMove ? MoveSteps(found.Move) : TMoveSteps{});
                 });
}

void TComputerWorker::After(int ms, std::function<void()> then) {
    // Asked at 4, one Cancel makes Generation 5, and then is dropped when the timer fires.
    const uint64_t asked = Generation;
    QTimer::singleShot(ms, this, [this, asked, then = std::move(then)] {
        if (asked == Generation) then();
    });
}

void TComputerWorker::Forget() {
    Cancel();
    Thread.Forget();
}

void TComputerWorker::Cancel() {
    ++Generation;
    Thread.Cancel();
}
