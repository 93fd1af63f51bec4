// The computer player of the practice game: the search runs on a thread of its own, on its
// own copy of the position, and its answer comes back to the window thread as a queued call.
#pragma once

#include "game/practice_game.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <thread>

class TSearch;

class TComputerWorker : public QObject, public TComputerPlayer {
    Q_OBJECT
  public:
    explicit TComputerWorker(QObject* parent = nullptr);
    // Abandons a running search and waits for its thread.
    ~TComputerWorker() override;

    void Think(const TGame& game, int level, TAnswer answer) override;
    void After(int ms, std::function<void()> then) override;
    void Cancel() override;

    // A search is running on the worker thread now.
    bool Searching() const { return Running.load(); }

  private:
    void Join();

    std::unique_ptr<TSearch> Search; // used by one thread at a time
    std::thread Worker;
    std::shared_ptr<std::atomic<bool>> CancelFlag;
    std::atomic<bool> Running{false};
    // Every Cancel makes the answers and pauses asked for before it stale.
    uint64_t Generation = 0;
};
