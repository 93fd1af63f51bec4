// Drawing the review's plot: a line of the scores, clamped to three men either way, with a
// red dot at every mistake.
#include "views/review_plot.h"
#include "game/board.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Plots a reviewed game as a line of scores about a dashed middle line. Show() copies the moves
// and Select() sets the marked one; both only ask for a repaint, and paintEvent() works out all
// the geometry from the current size. Scores are turned to Black's side on the way, then limited
// to this range.
constexpr int Clamp = 300; // three men: a game beyond it is won

} // namespace

TReviewPlot::TReviewPlot(QWidget* parent) : QWidget(parent) {
    setObjectName("ReviewPlot");
    setAccessibleName("Score along the game");
    setMinimumHeight(60);
}

// Selected is left as it was; paintEvent() ignores it if it lies beyond the new list.
void TReviewPlot::Show(const std::vector<TReviewedMove>& moves, uint8_t firstColour) {
    Moves = moves;
    FirstColour = firstColour;
    int mistakes = 0;
    for (const TReviewedMove& move : Moves)
        mistakes += move.Mistake();
    setAccessibleDescription(
        QString("%1 moves reviewed, %2 mistakes").arg(Moves.size()).arg(mistakes));
    update();
}

void TReviewPlot::Select(int index) {
    Selected = index;
    update();
}

// Scores are kept from the mover's side, so White's are negated: with Black first, move 1 scored
// 80 gives -80. The index counts from 0 and must be below Moves.size().
int TReviewPlot::BlackScore(size_t move) const {
    // Move i is the first colour's when i is even: the colours take turns.
    const uint8_t mover = move % 2 == 0 ? FirstColour : static_cast<uint8_t>(1 - FirstColour);
    const int score = Moves[move].Score;
    return mover == cBlack ? score : -score;
}

void TReviewPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.fillRect(rect(), palette().base());
    const double middle = area.center().y();
    painter.setPen(QPen(palette().mid().color(), 1, Qt::DashLine));
    painter.drawLine(QPointF(area.left(), middle), QPointF(area.right(), middle));
    if (Moves.empty()) return;
    const double step = area.width() / static_cast<double>(std::max<size_t>(Moves.size(), 1));
    // Each move sits mid-way in its own step. At 200 x 80 with four moves, move 0 is at x 26.5,
    // and a score of 150 at y 40 - 19 = 21.
    const auto at = [&](size_t move) {
        const int score = std::clamp(BlackScore(move), -Clamp, Clamp);
        return QPointF(area.left() + step * (static_cast<double>(move) + 0.5),
                       middle - score * (area.height() / 2) / Clamp);
    };
    // Selected counts from 1, with 0 for the first position, which has no place on the line.
    if (Selected > 0 && Selected <= static_cast<int>(Moves.size())) {
        painter.setPen(QPen(QColor(20, 60, 170), 1));
        const double x = at(static_cast<size_t>(Selected - 1)).x();
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    }
    QPainterPath line;
    line.moveTo(at(0));
    for (size_t i = 1; i < Moves.size(); ++i)
        line.lineTo(at(i));
    painter.setPen(QPen(palette().text().color(), 1.5));
    painter.drawPath(line);
    painter.setPen(Qt::NoPen);
    // Set only after the path is drawn, as drawPath() would fill the curve with it.
    painter.setBrush(QColor(200, 30, 30));
    for (size_t i = 0; i < Moves.size(); ++i)
        if (Moves[i].Mistake()) painter.drawEllipse(at(i), 3.5, 3.5);
}
