// The main window TForm1: menu, tool bar, board, labels, chat and status panels around
// the station, and the view seam the station draws and asks through.
#include "app/checkers_main.h"

#include "app/about.h"
#include "app/announcer.h"
#include "app/app_icons.h"
#include "app/board_access_source.h"
#include "app/computer_worker.h"
#include "app/keyboard_summary.h"
#include "app/station_windows.h"
#include "base/dialog_seam.h"
#include "base/latin1.h"
#include "beacon/heard_list.h"
#include "beacon/mheard_list.h"
#include "dialogs/connect_form.h"
#include "dialogs/practice_form.h"
#include "dialogs/station_setup.h"
#include "views/board_accessible.h"
#include "views/board_view.h"
#include "views/game_record_window.h"
#include "views/monitor_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace {

constexpr int ClientWidth = 642;
constexpr int ClientHeight = 495;
constexpr int DesignedLeft = 248;
constexpr int DesignedTop = 104;
// The longest the program waits at close for the engine to report its links closed.
constexpr int CloseWaitMs = 2000;
// How often the engine is asked for a closing link's outstanding frames during that wait.
constexpr int ClosingAskMs = 100;
const char* const GameFileFilter = "Game save files (*.sav)";
// The chat history keeps this many of the newest lines; older ones leave at the top, so a long
// evening or a flooding station costs bounded memory.
constexpr int ChatHistoryLines = 10000;
// A status panel's sunken frame and the room between it and the text, in pixels.
constexpr int StatusPanelFrame = 1;
constexpr int StatusPanelIndent = 4;
// The type of the player labels, and the smallest it shrinks to for a long name.
constexpr int LabelPixels = 16;
constexpr int SmallestLabelPixels = 11;

struct TButtonInfo {
    TToolButton Button;
    const char* Name;
    const char* Hint;
    bool Separator; // a separator goes before this button
};

// In tool bar order.
const TButtonInfo ButtonInfos[] = {
    {TToolButton::NewGame, "ToolButton1", "New game", false},
    {TToolButton::LoadGame, "ToolButton2", "Load game", false},
    {TToolButton::SaveGame, "ToolButton3", "Save game", false},
    {TToolButton::StartGame, "ToolButton5", "Start game", true},
    {TToolButton::StopGame, "ToolButton6", "Stop game", false},
    {TToolButton::Connect, "ToolButton8", "Connect", true},
    {TToolButton::Disconnect, "ToolButton9", "Disconnect", false},
    {TToolButton::ServerAsWhite, "ToolButton11", "Server as White", true},
    {TToolButton::ServerAsBlack, "ToolButton12", "Server as Black", false},
    {TToolButton::RotateBoard, "ToolButton14", "Rotate board", true},
    {TToolButton::SendBeacon, "ToolButton17", "Send beacon", true},
    {TToolButton::PlayerList, "ToolButton16", "Player list", false},
};

// The program's own messages and the names of local files, held as UTF-8. Text that came over
// the link or from the engine (callsigns, chat, heard stations) is Latin-1 bytes instead.
QString LocalText(const std::string& text) {
    return QString::fromStdString(text);
}

