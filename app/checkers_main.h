// The main window: the Qt shell around the station, implementing its view seam.
#pragma once

#include "agw/agw_socket.h"
#include "app/station.h"
#include "app/view.h"

#include <QIcon>
#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class TAnnouncer;
class TBoardImage;
class TDialogSeam;
class TForm2;
class TForm4;
class TForm5;
class TForm6;
class TGameRecordWindow;
class TStationBoardSource;
class TMonitorWindow;
class TComputerWorker;
class TPracticeForm;

class TForm1 : public QMainWindow, public TView {
    Q_OBJECT
  public:
    TForm1(TDialogSeam& seam, const QString& programFolder, QWidget* parent = nullptr);
    ~TForm1() override;

    TStation& Station() { return *StationState; }
    TDialogSeam& Seam() { return DialogSeam; }
    QToolButton* Button(TToolButton button) const;
    QLabel* Panel(TPanel panel) const;

    // Menu handlers.
    void Savegamerecord1Click();
    void Opengamerecord1Click();
    void Exit1Click();
    // Closes as the close box does but without the question while a link is up, an open
    // dialog answered as Cancel: the desktop session or the terminal is ending.
    void CloseWithoutQuestion();
    void Stationsetup1Click();
    void Gamerecord1Click();
    void About2Click();

    // TView.
    void SetPanelText(TPanel panel, const std::string& text) override;
    void SetLabelText(TLabel label, const std::string& text) override;
    void EnableButton(TToolButton button, bool enabled) override;
    void PressButton(TToolButton button, bool down) override;
    void Warn(const std::string& text) override;
    void Inform(const std::string& text) override;
    bool Ask(const std::string& text, TDefaultAnswer defaultAnswer) override;
    void ShowError(const std::string& text) override;
    void PostWarning(const std::string& text, std::function<void()> closed) override;
    void DrawBackground() override;
    void DrawPieces() override;
    void DrawLastMoveOutline() override;
    void DrawDraggedPiece(int x, int y) override;
    void AppendChatLine(const std::string& text, TColour colour) override;
    void SetAppIcon(int index) override;
    void Attention(bool beep) override;
    int WindowTop() const override;
    int WindowLeft() const override;
    void SetWindowTop(int top) override;
    void SetWindowLeft(int left) override;
    std::optional<std::pair<int, int>> RecordWindowPlace() const override;
    void SetRecordWindowPlace(int left, int top) override;
    void RunFirstSetup() override;
    void SetTitle(const std::string& title) override;
    void SetClipboardText(const std::string& text) override;
    std::optional<std::string> ChooseOpenFile(const std::string& folder) override;
    std::optional<std::string> ChooseSaveFile(const std::string& folder) override;
    std::optional<std::string> ChooseRecordFile(const std::string& folder) override;
    std::optional<std::string> ChooseRecordToRead(const std::string& folder) override;
    void ShowReadRecord(const TPdnRecord& record) override;
    void ShowLiveGame() override;
    void ShowGameEndItem(TGameEndItem item, bool shown) override;

    // --- Playing by keyboard and by ear ------------------------------------------------
    // Lines said while one event is handled are said together, once it has been handled.
    void Announce(const std::string& text) override;
    void ShowBoardCursor() override;
    // "Help", "Keyboard": the keys in short.
    void Keyboard1Click();
    QAction* Keyboard1 = nullptr;
    TAnnouncer* Announcer = nullptr;

    // --- Practice game ---
    // "Play against the computer...": asks the colour and the level, then the game begins.
    void Playagainstcomputer1Click();
    void EnablePractice(bool enabled) override;
    QAction* Playagainstcomputer1 = nullptr;
    TPracticeForm* PracticeForm = nullptr;     // made when first asked for
    TComputerWorker* ComputerWorker = nullptr; // the computer's search, off this thread

    QToolBar* ToolBar1 = nullptr;
    QFrame* Panel2 = nullptr;
    TBoardImage* BoardImage = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* ChatText = nullptr;
    QLineEdit* ChatEdit = nullptr;
    QFrame* Panel3 = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* Savegamerecord1 = nullptr;
    QAction* Opengamerecord1 = nullptr;
    QAction* Exit1 = nullptr;
    QAction* Stationsetup1 = nullptr;
    QAction* Gamerecord1 = nullptr;
    QAction* About2 = nullptr;
    // The menu "Game": a draw offered or accepted, a game resigned.
    QMenu* Game1 = nullptr;
    QAction* OfferDraw1 = nullptr;
    QAction* AcceptDraw1 = nullptr;
    QAction* Resign1 = nullptr;
    TForm2* Form2 = nullptr;
    TForm6* Form6 = nullptr;
    TForm4* Form4 = nullptr;
    TForm5* Form5 = nullptr;
    TGameRecordWindow* GameRecordWindow = nullptr; // "Game record", made when first opened
    std::array<QIcon, 2> AppIconList;

    // --- Monitor and live player list ------------------------------------------------------
    // "View", "Monitor": the non-modal Monitor window over the station's monitor log, made
    // when first opened, at the place the settings kept when that is on a screen.
    QAction* Monitor1 = nullptr;
    TMonitorWindow* MonitorWindow = nullptr;
    void Monitor1Click();
    std::optional<TMonitorPlace> MonitorWindowPlace() const override;
    void SetMonitorWindowPlace(const TMonitorPlace& place) override;
    // An open player list shows the stations heard at once.
    void HeardListChanged() override;
    void RadioPortsChanged() override;
    // The place read from the settings before the window is made.
    std::optional<TMonitorPlace> MonitorPlace;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The game record window, when open, moves along with this window.
    void moveEvent(QMoveEvent* event) override;

  private:
    void BuildMenu();
    void BuildGameMenu();
    void BuildToolBar(QWidget* client);
    void BuildGameArea(QWidget* client);
    void BuildStatusBar(QWidget* client);
    QLabel* AddStatusPanel(QWidget* bar, const char* name, int left, int width);
    void ApplicationStateChanged(Qt::ApplicationState state);
    void ChatEditKeyDown();
    void WaitForLinksClosed();
    // The game record window, made and joined to the board and the station when first needed.
    TGameRecordWindow& RecordWindow();
    void ShowRecordWindow();

    TDialogSeam& DialogSeam;
    TAGWSocket* AGWSocket = nullptr;
    std::unique_ptr<TStation> StationState;
    std::array<QToolButton*, 12> ToolButtons{};
    std::array<QLabel*, 4> Panels{};
    QLabel* Panel9 = nullptr;
    // The hint panel's own width; a hint too long for it may take the link panel's room.
    int HintPanelWidth = 0;
    void FitHintPanel();
    bool WasMinimized = false;
    bool EndingWithoutQuestion = false;
    // The record window's place read from the settings before that window is made.
    std::optional<QPoint> RecordPlace;
    bool ChatHasLines = false;
    // The board's cells for assistive technology; the words still to be said.
    std::unique_ptr<TStationBoardSource> BoardSource;
    QStringList PendingWords;
    void SayPendingWords();
};
