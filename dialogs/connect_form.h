// The connect dialog: whom to call, from which callsign, via which digipeaters, on which port.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TDialogSeam;
class TStation;

class TForm4 : public QDialog {
    Q_OBJECT
  public:
    // Reads the call list file into the station's call list.
    TForm4(TStation& station, TDialogSeam& seam, QWidget* parent = nullptr);

    QLineEdit* Edit2;       // CallFrom:
    QComboBox* ComboBox1;   // CallTo:
    QLineEdit* Edit1;       // Digipeaters
    QListWidget* ListBox1;  // Radio Ports
    QToolButton* RxSpeedButton1; // Add callsign
    QToolButton* RxSpeedButton2; // Delete callsign
    QToolButton* RxSpeedButton3; // Update record
    QPushButton* Button1;   // Connect
    QPushButton* Button2;   // Cancel

  private:
    TStation& Station;
    TDialogSeam& Seam;
};

// The "Connect" tool button: prepares the dialog, shows it through the seam, opens the link.
void ToolButton8Click(TStation& station, TForm4& dialog, TDialogSeam& seam);
