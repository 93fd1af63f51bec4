// The signals that end a desktop session or a terminal (SIGTERM, SIGHUP), brought to the
// window thread: the handler only writes a byte into a pipe, whose reading end a socket
// notifier watches, so the program closes from its event loop as from its close box.
#pragma once

#include <QObject>

#include <csignal>
#include <functional>
#include <vector>

class QSocketNotifier;

class TEndSignals : public QObject {
  public:
    // A signal that was ignored when the program started stays ignored (nohup).
    // onEnd runs on the event loop when a signal has arrived (several close together count
    // once). One object at a time.
    explicit TEndSignals(std::function<void()> onEnd, QObject* parent = nullptr);
    // The same for the signals named (a program run from a terminal or as a service also
    // ends on SIGINT).
    TEndSignals(std::function<void()> onEnd, const std::vector<int>& endingSignals,
                QObject* parent = nullptr);
    // The signals end the program at once again.
    ~TEndSignals() override;
    TEndSignals(const TEndSignals&) = delete;
    TEndSignals& operator=(const TEndSignals&) = delete;

  private:
    void Arrived();

    std::function<void()> OnEnd;
    QSocketNotifier* Notifier = nullptr;
};