// The name a file dialog gave, or nothing when it was cancelled.
std::optional<std::string> ChosenFile(const QString& name) {
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

QFont BoldFont(const QFont& base, int pixels) {
    QFont font = base;
    font.setBold(true);
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TForm1::TForm1(TDialogSeam& seam, const QString& programFolder, QWidget* parent)
    : QMainWindow(parent), DialogSeam(seam) {
    setObjectName("Form1");
    // Fixed single border with the system menu and minimise, but no maximise.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    AppIconList = {AppIconPicture(0), AppIconPicture(1)};

    AGWSocket = new TAGWSocket(this);
    StationState = std::make_unique<TStation>(*this, *AGWSocket, programFolder.toStdString());
    AGWSocket->SetEvents(StationState.get());
    ComputerWorker = new TComputerWorker(this);
    StationState->Computer = ComputerWorker;

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    BuildMenu();
    BuildToolBar(client);
    BuildGameArea(client);
    BuildStatusBar(client);
    setWindowTitle(AppCaption);
    setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    move(DesignedLeft, DesignedTop); // the default place LoadSettings falls back to

    // The station setup opens at a first start, before the engine is opened.
    Form2 = new TForm2(DialogSeam, this);
    // The board widget made its bitmaps when it was created.
    StationState->FormCreate();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { StationState->TimerTick(); });
    Timer1->start();

    // The other windows, hidden, in this order: about box, connect dialog, player list.
    Form6 = new TForm6(this);
    // The connect dialog reads the call list into the station, so it comes after FormCreate.
    Form4 = new TForm4(
        StationState->CallList, [this] { StationState->SaveCallList(); }, DialogSeam, this);
    Form5 = new TForm5(
        StationState->HeardList(),
        [this](const std::string& port, const std::string& call) {
            StationState->ConnectToCall(port, call);
        },
        [this](const std::string& text) { SetClipboardText(text); }, this);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &TForm1::ApplicationStateChanged);
}

TForm1::~TForm1() {
    // The board's cells read the station, which goes before the board does.
    SetBoardAccessSource(BoardImage, nullptr);
    // The dialogs and the socket refer to the station, so they go before it does.
    delete MonitorWindow;
    delete GameRecordWindow;
    delete Form5;
    delete Form4;
    delete Form6;
    delete Form2;
    AGWSocket->SetEvents(nullptr);
    delete AGWSocket;
    // Its search ends and its thread is joined while the station it answers still exists.
    StationState->Computer = nullptr;
    delete ComputerWorker;
}

void TForm1::BuildMenu() {
    // Alt and the underlined letter open a menu: Alt+F "File", then X "Exit"; Alt+V "View",
    // then G "Game record" or M "Monitor"; Alt+A "About".
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("File1");
    Opengamerecord1 = file->addAction("&Open game record...", this, &TForm1::Opengamerecord1Click);
    Opengamerecord1->setObjectName("Opengamerecord1");
    Savegamerecord1 = file->addAction("Save game &record...", this, &TForm1::Savegamerecord1Click);
    Savegamerecord1->setObjectName("Savegamerecord1");
    Playagainstcomputer1 =
        file->addAction("&Play against the computer...", this, &TForm1::Playagainstcomputer1Click);
    Playagainstcomputer1->setObjectName("Playagainstcomputer1");
    file->addSeparator();
    Exit1 = file->addAction("E&xit", this, &TForm1::Exit1Click);
    Exit1->setObjectName("Exit1");
    QMenu* settings = menuBar()->addMenu("&Settings");
    settings->setObjectName("Settings1");
    Stationsetup1 = settings->addAction("&Station Setup", this, &TForm1::Stationsetup1Click);
    Stationsetup1->setObjectName("Stationsetup1");
    QMenu* view = menuBar()->addMenu("&View");
    view->setObjectName("View1");
    Gamerecord1 = view->addAction("&Game record", this, &TForm1::Gamerecord1Click);
    Gamerecord1->setObjectName("Gamerecord1");
    Monitor1 = view->addAction("&Monitor", this, &TForm1::Monitor1Click);
    Monitor1->setObjectName("Monitor1");
    BuildGameMenu();
    About2 = menuBar()->addAction("&About", this, &TForm1::About2Click);
    About2->setObjectName("About2");
    // Alt+H "Help", then K "Keyboard", before "About".
    QMenu* help = new QMenu("&Help", menuBar());
    help->setObjectName("Help1");
    menuBar()->insertMenu(About2, help);
    Keyboard1 = help->addAction("&Keyboard", this, &TForm1::Keyboard1Click);
    Keyboard1->setObjectName("Keyboard1");
}

