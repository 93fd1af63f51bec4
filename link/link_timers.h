// The timed side of a link: the tag exchange made to survive a lost tag or board, and the
// watch that keeps an idle link exercised so that a dead peer is noticed. Plain values of one
// channel; the station hands them the time (milliseconds of a steady clock) and acts on what
// they say at its timer tick.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

// A tag or a board lost when the engines reset the link (a repeated SABM) would otherwise
// leave both sides waiting for ever. The side that waits for an answer to its tag (the
// server for the client's tag, the client for the board) sends its tag again after each
// RetryMs of silence, RetryLimit times, then gives up. Another station that speaks only the
// first exchange still follows: it takes a repeated tag as the first one, or drops it.
class TTagExchange {
  public:
    static constexpr int64_t RetryMs = 10000;
    static constexpr int RetryLimit = 6;

    enum class TStep : uint8_t { Nothing, SendTag, GiveUp };

    // The link came up as the caller's: the other's tag is awaited, and nothing is sent until
    // it comes (the tag goes only in answer).
    void AwaitTag(int64_t now);
    // This station's tag went out: the answer is awaited, and the retries begin again.
    void TagSent(int64_t now);
    // Anything received on the link ends a silence.
    void Heard(int64_t now);
    // A tag arrived: true when it is to be answered now, the first always, every later one at
    // most once per RetryMs.
    bool TakeTag(int64_t now, bool first);
    // The answer came: true the first time on the link, when the exchange is complete.
    bool Complete();
    // What the timer tick has to do now.
    TStep Tick(int64_t now);

    bool Awaiting() const { return Waiting; }
    bool operator==(const TTagExchange&) const = default;

  private:
    bool Waiting = false;
    bool Speaks = false; // this station has sent its tag on the link
    bool Done = false;
    int Retries = 0;
    int64_t Since = 0;
    int64_t LastAnswer = std::numeric_limits<int64_t>::min() / 2;
};

// A link over which nothing passes is not checked by the engine: a peer that died is noticed
// only when something is sent. After IdleMs without a frame either way, Due says that a line
// is to be sent (an empty one, which receivers drop without an answer).
class TIdleWatch {
  public:
    static constexpr int64_t IdleMs = 120000;

    // A data frame went out or came in.
    void Traffic(int64_t now) { Last = now; }
    // True once per IdleMs of silence; the line it asks for counts as traffic.
    bool Due(int64_t now);

    bool operator==(const TIdleWatch&) const = default;

  private:
    int64_t Last = 0;
};

// The chat's event lines of the exchange: "*** Game link with N0ABC" once it is complete,
// "*** No game answer from N0ABC" when the retries have run out.
std::string GameLinkLine(const std::string& remoteCall);
std::string NoGameAnswerLine(const std::string& remoteCall);
