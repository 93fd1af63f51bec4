// The "Game record" window: the moves of the game in square numbers, one full move a row,
// following the game live beside the main window. Non-modal.
#pragma once

#include <QDialog>

class QLabel;
class QTreeWidget;
class TGameSession;

class TGameRecordWindow : public QDialog {
    Q_OBJECT
  public:
    // Shows the session's record and follows its changes until the window is destroyed.
    explicit TGameRecordWindow(TGameSession& session, QWidget* parent = nullptr);
    ~TGameRecordWindow() override;

    // Shows the window at the right of its parent window, or brings it forward.
    void ShowBeside();
    void ShowRecord();

    QLabel* StartLabel;  // where the record starts
    QTreeWidget* Moves;  // one full move a row: number, Black's move, White's move
    QLabel* ResultLabel; // the winner once the game is over

  private:
    TGameSession& Session;
};