void TForm1::BuildGameMenu() {
    // Alt+G, then D "Offer a draw", A "Accept the draw", R "Resign". The items are there
    // only while they can be used, and the menu only while one of them is.
    Game1 = menuBar()->addMenu("&Game");
    Game1->setObjectName("Game1");
    TStation& st = *StationState;
    OfferDraw1 = Game1->addAction("Offer a &draw", this, [&st] { st.OfferDrawClick(); });
    OfferDraw1->setObjectName("OfferDraw1");
    AcceptDraw1 = Game1->addAction("&Accept the draw", this, [&st] { st.AcceptDrawClick(); });
    AcceptDraw1->setObjectName("AcceptDraw1");
    Game1->addSeparator();
    Resign1 = Game1->addAction("&Resign", this, [&st] { st.ResignClick(); });
    Resign1->setObjectName("Resign1");
    for (TGameEndItem item :
         {TGameEndItem::OfferDraw, TGameEndItem::AcceptDraw, TGameEndItem::Resign})
        ShowGameEndItem(item, false);
}

void TForm1::ShowGameEndItem(TGameEndItem item, bool shown) {
    QAction* action = item == TGameEndItem::OfferDraw    ? OfferDraw1
                      : item == TGameEndItem::AcceptDraw ? AcceptDraw1
                                                         : Resign1;
    if (action == nullptr) return;
    action->setVisible(shown);
    bool any = false;
    for (QAction* each : Game1->actions())
        any = any || (each->isVisible() && !each->isSeparator());
    Game1->menuAction()->setVisible(any);
}

void TForm1::BuildToolBar(QWidget* client) {
    ToolBar1 = new QToolBar(client);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setGeometry(0, 0, ClientWidth, 29);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setStyleSheet("QToolBar { border: none; border-bottom: 1px solid palette(mid); "
                            "padding: 1px 2px; spacing: 1px; }"
                            "QToolButton { padding: 3px; }");
    for (const auto& info : ButtonInfos) {
        if (info.Separator) ToolBar1->addSeparator();
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(info.Name);
        button->setIcon(ToolButtonPicture(info.Button));
        button->setToolTip(info.Hint);
        button->setAccessibleName(info.Hint);
        button->setAutoRaise(true);
        // Reached with Tab and pressed with Space; a mouse click leaves the focus where it is.
        button->setFocusPolicy(Qt::TabFocus);
        ToolBar1->addWidget(button);
        ToolButtons[static_cast<size_t>(info.Button)] = button;
    }
    // The server's colour: two check buttons, the station decides which one is down.
    for (TToolButton b : {TToolButton::ServerAsWhite, TToolButton::ServerAsBlack})
        Button(b)->setCheckable(true);

    TStation& st = *StationState;
    auto on = [this](TToolButton b, auto handler) {
        connect(Button(b), &QToolButton::clicked, this, handler);
    };
    on(TToolButton::NewGame, [&st] { st.ToolButton1Click(); });
    on(TToolButton::LoadGame, [&st] { st.ToolButton2Click(); });
    on(TToolButton::SaveGame, [&st] { st.ToolButton3Click(); });
    on(TToolButton::StartGame, [&st] { st.ToolButton5Click(); });
    on(TToolButton::StopGame, [&st] { st.ToolButton6Click(); });
    on(TToolButton::Connect, [this] { ToolButton8Click(*StationState, *Form4, DialogSeam); });
    on(TToolButton::Disconnect, [&st] { st.ToolButton9Click(); });
    on(TToolButton::ServerAsWhite, [&st] { st.ToolButton11Click(); });
    on(TToolButton::ServerAsBlack, [&st] { st.ToolButton12Click(); });
    on(TToolButton::RotateBoard, [&st] { st.ToolButton14Click(); });
    on(TToolButton::SendBeacon, [&st] { st.ToolButton17Click(); });
    on(TToolButton::PlayerList, [this] { ToolButton16Click(*Form5, DialogSeam); });
}

