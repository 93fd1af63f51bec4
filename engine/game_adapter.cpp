// Conversions between the engine's bitboards and the game's 64-square board.
#include "engine/game_adapter.h"

#include <cstring>

namespace {

// Positions cross between 32-square bit sets and the 64-square board by walking the played squares
// 0 to 31 and turning each into a row and column. The bound piece has no field of its own on the
// game side: it travels as the to-square of LastMove, written by one direction and read by the
// other. Captures are unrolled from their packed path into single jumps, and the move text is
// built from those same steps.
constexpr uint32_t Bit(int s) {
    return uint32_t{1} << s;
}

} // namespace

TPosition PositionFromGame(const TGame& game) {
    uint32_t white = 0, black = 0, kings = 0;
    for (int s = 0; s < 32; ++s) {
        const uint8_t code = game.Board[SquareIndex(SquareRow(s), SquareCol(s))];
        if (code == WhiteMan || code == WhiteKing) white |= Bit(s);
        if (code == BlackMan || code == BlackKing) black |= Bit(s);
        if (code == WhiteKing || code == BlackKing) kings |= Bit(s);
    }
    const uint8_t side = game.SideToMove == cBlack ? cEngineBlack : cEngineWhite;
    // The mask keeps both coordinates within 0 to 7, so the board lookup below stays in range
    // whatever LastMove holds.
    const int toRow = game.LastMove.ToRow & 7, toCol = game.LastMove.ToCol & 7;
    int8_t lock = NoLock;
    if (PieceColour(game.Board[SquareIndex(toRow, toCol)]) == side) {
        const int square = SquareAt(toCol, toRow);
        lock = square >= 0 ? static_cast<int8_t>(square) : LockNowhere;
    }
    return MakePosition(white, black, kings, side, lock);
}

TGame GameFromPosition(const TPosition& p) {
    TGame game;
    game.Board.fill(pcEmpty);
    for (int s = 0; s < 32; ++s) {
        const bool king = (p.Kings & Bit(s)) != 0;
        uint8_t code = pcEmpty;
        if (p.Pieces[cEngineWhite] & Bit(s)) code = king ? WhiteKing : WhiteMan;
        if (p.Pieces[cEngineBlack] & Bit(s)) code = king ? BlackKing : BlackMan;
        game.Board[SquareIndex(SquareRow(s), SquareCol(s))] = code;
    }
    game.SideToMove = p.Side == cEngineBlack ? cBlack : cWhite;
    game.LastMove = {};
    if (p.Lock >= 0 && p.Lock < 32) {
        const auto col = static_cast<uint8_t>(SquareCol(p.Lock));
        // From and to are the same square, since reading the lock back looks at the to-square
        // alone.
        const auto row = static_cast<uint8_t>(SquareRow(p.Lock));
        game.LastMove = {col, row, col, row};
    }
    return game;
}

TGame GameFromBoardText(const std::string& text) {
    TGame game;
    game.SetBoardText(text);
    return game;
}

bool ReadStrictNumber(const char* text, long low, long high, long& value) {
    const size_t length = std::strlen(text);
    // More digits than any range here needs would overflow.
    if (length == 0 || length > 9) return false;
    // From here on value is overwritten even when the answer is false; a refused length leaves it
    // untouched. Leading zeros pass: "007" gives 7.
    value = 0;
    for (size_t i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return value >= low && value <= high;
}

TMoveSteps MoveSteps(const TWholeMove& m) {
    TMoveSteps steps;
    int square = m.From;
    const auto add = [&steps](int from, int to) {
        steps.push_back({static_cast<uint8_t>(SquareCol(from)),
                         static_cast<uint8_t>(SquareRow(from)), static_cast<uint8_t>(SquareCol(to)),
                         static_cast<uint8_t>(SquareRow(to))});
    };
    if (m.Jumps == 0) {
        add(m.From, m.To);
        return steps;
    }
    for (int i = 0; i < m.Jumps; ++i) {
        // Two bits a jump, the first jump lowest: Path 6 with two jumps gives direction 2, then 1.
        const int d = static_cast<int>((m.Path >> (2 * i)) & 3);
        // The first neighbour is the jumped square, the second the landing, where the next jump
        // starts.
        const int land = Neighbour(Neighbour(square, d), d);
        add(square, land);
        square = land;
    }
    return steps;
}

std::string SquareName(int square) {
    // Row 0 is rank 8, so column 2, row 5 gives "C3".
    return {static_cast<char>('A' + SquareCol(square)), static_cast<char>('8' - SquareRow(square))};
}

std::string MoveText(const TWholeMove& m) {
    if (m.Jumps == 0) return SquareName(m.From) + "-" + SquareName(m.To);
    std::string text;
    for (const TMoveStep& step : MoveSteps(m)) {
        // Only the first jump writes its starting square; later ones start where the last landed.
        if (text.empty()) text = SquareName(SquareAt(step.FromCol, step.FromRow));
        text += "x" + SquareName(SquareAt(step.ToCol, step.ToRow));
    }
    return text;
}
