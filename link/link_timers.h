// The timed side of a link: the tag exchange made to survive a lost tag or board, and the
// watch that keeps an idle link exercised so that a dead peer is noticed. Plain values of one
// channel; the station hands them the time (milliseconds of a steady clock) and acts on what
// they say at its timer tick.
#pragma once

#include <cstdint>
#include <limits>
#include <string>

// A tag or a board lost when the engines reset the link (a repeated SABM) would otherwise
// leave both sides waiting for ever. The side that waits for an answer (the server for the
// client's tag, the client for the tag or the board) sends its tag after each RetryMs of
// silence, RetryLimit times, then gives up. A caller speaks first only so: a server whose
// program kept the link while the caller's program started again hears of it no other way.
// Another station that speaks only the first exchange still follows: it takes a repeated tag
// as the first one, or drops it.
class TTagExchange {
  public:
    static constexpr int64_t RetryMs = 10000;
    static constexpr int RetryLimit = 6;

    enum class TStep : uint8_t { Nothing, SendTag, GiveUp };

    // The link came up as the caller's: the other's tag is awaited; the caller's own tag goes
    // in answer, or when the wait has lasted RetryMs.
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
    // The exchange has been complete on this link once.
    bool EverComplete() const { return Done; }
    bool operator==(const TTagExchange&) const = default;

  private:
    bool Waiting = false;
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

// A call of this station whose link never carried a game (the engines kept an old link that
// the other program knows nothing of) is ended and placed once more, so that the engines set
// up a fresh link: once for each call the operator placed.
struct TCallTarget {
    std::string LocalCall, RemoteCall;
    uint8_t RadioPort = 0;
    bool operator==(const TCallTarget&) const = default;
};

class TCallAgain {
  public:
    // Two stations that gave up together would call each other at the same moment, and
    // engines that both call set up a link on which each takes the other for the server: the
    // station whose callsign sorts after the other's waits this long, so that the other's call
    // arrives first and is answered.
    static constexpr int64_t WaitMs = 15000;

    // The exchange on a link this station called gave up: true when the link is to be ended
    // and the call placed again.
    bool Arm(const TCallTarget& call);
    // That link has closed: true once for the armed call when it is to be placed now; a call
    // that waits is told by Due.
    bool Take(const TCallTarget& closed, int64_t now);
    // The call that waited is to be placed now: true once.
    bool Due(int64_t now);
    // The call to be placed again.
    const TCallTarget& Call() const { return Target; }
    // A link came up before the waiting call was placed: nothing more is called.
    void Drop() { Waiting = false; }
    // The operator placed a call: its failure may be called again.
    void Reset() { *this = TCallAgain{}; }

  private:
    TCallTarget Target;
    bool Armed = false;
    bool Used = false;
    bool Waiting = false;
    int64_t DueAt = 0;
};

// The chat's event lines of the exchange: "*** Game link with N0ABC" once it is complete,
// "*** Game link with N0ABC again" when a repeated tag was answered after that (the other
// program started again), "*** No game answer from N0ABC" when the retries have run out,
// "*** Calling N0ABC again" when the call is placed once more.
std::string GameLinkLine(const std::string& remoteCall);
std::string GameLinkAgainLine(const std::string& remoteCall);
std::string NoGameAnswerLine(const std::string& remoteCall);
std::string CallingAgainLine(const std::string& remoteCall);
