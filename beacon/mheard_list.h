// The player list window: the stations heard, copied to the clipboard or called from here.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QTableWidget;
class TDialogSeam;
class THeardList;

class TForm5 : public QDialog {
    Q_OBJECT
  public:
    // "Connect to station" hands the chosen row's port and callsign texts to connectTo;
    // "Copy to Clipboard" hands the list's text to copyText.
    TForm5(const THeardList& list,
           std::function<void(const std::string& port, const std::string& call)> connectTo,
           std::function<void(const std::string& text)> copyText, QWidget* parent = nullptr);

    QMenuBar* MainMenu1;
    QTableWidget* StringGrid1; // row 0 of the design is the fixed heading row
    QMenu* PopupMenu1;
    QAction* Connecttostation1;
    QAction* CopytoClipboard1; // in the menu bar and in the pop-up menu

    void FormCreate();
    // The last column takes the width the others leave.
    void FormResize();
    void Connecttostation1Click();
    void CopytoClipboard1Click();
    // The caption and the grid from the heard list as it is now.
    void ShowHeardList();

    // While the window is shown: the grid and caption again from the heard list after it
    // changed. A row the operator chose stays on its station (callsign and port); until one
    // is chosen the newest stays chosen. Does nothing while the window is closed, as opening
    // fills it anyway.
    void Refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The pop-up menu at the chosen row, its first item ready for Enter.
    void PopUpFromKeyboard();
    void SetCell(int row, int column, const QString& text);
    QString CellText(int row, int column) const;

    const THeardList& List;
    std::function<void(const std::string&, const std::string&)> ConnectTo;
    std::function<void(const std::string&)> CopyText;

    // Kept up to date while open: whether the operator has chosen a row himself.
    void WatchChosenRow();
    bool RowChosen = false;
    bool Refreshing = false;
};
