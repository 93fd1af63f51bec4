// "Play against the computer": the operator's colour and the computer's level.
#pragma once

#include "game/practice_game.h"

#include <QDialog>

class QComboBox;
class QPushButton;

class TPracticeForm : public QDialog {
    Q_OBJECT
  public:
    explicit TPracticeForm(QWidget* parent = nullptr);

    QComboBox* ColourBox; // Your colour:
    QComboBox* LevelBox;  // Computer's level:
    QPushButton* OkButton;
    QPushButton* CancelButton;

    // The dialog opens with this choice, the last one taken.
    void Prepare(const TPracticeChoice& choice);
    TPracticeChoice Choice() const;
};
