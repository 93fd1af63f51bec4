// Typed moves: the two notations, and the check that every step is the operator's to play.
#include "game/typed_move.h"
#include "game/board_cursor.h"
#include "game/move_hints.h"
#include "game/rules.h"
#include "game/spoken_text.h"

#include <cctype>

namespace {

constexpr bool IsSeparator(char c) {
    return c == '-' || c == 'x' || c == 'X';
}

// Steps are added only after the whole line has been read, so a failed parse leaves the list as it
// was.
bool ParseNames(std::string_view line, TMoveSteps& steps) {
    std::vector<std::pair<uint8_t, uint8_t>> squares; // column, row
    size_t i = 0;
    while (i < line.size()) {
        // One separator may stand between two squares, but none before the first. In "c3--d4" the
        // second dash is read as a file letter and refuses the line.
        if (!squares.empty()) {
            if (IsSeparator(line[i])) ++i;
        }
        // A square needs two characters, so this also refuses a trailing separator, as in "c3-".
        if (i + 2 > line.size()) return false;
        const char file = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i])));
        const char rank = line[i + 1];
        if (file < 'a' || file > 'h' || rank < '1' || rank > '8') return false;
        squares.emplace_back(static_cast<uint8_t>(file - 'a'), static_cast<uint8_t>('8' - rank));
        i += 2;
    }
    if (squares.size() < 2) return false;
    for (size_t k = 1; k < squares.size(); ++k)
        steps.push_back(
            {squares[k - 1].first, squares[k - 1].second, squares[k].first, squares[k].second});
    return true;
}

bool ParseNumbers(std::string_view line, TMoveSteps& steps) {
    std::vector<std::pair<uint8_t, uint8_t>> squares;
    size_t i = 0;
    while (true) {
        size_t digits = 0;
        int number = 0;
        // Reading stops after three digits, which keeps the number from overflowing while still
        // letting the check below see that it is too long.
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && digits < 3) {
            number = number * 10 + (line[i] - '0');
            ++i;
            ++digits;
        }
        // "022" is no square of the record, nor is a number of three digits.
        if (digits == 0 || digits > 2 || (digits == 2 && number < 10)) return false;
        uint8_t col = 0, row = 0;
        if (!SquareOfNumber(number, col, row)) return false;
        squares.emplace_back(col, row);
        if (i == line.size()) break;
        // Unlike square names, numbers need a separator between them. The next round then demands
        // a digit, so a line ending in a separator is refused.
        if (!IsSeparator(line[i])) return false;
        ++i;
    }
    // One square is no move. Each square in the middle ends one step and starts the next, so three
    // squares give two steps.
    if (squares.size() < 2) return false;
    for (size_t k = 1; k < squares.size(); ++k)
        steps.push_back(
            {squares[k - 1].first, squares[k - 1].second, squares[k].first, squares[k].second});
    return true;
}

} // namespace

bool SquareOfNumber(int number, uint8_t& col, uint8_t& row) {
    if (number < 1 || number > 32) return false;
    // Four dark squares lie in each row. Number 22 gives row 21 / 4 = 5 and column 2 * (21 % 4) +
    // 0 = 2, which is C3.
    const int r = (number - 1) / 4;
    // Rows of even index start with a light square, so their dark squares are the odd columns.
    const int c = 2 * ((number - 1) % 4) + (r % 2 == 0 ? 1 : 0);
    col = static_cast<uint8_t>(c);
    row = static_cast<uint8_t>(r);
    return true;
}

std::optional<TMoveSteps> ParseTypedMove(std::string_view line) {
    if (line.empty()) return std::nullopt;
    TMoveSteps steps;
    // The first character picks the notation for the whole line, so a mixture such as "c3-18"
    // fails.
    const bool named = std::isalpha(static_cast<unsigned char>(line[0]));
    if (named ? ParseNames(line, steps) : ParseNumbers(line, steps)) return steps;
    return std::nullopt;
}

std::string TypedMoveRefusal(const TGame& game, const TMoveSteps& move) {
    if (game.GameStarted == 0) return "You must start the game!";
    // The steps are played on a copy, so each one is judged on the board the earlier ones left,
    // and the real game stays unchanged.
    TGame trial = game;
    for (const TMoveStep& step : move) {
        // Checked before every step, because the turn passes once a piece cannot jump on; a
        // further step typed after that is refused here.
        if (trial.SideToMove != trial.LocalColour) return "It is not your move";
        const uint8_t piece = trial.Board[SquareIndex(step.FromRow, step.FromCol)];
        if (PieceColour(piece) != trial.LocalColour)
            return "You have no piece on " + SquareName(step.FromCol, step.FromRow);
        // Asked before the general check, so that the operator hears which piece has to continue
        // the capture.
        const std::optional<TSquare> goesOn = PieceThatMustGoOn(trial);
        if (goesOn && (goesOn->Col != step.FromCol || goesOn->Row != step.FromRow))
            return SpokenCaptureGoesOn(goesOn->Col, goesOn->Row);
        const TRefusal refusal =
            RefusalOf(trial, step.FromCol, step.FromRow, step.ToCol, step.ToRow);
        if (refusal != TRefusal::rfNone) {
            const std::string reason = RefusalText(refusal);
            // Some refusals may have no text of their own; an empty one must not be returned,
            // since it would mean the move is accepted.
            if (!reason.empty()) return reason;
            return "Not a legal move: " + SquareName(step.FromCol, step.FromRow) + " to " +
                   SquareName(step.ToCol, step.ToRow);
        }
        TryMove(trial, step.FromCol, step.FromRow, step.ToCol, step.ToRow);
    }
    return {};
}
