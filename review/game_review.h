// The computer's review of a game: every position of it searched, each move marked with its
// score for the side that made it and, where it fell well short of the best move, a mistake
// mark with the best move beside it. Plain C++: the searches themselves are the caller's, one
// position at a time, so that a window can run them on its search thread and a tool in line.
#pragma once

#include "engine/position.h"
#include "engine/search.h"
#include "game/board.h"
#include "game/game_record.h"
#include "game/pdn_reader.h"

#include <atomic>
#include <optional>
#include <string>
#include <vector>

// A move that loses this much against the best one, in hundredths of a man, is a mistake
// ("$2"); twice a man and more is a bad one ("$4").
constexpr int MistakeLoss = 80;
constexpr int BadMistakeLoss = 200;

struct TReviewedMove {
    int Score = 0;     // the move played, for the side that made it, in hundredths of a man
    int BestScore = 0; // the best move found in the same position
    std::string Best;  // the best move in square numbers ("11-16"), empty where there was none
    bool Mistake() const { return BestScore - Score >= MistakeLoss; }
    bool BadMistake() const { return BestScore - Score >= BadMistakeLoss; }
    // "$2" for a mistake, "$4" for a bad one, else empty; the comment "-1.20 best 11-16" for a
    // mistake, "+0.35" for another move.
    TMoveNote Note() const;
    bool operator==(const TReviewedMove&) const = default;
};

// A score in men with two decimals and its sign ("+1.20", "-0.35", "0.00"); "win" and "loss"
// for a won or lost game the search has seen to its end.
std::string MenText(int score);
// The review of a move read back from the note the review wrote; none for another note.
std::optional<TReviewedMove> ReadReviewNote(const TMoveNote& note);

class TGameReview {
  public:
    // The positions of a game, the start first, after each of its whole moves; a capture
    // sequence left open at the end is no move to review.
    TGameReview(const TGame& start, const std::vector<TRecordedMove>& moves);
    explicit TGameReview(const TPdnRecord& record) : TGameReview(record.Start, record.Moves) {}

    // The positions to search: one for each whole move and the last.
    size_t PositionCount() const { return Positions.size(); }
    size_t MoveCount() const { return Positions.size() - 1; }
    // How many positions have been searched; all of them when Done.
    size_t Searched() const { return Results.size(); }
    bool Done() const { return Results.size() == Positions.size(); }
    // The next position to search, and the hashes of the game's positions before it, oldest
    // first, so that the search sees a repetition as the draw it leads to.
    const TPosition& NextPosition() const { return Positions[Results.size()]; }
    std::vector<uint64_t> NextHistory() const;
    // The search's result for NextPosition.
    void Take(const TSearchResult& result);

    // The moves reviewed so far: move i is known once the position after it is searched.
    std::vector<TReviewedMove> Moves() const;
    // Their notes, one for each whole move, as the PDN writer takes them.
    std::vector<TMoveNote> Notes() const;

  private:
    std::vector<TPosition> Positions;
    std::vector<std::string> Played; // the move from each position to the next, as written
    struct TFound {
        int Score = 0;
        bool HasMove = false;
        bool Forced = false; // the only move, given without a search
        TWholeMove Move{};
    };
    std::vector<TFound> Results;
};

// Searches every position in turn, each for timeMs (or to maxDepth plies when timeMs is 0),
// until the review is done or cancel is set.
void ReviewInLine(TGameReview& review, int timeMs, int maxDepth = 64,
                  const std::atomic<bool>* cancel = nullptr);

// The square numbers of an engine move as a record writes it: "11-16", "15x24x31".
std::string RecordText(const TWholeMove& move);