void TForm1::BuildGameArea(QWidget* client) {
    Panel2 = new QFrame(client);
    Panel2->setObjectName("Panel2");
    Panel2->setGeometry(4, 34, 432, 432);
    BoardImage = new TBoardImage(StationState->Session, Panel2);
    BoardImage->setObjectName("BoardImage");
    TStation& st = *StationState;
    connect(BoardImage, &TBoardImage::MouseDown, this,
            [&st](bool left, int x, int y) { st.BoardImageMouseDown(left, x, y); });
    connect(BoardImage, &TBoardImage::MouseMove, this,
            [&st](bool left, int x, int y) { st.BoardImageMouseMove(left, x, y); });
    connect(BoardImage, &TBoardImage::MouseUp, this,
            [&st](bool left, int x, int y) { st.BoardImageMouseUp(left, x, y); });
    // Only a record window can have put a viewed position on the board.
    connect(BoardImage, &TBoardImage::LiveWanted, this, [this] {
        if (GameRecordWindow != nullptr) GameRecordWindow->ShowLive();
    });
    BoardImage->setGeometry(0, 0, 432, 432);
    // The board by keyboard and for screen readers: the station's cursor, its keys, the
    // accessible table over the station, and the announcer.
    BoardImage->SetCursor(&st.Cursor);
    connect(BoardImage, &TBoardImage::CursorKey, this, [&st](TCursorKey key) { st.BoardKey(key); });
    BoardSource = std::make_unique<TStationBoardSource>(st);
    SetBoardAccessSource(BoardImage, BoardSource.get());
    Announcer = new TAnnouncer(this);

    const QFont bold = BoldFont(font(), LabelPixels);
    auto makeLabel = [&](const char* name, int top, const char* text) {
        auto* label = new QLabel(text, client);
        label->setObjectName(name);
        label->setFont(bold);
        // The labels grow with the callsigns shown after "WHITE: " and "BLACK: ".
        label->setGeometry(448, top, ClientWidth - 448 - 2, 20);
        return label;
    };
    Label1 = makeLabel("Label1", 40, "WHITE: ");
    Label2 = makeLabel("Label2", 64, "BLACK: ");
    Label3 = makeLabel("Label3", 88, "");
    QPalette red = Label3->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label3->setPalette(red);

    GroupBox1 = new QGroupBox("Chat", client);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(440, 120, 201, 345);
    // A plain-text history: each line is a block of its own with its colour, never markup, and
    // appending a line costs the same however long the history has grown.
    ChatText = new QPlainTextEdit(GroupBox1);
    ChatText->setObjectName("ChatText");
    ChatText->setGeometry(1, 19, 198, 300);
    ChatText->setReadOnly(true);
    ChatText->setUndoRedoEnabled(false);
    ChatText->setMaximumBlockCount(ChatHistoryLines);
    ChatText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ChatText->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    ChatText->setAccessibleName("Chat history");
    // The selection stays as visible as it was when the history loses the focus.
    QPalette keep = ChatText->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        keep.setColor(QPalette::Inactive, role, keep.color(QPalette::Active, role));
    ChatText->setPalette(keep);
    ChatEdit = new QLineEdit(GroupBox1);
    ChatEdit->setObjectName("ChatEdit");
    ChatEdit->setGeometry(1, 321, 198, 21);
    ChatEdit->setAccessibleName("Chat");
    connect(ChatEdit, &QLineEdit::returnPressed, this, &TForm1::ChatEditKeyDown);
}

QLabel* TForm1::AddStatusPanel(QWidget* bar, const char* name, int left, int width) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(name);
    panel->setGeometry(left, 2, width, 21);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(StatusPanelFrame);
    panel->setIndent(StatusPanelIndent);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return panel;
}

