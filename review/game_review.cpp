// The review: the positions of a game, the search's findings for each, and the marks and
// notes made of them.
#include "review/game_review.h"
#include "engine/game_adapter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A score the search gives a side without a move: lost.
constexpr int NoMoveScore = -WinScore;

int ManScore(int score) {
    return std::abs(score) > WinBound ? (score > 0 ? WinScore : -WinScore) : score;
}

} // namespace

std::string MenText(int score) {
    if (score > WinBound) return "win";
    if (score < -WinBound) return "loss";
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%02d",
                  score > 0   ? "+"
                  : score < 0 ? "-"
                              : "",
                  std::abs(score) / 100, std::abs(score) % 100);
    return text;
}

namespace {

// "+1.20", "-0.35", "0.00", "win", "loss" as MenText writes them.
std::optional<int> ReadMen(const std::string& text) {
    if (text == "win") return WinScore;
    if (text == "loss") return -WinScore;
    int sign = 1;
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) sign = text[i++] == '-' ? -1 : 1;
    const size_t point = text.find('.', i);
    if (point == std::string::npos || point == i || text.size() != point + 3) return std::nullopt;
    int value = 0;
    for (size_t j = i; j < text.size(); ++j) {
        if (j == point) continue;
        if (text[j] < '0' || text[j] > '9') return std::nullopt;
        value = value * 10 + (text[j] - '0');
    }
    return sign * value;
}

} // namespace

TMoveNote TReviewedMove::Note() const {
    TMoveNote note;
    note.Comment = MenText(Score);
    if (Mistake()) {
        note.Nag = BadMistake() ? "$4" : "$2";
        note.Comment += " best " + Best;
    }
    return note;
}

std::optional<TReviewedMove> ReadReviewNote(const TMoveNote& note) {
    const std::string& text = note.Comment;
    const size_t space = text.find(' ');
    const std::optional<int> score = ReadMen(text.substr(0, space));
    if (!score) return std::nullopt;
    TReviewedMove move;
    move.Score = move.BestScore = *score;
    if (space == std::string::npos) return note.Nag.empty() ? std::optional(move) : std::nullopt;
    if (text.compare(space, 6, " best ") != 0) return std::nullopt;
    move.Best = text.substr(space + 6);
    // The note keeps the kind of mistake, not the best move's score: the least loss of it.
    if (note.Nag == "$2")
        move.BestScore = move.Score + MistakeLoss;
    else if (note.Nag == "$4")
        move.BestScore = move.Score + BadMistakeLoss;
    else
        return std::nullopt;
    return move;
}

std::string RecordText(const TWholeMove& move) {
    std::string text;
    for (const TMoveStep& step : MoveSteps(move)) {
        if (text.empty()) text = std::to_string(SquareNumber(step.FromRow, step.FromCol));
        text += move.Jumps > 0 ? 'x' : '-';
        text += std::to_string(SquareNumber(step.ToRow, step.ToCol));
    }
    return text;
}

TGameReview::TGameReview(const TGame& start, const std::vector<TRecordedMove>& moves) {
    TGame game = start;
    Positions.push_back(PositionFromGame(game));
    for (const TRecordedMove& move : moves) {
        if (move.SequenceOpen) break;
        // The record's own moves are legal; a stranger's end the review there.
        if (!PlayRecordedMove(game, move)) return;
        Played.push_back(move.Text());
        Positions.push_back(PositionFromGame(game));
    }
}

std::vector<uint64_t> TGameReview::NextHistory() const {
    std::vector<uint64_t> history;
    for (size_t i = 0; i < Results.size(); ++i)
        history.push_back(Positions[i].Hash);
    return history;
}

void TGameReview::Take(const TSearchResult& result) {
    if (Done()) return;
    TFound found;
    found.HasMove = result.HasMove;
    found.Move = result.Move;
    found.Score = result.HasMove ? ManScore(result.Score) : NoMoveScore;
    found.Forced = result.HasMove && result.Depth == 0;
    Results.push_back(found);
}

std::vector<TReviewedMove> TGameReview::Moves() const {
    // A move that is the only one is played without a search: its position is worth what the
    // position after it is, known once that one is searched.
    std::vector<int> worth(Results.size());
    for (size_t i = Results.size(); i-- > 0;)
        worth[i] = Results[i].Forced && i + 1 < Results.size() ? -worth[i + 1] : Results[i].Score;
    std::vector<TReviewedMove> moves;
    for (size_t i = 0; i + 1 < Results.size(); ++i) {
        TReviewedMove move;
        move.BestScore = worth[i];
        move.Best = Results[i].HasMove ? RecordText(Results[i].Move) : std::string();
        // The best move itself scores what the search found for it, whatever the next
        // search, one ply shorter, makes of the position after it.
        move.Score = move.Best == Played[i] ? move.BestScore : -worth[i + 1];
        if (move.Score > move.BestScore) move.BestScore = move.Score;
        moves.push_back(move);
    }
    return moves;
}

std::vector<TMoveNote> TGameReview::Notes() const {
    std::vector<TMoveNote> notes;
    for (const TReviewedMove& move : Moves())
        notes.push_back(move.Note());
    return notes;
}

void ReviewInLine(TGameReview& review, int timeMs, int maxDepth, const std::atomic<bool>* cancel) {
    TSearch search;
    while (!review.Done() && !(cancel != nullptr && cancel->load())) {
        TSearchLimits limits;
        limits.TimeMs = timeMs;
        limits.MaxDepth = maxDepth;
        review.Take(search.Think(review.NextPosition(), limits, cancel, review.NextHistory()));
    }
}
