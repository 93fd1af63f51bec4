// "Play against the computer": the operator's colour and the computer's level.
#pragma once

#include "game/practice_game.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TSpokenNotices;

class TPracticeForm : public QDialog {
    Q_OBJECT
  public:
    // A value chosen is said through notices, when given. They belong to the main window:
    // a screen reader would read a notice inside the dialog with the dialog's title.
    explicit TPracticeForm(QWidget* parent = nullptr, TSpokenNotices* notices = nullptr);

    QComboBox* ColourBox; // Your colour:
    QComboBox* LevelBox;  // Computer's level:
    QPushButton* OkButton;
    QPushButton* CancelButton;

    // The dialog opens with this choice, the last one taken.
    void Prepare(const TPracticeChoice& choice);
    TPracticeChoice Choice() const;

  private:
    TSpokenNotices* Notices;
};
