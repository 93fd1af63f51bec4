#include "app/computer_worker.h"

#include "engine/game_adapter.h"
#include "engine/search.h"

#include <QPointer>
#include <QTimer>

TComputerWorker::TComputerWorker(QObject* parent)
    : QObject(parent), Search(std::make_unique<TSearch>()) {}

TComputerWorker::~TComputerWorker() {
    Cancel();
    Join();
}

void TComputerWorker::Join() {
    if (Worker.joinable()) Worker.join();
}

void TComputerWorker::Think(const TGame& game, int level, TAnswer answer) {
    Cancel();
    // A cancelled search ends within about a thousand nodes, so this wait is short.
    Join();
    CancelFlag = std::make_shared<std::atomic<bool>>(false);
    const uint64_t asked = Generation;
    const TPosition position = PositionFromGame(game);
    Running = true;
    Worker = std::thread(
        [this, position, level, flag = CancelFlag, asked, answer = std::move(answer)]() mutable {
            const TSearchResult found =
                Search->Play(position, TPracticeGame::MoveTimeMs, level, flag.get());
            TMoveList steps;
            if (found.HasMove && !flag->load()) {
                for (const TStep& s : MoveSteps(found.Move))
                    steps.push_back(TMove{s.FromCol, s.FromRow, s.ToCol, s.ToRow, false});
            }
            Running = false;
            if (flag->load()) return;
            // The object outlives the thread (its destructor joins), so the call is delivered
            // only while it exists.
            QMetaObject::invokeMethod(
                this,
                [this, asked, steps = std::move(steps), answer = std::move(answer)] {
                    if (asked == Generation) answer(steps);
                },
                Qt::QueuedConnection);
        });
}

void TComputerWorker::After(int ms, std::function<void()> then) {
    const uint64_t asked = Generation;
    QTimer::singleShot(ms, this, [this, asked, then = std::move(then)] {
        if (asked == Generation) then();
    });
}

void TComputerWorker::Cancel() {
    ++Generation;
    if (CancelFlag) CancelFlag->store(true);
}