void TForm1::BuildStatusBar(QWidget* client) {
    Panel3 = new QFrame(client);
    Panel3->setObjectName("Panel3");
    Panel3->setGeometry(0, ClientHeight - 24, ClientWidth, 24);
    Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // From the right: Panel4, Panel5, Panel6, Panel1; the spacer Panel9 is on the far left.
    // The four written panels fill the rest of the width. Panel5 and Panel6 are as wide as
    // their longest texts ("Buffer: 255", the count being held at 255, and "Disconnecting
    // from 1:VK2ABC-15") need in the window's font, at least their designed widths; Panel1,
    // whose longest text is much shorter than the panel, gives up the pixels.
    const auto room = [&](const char* longest, int designed) {
        return std::max(designed, Panel3->fontMetrics().horizontalAdvance(longest) +
                                      2 * (StatusPanelIndent + StatusPanelFrame));
    };
    const int bufferWidth = room("Buffer: 255", 58);
    const int linkWidth = room("Disconnecting from 1:VK2ABC-15", 200);
    int right = ClientWidth;
    auto place = [&](const char* name, int width) {
        right -= width;
        return AddStatusPanel(Panel3, name, right, width);
    };
    Panels[static_cast<size_t>(TPanel::Engine)] = place("Panel4", 86);
    Panels[static_cast<size_t>(TPanel::Buffer)] = place("Panel5", bufferWidth);
    Panels[static_cast<size_t>(TPanel::Link)] = place("Panel6", linkWidth);
    HintPanelWidth = right - 26;
    Panels[static_cast<size_t>(TPanel::Hint)] = place("Panel1", HintPanelWidth);
    Panel9 = AddStatusPanel(Panel3, "Panel9", 0, 26);
    Panel9->setFrameStyle(QFrame::NoFrame); // an empty spacer, nothing writes there
    Panel(TPanel::Buffer)->setText("Buffer: 0");
    Panel(TPanel::Engine)->setText("TNC Inactive");
    Panel(TPanel::Link)->setText("Not connected");
}

QToolButton* TForm1::Button(TToolButton button) const {
    return ToolButtons[static_cast<size_t>(button)];
}

QLabel* TForm1::Panel(TPanel panel) const {
    return Panels[static_cast<size_t>(panel)];
}

void TForm1::Savegamerecord1Click() {
    StationState->SaveGameRecord();
}

void TForm1::Opengamerecord1Click() {
    StationState->OpenGameRecord();
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::CloseWithoutQuestion() {
    if (EndingWithoutQuestion) return;
    EndingWithoutQuestion = true;
    // A dialog open now, the close question too, is cancelled so that its loop returns; the
    // close then runs from the main loop.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog != nullptr && dialog->isVisible() && dialog->isModal()) dialog->reject();
    }
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void TForm1::Stationsetup1Click() {
    RunStationSetup(*StationState, *Form2, DialogSeam);
}

void TForm1::Gamerecord1Click() {
    ShowRecordWindow();
}

TGameRecordWindow& TForm1::RecordWindow() {
    // Made when first asked for, as most evenings never open it; from then on it follows the
    // record, also while it is hidden.
    if (GameRecordWindow == nullptr) {
        GameRecordWindow = new TGameRecordWindow(StationState->Session, this);
        GameRecordWindow->Place = RecordPlace;
        TGameRecordWindow* window = GameRecordWindow;
        connect(window, &TGameRecordWindow::positionSelected, this,
                [this, window](const std::string& boardText, const std::vector<TSquareAt>& path) {
                    BoardImage->ShowViewed(boardText, path,
                                           FromLatin1(window->Browser().ViewingText()));
                });
        connect(window, &TGameRecordWindow::liveSelected, BoardImage, &TBoardImage::ShowGame);
        connect(window, &TGameRecordWindow::playFromHere, this,
                [this](const std::string& boardText) { StationState->PlayFromHere(boardText); });
        // A closed window leaves no viewed position behind on the board.
        connect(window, &QDialog::finished, window, &TGameRecordWindow::ShowLive);
    }
    return *GameRecordWindow;
}

void TForm1::ShowRecordWindow() {
    RecordWindow().ShowBeside(QRect(GroupBox1->mapToGlobal(QPoint(0, 0)), GroupBox1->size()));
}

void TForm1::About2Click() {
    DialogSeam.Exec(Form6);
}

void TForm1::ChatEditKeyDown() {
    if (StationState->ChatEditEnter(ToLatin1(ChatEdit->text()))) ChatEdit->clear();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (StationState->AppClosing) { // already shut down once
        event->accept();
        return;
    }
    if (!EndingWithoutQuestion && !StationState->FormCloseQuery()) {
        event->ignore();
        return;
    }
    Timer1->stop();
    StationState->BeginClose();
    WaitForLinksClosed();
    StationState->FormClose();
    event->accept();
}

void TForm1::WaitForLinksClosed() {
    if (!StationState->LinksClosing()) return;
    // The engine's frames keep coming in meanwhile; the operator's input waits.
    QEventLoop wait;
    QTimer::singleShot(CloseWaitMs, &wait, &QEventLoop::quit);
    connect(AGWSocket, &TAGWSocket::EventHandled, &wait, [this, &wait] {
        if (!StationState->LinksClosing()) wait.quit();
    });
    // The link is ended once the engine says its last lines are through.
    QTimer ask;
    connect(&ask, &QTimer::timeout, &wait, [this] { StationState->ClosingTick(); });
    ask.start(ClosingAskMs);
    StationState->ClosingTick();
    wait.exec(QEventLoop::ExcludeUserInputEvents);
}

void TForm1::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimized = isMinimized();
        if (minimized && !WasMinimized) StationState->ApplicationEvents1Minimize();
        if (!minimized && WasMinimized) StationState->ApplicationEvents1Restore();
        WasMinimized = minimized;
    }
    QMainWindow::changeEvent(event);
}

