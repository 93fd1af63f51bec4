// "Set up a position": a board to put men and kings on by mouse or keys, the side to move,
// the position's faults as they arise, and what to do with it: play it against the computer,
// send it as the server's position, or save it as a PDN set-up.
#pragma once

#include "game/position_setup.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The board of the editor: a click puts the next piece in turn on a square, a right click
// clears it; the arrow keys move the cursor, Space puts the next piece, 1 to 4 a Black man,
// a Black king, a White man, a White king, Delete clears.
class TSetupBoard : public QWidget {
    Q_OBJECT
  public:
    static constexpr int SquareSize = 44;
    explicit TSetupBoard(TPositionSetup& setup, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {8 * SquareSize, 8 * SquareSize}; }
    int CursorRow = 5;
    int CursorCol = 0;
    // The cursor's square and its piece: "Square 22 (C3): White man".
    QString CursorText() const;

  signals:
    void changed();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    TPositionSetup& Setup;
};

class TPositionEditor : public QDialog {
    Q_OBJECT
  public:
    explicit TPositionEditor(QWidget* parent = nullptr);

    // What the operator chose to do with the position.
    enum TAction { aNone, aPlay, aSend, aSave };
    // Opens on this position; Play and Send only while they can be used (Play with no link,
    // Send linked as the server).
    void Prepare(const TGame& game, bool canPlay, bool canSend);
    TAction Action() const { return Chosen; }
    TPositionSetup Setup;

    TSetupBoard* Board;
    QComboBox* SideBox;
    QLabel* CursorLabel;
    QLabel* FaultsLabel; // why the position is none of the game; "A legal position" else
    QPushButton* PlayButton;
    QPushButton* SendButton;
    QPushButton* SaveButton;
    QPushButton* StartButton; // the starting position
    QPushButton* ClearButton;
    QPushButton* CloseButton;

  private:
    void Changed();
    void Choose(TAction action);
    TAction Chosen = aNone;
    bool CanPlay = true;
    bool CanSend = false;
};
