#include "app/search_thread.h"

TSearchThread::TSearchThread() : Search(std::make_unique<TSearch>()) {}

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
    const uint64_t asked = Generation;
    Running = true;
    Worker = std::thread([this, position, timeMs, level, history = std::move(history),
                          flag = CancelFlag, asked, done = std::move(done)]() mutable {
        const TSearchResult found = Search->Play(position, timeMs, level, flag.get(), history);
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