void TForm1::moveEvent(QMoveEvent* event) {
    if (GameRecordWindow != nullptr && GameRecordWindow->isVisible())
        GameRecordWindow->move(GameRecordWindow->pos() + event->pos() - event->oldPos());
    QMainWindow::moveEvent(event);
}

void TForm1::ApplicationStateChanged(Qt::ApplicationState state) {
    if (StationState->AppClosing) return;
    if (state == Qt::ApplicationActive)
        StationState->ApplicationEvents1Activate();
    else
        StationState->ApplicationEvents1Deactivate();
}

// --- TView -----------------------------------------------------------------------------

void TForm1::SetPanelText(TPanel panel, const std::string& text) {
    Panel(panel)->setText(FromLatin1(text));
    if (panel == TPanel::Hint || panel == TPanel::Link) FitHintPanel();
}

void TForm1::FitHintPanel() {
    QLabel* hint = Panel(TPanel::Hint);
    QLabel* link = Panel(TPanel::Link);
    // A hint too long for its panel (why nothing is sent without a callsign) is shown whole
    // over the link panel's room while no link is up: that panel says only "Not connected".
    const int needed = hint->fontMetrics().horizontalAdvance(hint->text()) +
                       2 * (StatusPanelIndent + StatusPanelFrame);
    const bool widen = needed > HintPanelWidth && StationState &&
                       StationState->Links.Channel(0).LinkState == lsNotConnected;
    hint->resize(widen ? HintPanelWidth + link->width() : HintPanelWidth, hint->height());
    link->setVisible(!widen);
}

void TForm1::SetLabelText(TLabel label, const std::string& text) {
    QLabel* target = label == TLabel::White ? Label1 : label == TLabel::Black ? Label2 : Label3;
    target->setText(FromLatin1(text));
    // A long name ("Computer (level 3)") is shown whole in a smaller type rather than cut off.
    QFont fitted = target->font();
    for (int pixels = LabelPixels; pixels >= SmallestLabelPixels; --pixels) {
        fitted.setPixelSize(pixels);
        if (QFontMetrics(fitted).horizontalAdvance(target->text()) <= target->width()) break;
    }
    target->setFont(fitted);
}

void TForm1::EnableButton(TToolButton button, bool enabled) {
    Button(button)->setEnabled(enabled);
}

void TForm1::PressButton(TToolButton button, bool down) {
    Button(button)->setChecked(down);
}

void TForm1::Warn(const std::string& text) {
    DialogSeam.Warn(this, LocalText(text));
}

void TForm1::Inform(const std::string& text) {
    DialogSeam.Inform(this, LocalText(text));
}

