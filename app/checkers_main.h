// The main window: the Qt shell around the station, implementing its view seam.
#pragma once

#include "agw/agw_socket.h"
#include "app/chat_history.h"
#include "app/station.h"
#include "app/view.h"

#include <QIcon>
#include <QMainWindow>
#include <QPoint>
#include <QStatusBar>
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
class QResizeEvent;
class QShowEvent;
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
class TGameListDialog;
class TPositionEditor;
class TSearchThread;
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
    std::optional<size_t> ChooseGame(const std::string& fileName, const TGameList& games) override;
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
    // "View", "Game state" (Ctrl+I): says whose move it is, the last move, the players and
    // the link. "View", "Chat history" (Ctrl+H): the focus to the chat history.
    void GameState1Click();
    QAction* GameState1 = nullptr;
    QAction* ChatHistory1 = nullptr;
    TAnnouncer* Announcer = nullptr;

    // --- Practice game ---
    // "Play against the computer...": asks the colour and the level, then the game begins.
    void Playagainstcomputer1Click();
    void EnablePractice(bool enabled) override;
    QAction* Playagainstcomputer1 = nullptr;
    TPracticeForm* PracticeForm = nullptr;     // made when first asked for
    TComputerWorker* ComputerWorker = nullptr; // the computer's search, off this thread

    TGameListDialog* GameList = nullptr;       // made when first asked for
    TPositionEditor* PositionEditor = nullptr; // made when first asked for
    void SetUpPosition();
    // The record window's review, on a search thread of its own; made when first asked for.
    std::unique_ptr<TSearchThread> ReviewSearch;

    QToolBar* ToolBar1 = nullptr;
    QFrame* Panel2 = nullptr;
    TBoardImage* BoardImage = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    TChatHistory* ChatText = nullptr;
    QLineEdit* ChatEdit = nullptr;
    QStatusBar* Panel3 = nullptr;
    QTimer* Timer1 = nullptr;
    QAction* Savegamerecord1 = nullptr;
    QAction* Opengamerecord1 = nullptr;
    QAction* Gamesplayed1 = nullptr;
    QAction* Setupposition1 = nullptr;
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

    // --- A window that fits the screen and the eyes ---------------------------------------
    // "View": "Resizable window", "Larger text", "Smaller text", "Normal text" and
    // "High-contrast board". The fixed window keeps the designed layout and text.
    QAction* Resizablewindow1 = nullptr;
    QAction* Largertext1 = nullptr;
    QAction* Smallertext1 = nullptr;
    QAction* Normaltext1 = nullptr;
    QAction* Highcontrastboard1 = nullptr;
    TWindowShape WindowShape() const override;
    void SetWindowShape(const TWindowShape& shape) override;
    TBoardGeometry BoardGeometry() const override;
    // Places the tool bar, the board, the labels, the chat and the status panels in a client
    // area of the given size, with the text at textScale percent. The designed client area at
    // 100 percent is the designed layout, which the fixed window keeps.
    void PlaceWidgets(QSize client, int textScale);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The resizable window is brought onto its screen, frame and all.
    void showEvent(QShowEvent* event) override;
    // The client area of the resizable window lays itself out whenever it changes size.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The game record window, when open, moves along with this window.
    void moveEvent(QMoveEvent* event) override;

  private:
    void BuildMenu();
    void BuildGameMenu();
    void BuildToolBar(QWidget* client);
    void BuildGameArea(QWidget* client);
    void BuildStatusBar(QWidget* client);
    QLabel* AddStatusPanel(QWidget* bar, const char* name);
    void PlaceStatusPanels(int width, int height, int textScale);
    // Panel4, Panel5, Panel6, the least for Panel1, and the spacer Panel9.
    std::array<int, 5> StatusPanelWidths(int textScale) const;
    void BuildViewMenu(QMenu* view);
    void ApplyWindowShape();
    void ApplyTextScale(int textScale);
    void FitLabelText(QLabel* label);
    void StepTextScale(int direction); // +1 larger, -1 smaller, 0 designed
    void FitWindowOnScreen();
    // The record window, the monitor and the player list keep their places beside this one.
    void MoveWindowsAlong(const QRect& before, const QRect& after, bool grown);
    void ApplicationStateChanged(Qt::ApplicationState state);
    void ChatEditKeyDown();
    void WaitForLinksClosed();
    // The game record window, made and joined to the board and the station when first needed.
    TGameRecordWindow& RecordWindow();
    // The chat area in screen coordinates, which a window beside the game may cover last.
    QRect ChatArea() const;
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
    TWindowShape Shape;
    int AppliedTextScale = 100; // the text size the widgets show now
    bool FitOnceFramed = false; // shown, the frame not yet known
    // The board's cells for assistive technology; the words still to be said.
    std::unique_ptr<TStationBoardSource> BoardSource;
    QStringList PendingWords;
    // The engine panel's text and the one before it.
    std::string EngineText, EngineTextBefore;
    void SayPendingWords();
};
