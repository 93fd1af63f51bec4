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
    ~TForm4() override;

    QLineEdit* Edit2;            // CallFrom:
    QComboBox* ComboBox1;        // CallTo:
    QLineEdit* Edit1;            // Digipeaters
    QListWidget* ListBox1;       // Radio Ports
    QToolButton* RxSpeedButton1; // Add callsign
    QToolButton* RxSpeedButton2; // Delete callsign
    QToolButton* RxSpeedButton3; // Update record
    QPushButton* Button1;        // Connect
    QPushButton* Button2;        // Cancel

    void ComboBox1Change(int index);
    void RxSpeedButton1Click();
    void RxSpeedButton2Click();
    void RxSpeedButton3Click();
    void Button1Click();

    // The next opening starts in CallTo, its text chosen so that typing replaces it.
    void StartAtCallTo();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    // The drop-down items follow the call list; the typed CallTo text stays as it is.
    void ShowCallItems();
    void StoreCallList();
    // The index of the drop-down item chosen, or -1.
    int SelectedEntry() const;
    // Typing over a chosen station leaves no item chosen; the typed text stays as it is.
    void ForgetChosenItem();
    // The first failing check's message, or empty when everything typed may be used.
    QString FirstFailure() const;

    TStation& Station;
    TDialogSeam& Seam;
    bool ChooseCallToText = false; // on the coming activation
};

// The "Connect" tool button: prepares the dialog, shows it through the seam, opens the link.
void ToolButton8Click(TStation& station, TForm4& dialog, TDialogSeam& seam);
