// The computer's review as a plot: the score after each move along the game, from Black's
// side (up is good for Black), the mistakes marked, the selected move's place drawn.
#pragma once

#include "review/game_review.h"

#include <QWidget>

#include <vector>

class TReviewPlot : public QWidget {
    Q_OBJECT
  public:
    explicit TReviewPlot(QWidget* parent = nullptr);
    // The moves reviewed, and the colour that made the first of them.
    void Show(const std::vector<TReviewedMove>& moves, uint8_t firstColour);
    // The move whose position is shown: 0 for the first position, i after the i-th move.
    void Select(int index);
    QSize sizeHint() const override { return {200, 80}; }
    // Black's score after a move, in hundredths of a man, as the plot draws it.
    int BlackScore(size_t move) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<TReviewedMove> Moves;
    uint8_t FirstColour = 1;
    int Selected = 0;
};
