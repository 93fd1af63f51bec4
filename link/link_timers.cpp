// The tag exchange's retries and the idle watch of a link.
#include "link/link_timers.h"

void TTagExchange::AwaitTag(int64_t now) {
    Waiting = true;
    Retries = 0;
    Since = now;
}

void TTagExchange::TagSent(int64_t now) {
    AwaitTag(now);
    Speaks = true;
}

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
    if (Retries >= RetryLimit) {
        Waiting = false;
        return TStep::GiveUp;
    }
    ++Retries;
    Since = now;
    // A caller that has not had the tag yet only counts the silence: its own tag would make
    // the server send a board that a caller without the tag drops.
    return Speaks ? TStep::SendTag : TStep::Nothing;
}

bool TIdleWatch::Due(int64_t now) {
    if (now - Last < IdleMs) return false;
    Last = now;
    return true;
}

std::string GameLinkLine(const std::string& remoteCall) {
    return "*** Game link with " + remoteCall;
}

std::string NoGameAnswerLine(const std::string& remoteCall) {
    return "*** No game answer from " + remoteCall;
}
