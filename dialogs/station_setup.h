// The station setup dialog: the station's callsign, the beacon, the engine's address, Paclen
// and the move encoding.
#pragma once

#include "dialogs/setup_values.h"

#include <QDialog>

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDialogSeam;

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    TForm2(TDialogSeam& seam, QWidget* parent = nullptr);

    QLineEdit* Edit2;     // My Callsign
    QLineEdit* Edit4;     // Destination (beacon)
    QLineEdit* Edit3;     // Digipeaters (beacon)
    QLineEdit* Edit1;     // Interval, minutes
    QLineEdit* Edit5;     // Ports (beacon)
    QLineEdit* Edit6;     // AGW Host
    QLineEdit* Edit7;     // AGW Port
    QLineEdit* Edit8;     // Paclen
    QCheckBox* CheckBox1; // Compressed movements
    QPushButton* Button1; // OK
    QPushButton* Button2; // Cancel

    // Every opening shows the values afresh, with the focus on "My Callsign". The callsign
    // in use is the one the station registered; another one typed takes effect at the next
    // start, which the dialog says when it is confirmed.
    void Fill(const TSetupValues& values, const std::string& callInUse);
    // At a first start: a line above the fields says that the callsign is needed, and the
    // callsign typed takes effect at once (no restart note).
    void AskForCallsign(bool needed);
    QLabel* CallNeeded; // the line shown by AskForCallsign
    // The texts as they stand in the edits, untrimmed.
    TSetupValues Typed() const;

    void Button1Click();
    void Button2Click();

  private:
    void BuildControls();

    TDialogSeam& Seam;
    std::string CallInUse;
    bool FirstSetup = false;
};
