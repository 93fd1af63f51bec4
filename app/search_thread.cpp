#include "app/search_thread.h"

#include "engine/opening_book.h"

#include <random>

TSearchThread::TSearchThread()
    : Search(std::make_unique<TSearch>()), Random(std::random_device{}()) {}

TSearchThread::~TSearchThread() {
    Cancel();
    Join();
}

void TSearchThread::Join() {
    if (Worker.joinable()) Worker.join();
}

void TSearchThread::Forget() {
    Cancel();
    Join();
    Search->Forget();
}

void TSearchThread::Start(const TPosition& position, int timeMs, int level,
                          std::vector<uint64_t> history, TDone done) {
    Cancel();
    // A cancelled search ends within about a thousand nodes, so this wait is short.
    Join();
    CancelFlag = std::make_shared<std::atomic<bool>>(false);
    // The endgame tables beside the program, when they were built there.
    Search->SetEndgameDb(DefaultEndgameDb());
    const uint64_t asked = Generation;
    Running = true;
    // The first moves come from the book, chosen at random, so that games vary.
    const std::optional<TWholeMove> opening = BookMove(position, Random());
    Worker = std::thread([this, position, timeMs, level, history = std::move(history),
                          flag = CancelFlag, asked, opening, done = std::move(done)]() mutable {
        TSearchResult found;
        if (opening) {
            found.Move = *opening;
            found.HasMove = true;
        } else {
            found = Search->Play(position, timeMs, level, flag.get(), history);
        }
        Running = false;
        if (flag->load()) return;
        // The object outlives the thread (its destructor joins), so the call is delivered
        // only while it exists.
        QMetaObject::invokeMethod(
            &Context,
            [this, asked, found, done = std::move(done)] {
                if (asked == Generation) done(found);
            },
            Qt::QueuedConnection);
    });
}

void TSearchThread::Cancel() {
    ++Generation;
    if (CancelFlag) CancelFlag->store(true);
}
