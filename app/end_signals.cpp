// SIGTERM and SIGHUP through a pipe to the event loop.
#include "app/end_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <unistd.h>

namespace {

constexpr int MaxSignals = 8;
int EndingSignals[MaxSignals] = {};
size_t SignalCount = 0;
// The pipe's ends; a signal handler can reach nothing else.
int PipeEnds[2] = {-1, -1};
// Whether each signal was handled here, in the order of EndingSignals.
bool Handled[MaxSignals] = {};

void WriteSignalByte(int number) {
    const int saved = errno;
    const char byte = static_cast<char>(number);
    // A full pipe already holds a signal not yet handled, which is enough.
    if (::write(PipeEnds[1], &byte, 1) < 0) errno = saved;
    errno = saved;
}

// A signal ignored when the program started (nohup) stays ignored: whoever started it
// wants it to outlive the terminal.
bool IgnoredFromTheStart(int number) {
    struct sigaction old {};
    return ::sigaction(number, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

void Handle(int number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

TEndSignals::TEndSignals(std::function<void()> onEnd, QObject* parent)
    : TEndSignals(std::move(onEnd), {SIGTERM, SIGHUP}, parent) {}

TEndSignals::TEndSignals(std::function<void()> onEnd, const std::vector<int>& endingSignals,
                         QObject* parent)
    : QObject(parent), OnEnd(std::move(onEnd)) {
    SignalCount = 0;
    for (int number : endingSignals)
        if (SignalCount < MaxSignals) EndingSignals[SignalCount++] = number;
    if (::pipe2(PipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return; // the signals stay as they were
    Notifier = new QSocketNotifier(PipeEnds[0], QSocketNotifier::Read, this);
    connect(Notifier, &QSocketNotifier::activated, this, &TEndSignals::Arrived);
    for (size_t i = 0; i < SignalCount; ++i) {
        Handled[i] = !IgnoredFromTheStart(EndingSignals[i]);
        if (Handled[i]) Handle(EndingSignals[i], WriteSignalByte);
    }
}

TEndSignals::~TEndSignals() {
    if (Notifier == nullptr) return;
    for (size_t i = 0; i < SignalCount; ++i)
        if (Handled[i]) Handle(EndingSignals[i], SIG_DFL);
    delete Notifier;
    ::close(PipeEnds[0]);
    ::close(PipeEnds[1]);
    PipeEnds[0] = PipeEnds[1] = -1;
}

void TEndSignals::Arrived() {
    char bytes[16];
    while (::read(PipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    if (OnEnd) OnEnd();
}
