// The "Game record" window: the moves of the game in square numbers, one full move a row,
// following the game live beside the main window, or a record read from a file. A move
// selected by mouse or key shows the position after it. Non-modal.
#pragma once

#include "game/record_browser.h"
#include "review/game_review.h"

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QModelIndex;
class QPushButton;
class QTreeWidget;
class TGameSession;
class TReviewPlot;

class TGameRecordWindow : public QDialog {
    Q_OBJECT
  public:
    // Shows the session's record and follows its changes until the window is destroyed. A
    // move added while a past position is selected leaves that position selected and tells
    // nothing (the station decides when a move shows the live game again, through ShowLive);
    // a new record, in which the selected position is gone, selects the live game:
    // liveSelected.
    explicit TGameRecordWindow(TGameSession& session, QWidget* parent = nullptr);
    ~TGameRecordWindow() override;

    // Shows the window at its place when that is on a screen, else where it fits on the
    // screen of its parent window: beside it, else below it, else over chat (the chat's
    // place on the screen; the parent window when empty). Or brings it forward.
    void ShowBeside(const QRect& chat = QRect());
    void ShowRecord();

    // Its place on the screen, frame included: none until it is first shown, unless set
    // from the settings; kept up to date as it moves.
    std::optional<QPoint> Place;
    // Shows a record read from a file with its tags, its first position selected (and
    // emitted as positionSelected). The live game's moves are not shown until ShowLive.
    void ShowReadRecord(const TPdnRecord& record);
    // Shows the live game's record again, its last position selected; emits liveSelected
    // when a past position or a read record was shown.
    void ShowLive();
    // The stepping state: what is selected, "Viewing move ..." for the board, the PDN text.
    const TRecordBrowser& Browser() const { return Browsing; }

    // "Review with the computer": every position of the shown game searched in turn through
    // Search, which the program runs on its search thread and answers on this thread;
    // StopSearch drops the one running. A review read back from a record's notes shows the
    // same way. Copy PDN then carries the review as glyphs and comments, and "Save reviewed
    // game..." asks for it to be saved (saveReviewed) once every whole move is marked.
    using TSearchDone = std::function<void(const TSearchResult&)>;
    std::function<void(const TPosition&, std::vector<uint64_t>, TSearchDone)> Search;
    std::function<void()> StopSearch;
    int ReviewMs = 500; // a position
    bool Reviewing() const { return Review.has_value() && !Review->Done() && Running; }
    // The moves reviewed so far, one for each whole move from the first.
    const std::vector<TReviewedMove>& ReviewMarks() const { return Marks; }
    // Every whole move of the shown game is marked, and no review runs.
    bool ReviewComplete() const;

    QLabel* StartLabel;  // where the record starts
    QLabel* TagsLabel;   // a read record's tags, one a line; hidden for the live game
    QTreeWidget* Moves;  // one full move a row: number, Black's move, White's move
    QLabel* FaultLabel;  // where a read record's moves end before its text: why; else hidden
    QLabel* ViewLabel;   // "Live game", or which past position is shown
    QLabel* ResultLabel; // the winner once the game is over
    QPushButton* CopyPdnButton;
    // Enabled while a past or read position is shown on the server of a game not running.
    QPushButton* PlayFromHereButton;
    QPushButton* LiveGameButton;   // enabled while the live game is not shown
    QPushButton* ReviewButton;     // "Review with the computer"; "Stop the review" meanwhile
    QPushButton* SaveReviewButton; // "Save reviewed game...", enabled once ReviewComplete
    QLabel* ReviewLabel;           // the review's progress, then the selected move's marks
    TReviewPlot* Plot;             // the score along the game, once reviewed

  signals:
    // A position other than the live game's current one is selected: the board shows it
    // with the squares the move to it visited (none for a first position).
    void positionSelected(const std::string& boardText, const std::vector<TSquareAt>& path);
    // The live game's current position is selected again.
    void liveSelected();
    // "Play from here": the game is to go on from this position. The window stays as it is
    // until the record restarts or ShowLive, so a refused request changes nothing.
    void playFromHere(const std::string& boardText);
    // "Save reviewed game...": the game shown as PDN, its review in the notes of its moves
    // ("20-24 $4 {-1.20 best 16-19}"), to be saved as a game record is.
    void saveReviewed(const std::string& pdn);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    QPoint ChosenPlace(const QRect& chat) const;
    void BuildBrowsing();
    void LiveRecordChanged();
    void ShowMoves();
    // Marks the selected move in the list and sets the labels and buttons that follow it.
    void ShowSelection();
    void ShowPlayFromHere();
    // Tells the board what is selected now.
    void Announce();
    void CurrentCellChanged(const QModelIndex& current);
    bool StepByKey(int key);
    void CopyPdn();
    // The shown record as PDN with the review's notes.
    std::string ReviewedPdn() const;
    void StartReview();
    void StopReview();
    void ReviewNext();
    // Forgets the review: another record is shown, or the live one has changed.
    void ClearReview();
    void ShowReview();
    QString MarkText(int move) const;

    TGameSession& Session;
    int ListenerId = 0;
    TRecordBrowser Browsing;
    bool Reflecting = false; // the selection is being set from the browser, not the user
    std::optional<TGameReview> Review;
    std::vector<TReviewedMove> Marks;
    bool Running = false;
};