bool TForm1::Ask(const std::string& text, TDefaultAnswer defaultAnswer) {
    return DialogSeam.Ask(this, LocalText(text), defaultAnswer);
}

void TForm1::ShowError(const std::string& text) {
    DialogSeam.ShowError(this, LocalText(text));
}

void TForm1::PostWarning(const std::string& text, std::function<void()> closed) {
    // The socket does not report new bytes while its own read handler runs, so a box opened
    // there would hold up every frame until it is closed.
    QMetaObject::invokeMethod(
        this,
        [this, message = LocalText(text), closed = std::move(closed)] {
            if (!StationState->AppClosing) DialogSeam.Warn(this, message);
            if (closed) closed();
        },
        Qt::QueuedConnection);
}

void TForm1::DrawBackground() {
    BoardImage->DrawBackground(StationState->ReverseMask);
    // A turned board shows the cursor's square in another cell.
    BoardAccessChanged(BoardImage);
    BoardCursorMoved(BoardImage);
}

void TForm1::DrawPieces() {
    BoardImage->DrawPieces(StationState->ReverseMask);
    BoardAccessChanged(BoardImage);
}

void TForm1::DrawLastMoveOutline() {
    BoardImage->DrawLastMoveOutline(StationState->ReverseMask);
    BoardAccessChanged(BoardImage);
}

void TForm1::DrawDraggedPiece(int x, int y) {
    BoardImage->DrawDraggedPiece(x, y);
}

void TForm1::AppendChatLine(const std::string& text, TColour colour) {
    // Plain text only: a line from the other station is never read as markup or a link.
    QTextCursor cursor(ChatText->document());
    cursor.movePosition(QTextCursor::End);
    // Every line after the first opens a block of its own, an empty first line included.
    if (ChatHasLines) cursor.insertBlock();
    ChatHasLines = true;
    QTextCharFormat format;
    format.setForeground(QColor(colour.R, colour.G, colour.B));
    cursor.insertText(FromLatin1(text), format);
    ChatText->verticalScrollBar()->setValue(ChatText->verticalScrollBar()->maximum());
}

void TForm1::SetAppIcon(int index) {
    const QIcon& icon = AppIconList[index == 1 ? 1 : 0];
    setWindowIcon(icon);
    QApplication::setWindowIcon(icon);
}

void TForm1::Attention(bool beep) {
    DialogSeam.Alert(this, beep);
}

int TForm1::WindowTop() const {
    return pos().y();
}

int TForm1::WindowLeft() const {
    return pos().x();
}

void TForm1::SetWindowTop(int top) {
    move(pos().x(), top);
}

void TForm1::SetWindowLeft(int left) {
    move(left, pos().y());
}

std::optional<std::pair<int, int>> TForm1::RecordWindowPlace() const {
    const std::optional<QPoint> place = GameRecordWindow ? GameRecordWindow->Place : RecordPlace;
    if (!place) return std::nullopt;
    return std::pair{place->x(), place->y()};
}

void TForm1::SetRecordWindowPlace(int left, int top) {
    RecordPlace = QPoint(left, top);
    if (GameRecordWindow != nullptr) GameRecordWindow->Place = RecordPlace;
}

void TForm1::RunFirstSetup() {
    RunFirstStationSetup(*StationState, *Form2, DialogSeam);
}

void TForm1::SetTitle(const std::string& title) {
    // The callsign came from the settings file, one byte per character.
    setWindowTitle(FromLatin1(title));
}

void TForm1::SetClipboardText(const std::string& text) {
    // The texts come from the air, one byte per character.
    QApplication::clipboard()->setText(FromLatin1(text));
}

std::optional<std::string> TForm1::ChooseOpenFile(const std::string& folder) {
    return ChosenFile(DialogSeam.ChooseOpenFile(this, LocalText(folder), GameFileFilter));
}

std::optional<std::string> TForm1::ChooseSaveFile(const std::string& folder) {
    return ChosenFile(DialogSeam.ChooseSaveFile(this, LocalText(folder), GameFileFilter));
}

