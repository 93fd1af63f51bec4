// The tag exchange's retries and the idle watch of a link.
#include "link/link_timers.h"

// Decides when a tag is repeated or given up, when a call is placed again and when a link counts
// as idle. Nothing is sent and no clock is read here: callers pass the time in and act on the
// result. AwaitTag starts a wait, Tick counts it out and Complete ends it.
void TTagExchange::AwaitTag(int64_t now) {
    Waiting = true;
    Retries = 0;
    Since = now;
}

void TTagExchange::TagSent(int64_t now) {
    AwaitTag(now);
}

// Puts off the next retry but leaves Retries alone, so traffic does not earn extra tags.
void TTagExchange::Heard(int64_t now) {
    Since = now;
}

bool TTagExchange::TakeTag(int64_t now, bool first) {
    // A station that repeats its tag faster than the retries gets no more answers.
    if (!first && now - LastAnswer < RetryMs) return false;
    LastAnswer = now;
    return true;
}

bool TTagExchange::Complete() {
    Waiting = false;
    if (Done) return false;
    Done = true;
    return true;
}

TTagExchange::TStep TTagExchange::Tick(int64_t now) {
    if (!Waiting || now - Since < RetryMs) return TStep::Nothing;
    // With a limit of 3, three tags go out and the fourth expiry gives up.
    if (Retries >= RetryLimit) {
        Waiting = false;
        return TStep::GiveUp;
    }
    ++Retries;
    Since = now;
    return TStep::SendTag;
}

bool TCallAgain::Arm(const TCallTarget& call) {
    if (Used) return false;
    Target = call;
    Armed = true;
    Used = true;
    return true;
}

bool TCallAgain::Take(const TCallTarget& closed, int64_t now) {
    if (!Armed || !(closed == Target)) return false;
    Armed = false;
    // Two stations comparing the same pair from opposite ends get opposite answers, so one calls
    // at once while the other waits for Due.
    if (Target.LocalCall < Target.RemoteCall) return true;
    Waiting = true;
    DueAt = now + WaitMs;
    return false;
}

bool TCallAgain::Due(int64_t now) {
    if (!Waiting || now < DueAt) return false;
    Waiting = false;
    return true;
}

bool TIdleWatch::Due(int64_t now) {
    if (now - Last < IdleMs) return false;
    Last = now;
    return true;
}

std::string GameLinkLine(const std::string& remoteCall) {
    return "*** Game link with " + remoteCall;
}

std::string GameLinkAgainLine(const std::string& remoteCall) {
    return "*** Game link with " + remoteCall + " again";
}

std::string NoGameAnswerLine(const std::string& remoteCall) {
    return "*** No game answer from " + remoteCall;
}

std::string CallingAgainLine(const std::string& remoteCall) {
    return "*** Calling " + remoteCall + " again";
}
