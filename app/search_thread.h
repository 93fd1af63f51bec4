// A search on a thread of its own, one at a time, on its own copy of the position (a position
// of the opening book is answered from the book at random instead); its result
// comes back on the thread that owns this object as a queued call. It needs only a
// QCoreApplication's event loop, so the practice game's window and the robot station, which
// has none, both run their searches through it.
#pragma once

#include "engine/search.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

class TSearchThread {
  public:
    using TDone = std::function<void(const TSearchResult&)>;

    TSearchThread();
    // Abandons a running search and waits for its thread.
    ~TSearchThread();
    TSearchThread(const TSearchThread&) = delete;
    TSearchThread& operator=(const TSearchThread&) = delete;

    // Abandons the search before, waits for its thread, and starts this one. done runs on the
    // owner's thread unless Cancel or another Start comes first.
    void Start(const TPosition& position, int timeMs, int level, std::vector<uint64_t> history,
               TDone done);
    // The running search stops soon (within about a thousand nodes) and its result, even one
    // already on its way, is dropped.
    void Cancel();
    // Waits for the thread of the last search.
    void Join();
    // Cancels, waits, and gives back the search's table (a new game needs none of it).
    void Forget();
    // A search is running on the thread now.
    bool Searching() const { return Running.load(); }

  private:
    QObject Context;                 // receives the queued result on the owner's thread
    std::unique_ptr<TSearch> Search; // used by one thread at a time
    std::thread Worker;
    std::shared_ptr<std::atomic<bool>> CancelFlag;
    std::atomic<bool> Running{false};
    // Every Cancel makes the results asked for before it stale.
    uint64_t Generation = 0;
    std::mt19937_64 Random; // picks the book's openings
};