std::optional<std::string> TForm1::ChooseRecordFile(const std::string& folder) {
    return ChosenFile(DialogSeam.ChooseRecordFile(this, LocalText(folder)));
}

// --- Playing by keyboard and by ear ------------------------------------------------------

void TForm1::Announce(const std::string& text) {
    if (text.empty()) return;
    // A move that ends the game and the game's end, or a jump and the piece kept in hand,
    // are one line: a second announcement would cut off the first.
    if (PendingWords.isEmpty())
        QMetaObject::invokeMethod(this, &TForm1::SayPendingWords, Qt::QueuedConnection);
    // The words of the link (callsigns, chat) are Latin-1, the program's own are ASCII.
    PendingWords.append(FromLatin1(text));
}

void TForm1::SayPendingWords() {
    const QString words = PendingWords.join(QStringLiteral(". "));
    PendingWords.clear();
    if (!StationState->AppClosing) Announcer->Announce(words);
}

void TForm1::ShowBoardCursor() {
    BoardImage->CursorMoved();
    BoardCursorMoved(BoardImage);
}

void TForm1::Keyboard1Click() {
    DialogSeam.Inform(this, QString::fromLatin1(KeyboardSummary));
}

std::optional<std::string> TForm1::ChooseRecordToRead(const std::string& folder) {
    return ChosenFile(DialogSeam.ChooseRecordToRead(this, LocalText(folder)));
}

void TForm1::ShowReadRecord(const TPdnRecord& record) {
    ShowRecordWindow();
    RecordWindow().ShowReadRecord(record);
    // The arrow keys step through it at once.
    RecordWindow().Moves->setFocus();
}

void TForm1::ShowLiveGame() {
    if (GameRecordWindow != nullptr) GameRecordWindow->ShowLive();
}

// --- Monitor and live player list ------------------------------------------------------------

void TForm1::Monitor1Click() {
    if (MonitorWindow == nullptr) {
        MonitorWindow = new TMonitorWindow(StationState->MonitorLog, this);
        // A place on a screen that is no longer there would open the window where nobody
        // sees it; it then opens over the main window, in the size kept.
        if (MonitorPlace) {
            const TMonitorPlace& place = *MonitorPlace;
            const QPoint titleBar(place.Left + place.Width / 2, place.Top + 8);
            if (QGuiApplication::screenAt(titleBar) != nullptr)
                MonitorWindow->SetPlace(place);
            else
                MonitorWindow->resize(
                    std::max(place.Width, MonitorWindow->minimumSizeHint().width()),
                    std::max(place.Height, MonitorWindow->minimumSizeHint().height()));
        }
    }
    MonitorWindow->show();
    MonitorWindow->raise();
    MonitorWindow->activateWindow();
}

std::optional<TMonitorPlace> TForm1::MonitorWindowPlace() const {
    if (MonitorWindow != nullptr) return MonitorWindow->Place();
    return MonitorPlace;
}

void TForm1::SetMonitorWindowPlace(const TMonitorPlace& place) {
    MonitorPlace = place;
    if (MonitorWindow != nullptr) MonitorWindow->SetPlace(place);
}

void TForm1::HeardListChanged() {
    if (Form5 != nullptr) Form5->Refresh();
}

void TForm1::RadioPortsChanged() {
    // A dialog opened before the engine's answer came would have nothing to call on.
    if (Form4 != nullptr && Form4->isVisible())
        Form4->ShowRadioPorts(StationState->Engine.UsablePorts());
}

void TForm1::Playagainstcomputer1Click() {
    if (PracticeForm == nullptr) PracticeForm = new TPracticeForm(this);
    PracticeForm->Prepare(StationState->LastPracticeChoice);
    if (DialogSeam.Exec(PracticeForm) != QDialog::Accepted) return;
    StationState->PlayAgainstComputer(PracticeForm->Choice());
}

void TForm1::EnablePractice(bool enabled) {
    if (Playagainstcomputer1 != nullptr) Playagainstcomputer1->setEnabled(enabled);
}
