// The computer player of the practice game: the search runs on the search thread, on its own
// copy of the position, and its answer comes back to the window thread as a queued call.
#pragma once

#include "app/search_thread.h"
#include "game/practice_game.h"

#include <QObject>

#include <cstdint>

class TComputerWorker : public QObject, public TComputerPlayer {
    Q_OBJECT
  public:
    explicit TComputerWorker(QObject* parent = nullptr);
    // Abandons a running search and waits for its thread.
    ~TComputerWorker() override;

    void Think(const TGame& game, const std::vector<TGame>& earlier, int level,
               TAnswer answer) override;
    void After(int ms, std::function<void()> then) override;
    void Cancel() override;
    void Forget() override;

    // A search is running on the worker thread now.
    bool Searching() const { return Thread.Searching(); }

  private:
    TSearchThread Thread;
    // Every Cancel makes the pauses asked for before it stale.
    uint64_t Generation = 0;
};
