// The station setup dialog: the station's callsign, the beacon, the engine's address, Paclen
// and the move encoding.
#pragma once

#include "dialogs/setup_values.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDialogSeam;
class TStation;

class TForm2 : public QDialog {
    Q_OBJECT
  public:
    TForm2(TStation& station, TDialogSeam& seam, QWidget* parent = nullptr);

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

    // Every opening shows the values afresh, with the focus on "My Callsign".
    void Fill(const TSetupValues& values);
    // The texts as they stand in the edits, untrimmed.
    TSetupValues Typed() const;

    void Button1Click();
    void Button2Click();

  private:
    void BuildControls();

    TStation& Station;
    TDialogSeam& Seam;
};

// The menu item "Station Setup": fills the dialog, shows it through the seam and lets the
// station take the values when the operator confirmed them.
void RunStationSetup(TStation& station, TForm2& dialog, TDialogSeam& seam);
