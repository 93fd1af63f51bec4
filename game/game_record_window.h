// The "Game record" window: the moves of the game in square numbers, one full move a line,
// following the game live beside the main window. Non-modal.
#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class TGameRecord;

class TGameRecordWindow : public QDialog {
    Q_OBJECT
  public:
    // Shows the record and follows its changes until the window is destroyed.
    explicit TGameRecordWindow(TGameRecord& record, QWidget* parent = nullptr);
    ~TGameRecordWindow() override;

    // Shows the window at the right of its parent window, or brings it forward.
    void ShowBeside();
    void ShowRecord();

    QLabel* StartLabel;  // where the record starts
    QListWidget* Moves;  // one full move a line
    QLabel* ResultLabel; // the winner once the game is over

  private:
    TGameRecord& Record;
};
