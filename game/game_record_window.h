// The "Game record" window: the moves of the game in square numbers, one full move a row,
// following the game live beside the main window. Non-modal.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <optional>

class QLabel;
class QTreeWidget;
class TGameSession;

class TGameRecordWindow : public QDialog {
    Q_OBJECT
  public:
    // Shows the session's record and follows its changes until the window is destroyed.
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

    QLabel* StartLabel;  // where the record starts
    QTreeWidget* Moves;  // one full move a row: number, Black's move, White's move
    QLabel* ResultLabel; // the winner once the game is over

  protected:
    void moveEvent(QMoveEvent* event) override;

  private:
    QPoint ChosenPlace(const QRect& chat) const;

    TGameSession& Session;
};
