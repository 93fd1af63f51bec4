// The connect dialog: whom to call, from which callsign, via which digipeaters, on which port.
#pragma once

#include "agw/radio_port.h"
#include "dialogs/call_list.h"
#include "dialogs/connect_request.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class TDialogSeam;

class TForm4 : public QDialog {
    Q_OBJECT
  public:
    // The buttons beside CallTo change callList and then have it written by saveCallList.
    TForm4(TCallList& callList, std::function<void()> saveCallList, TDialogSeam& seam,
           QWidget* parent = nullptr);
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
    // Before each opening: CallFrom proposed, the engine's radio ports listed (the last choice
    // kept while they are the same ones), the focus in CallTo.
    // The ports listed are those the engine can transmit on; each row keeps its engine number.
    void Prepare(const std::string& lastCallFrom, const std::vector<TRadioPort>& ports);
    // The engine's ports as they are now, while the dialog is open: the choice is kept while
    // they are the same ones.
    void ShowRadioPorts(const std::vector<TRadioPort>& ports);
    // After "Connect": the link asked for, callsigns without "-0"; nothing when no radio port
    // is chosen.
    std::optional<TConnectRequest> Request() const;
    // CallFrom as typed, trimmed, "-0" and all: what the next opening proposes.
    std::string TypedCallFrom() const;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    // The drop-down items follow the call list; the typed CallTo text stays as it is.
    void ShowCallItems();
    // The index of the drop-down item chosen, or -1.
    int SelectedEntry() const;
    // Typing over a chosen station leaves no item chosen; the typed text stays as it is.
    void ForgetChosenItem();
    // The first failing check's message, or empty when everything typed may be used.
    QString FirstFailure() const;

    TCallList& CallList;
    std::function<void()> StoreCallList;
    TDialogSeam& Seam;
    bool ChooseCallToText = false; // on the coming activation
};
