// The main window TForm1: menu, tool bar, board, labels, chat and status panels around
// the station, and the view seam the station draws and asks through.
#include "app/checkers_main.h"

#include "app/about.h"
#include "app/announcer.h"
#include "app/app_icons.h"
#include "app/board_access_source.h"
#include "app/chat_history.h"
#include "app/computer_worker.h"
#include "app/keyboard_summary.h"
#include "app/search_thread.h"
#include "app/station_windows.h"
#include "app/tool_bar_style.h"
#include "base/dialog_seam.h"
#include "base/latin1.h"
#include "beacon/heard_list.h"
#include "beacon/mheard_list.h"
#include "dialogs/connect_form.h"
#include "dialogs/game_list_dialog.h"
#include "dialogs/practice_form.h"
#include "dialogs/station_setup.h"
#include "game/record_place.h"
#include "game/spoken_text.h"
#include "views/beside_place.h"
#include "views/board_accessible.h"
#include "views/board_view.h"
#include "views/game_record_window.h"
#include "views/monitor_window.h"
#include "views/position_editor.h"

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
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindowStateChangeEvent>

#include <algorithm>
#include <numeric>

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
// The designed layout's lengths in the client area that the resizable window keeps: the tool
// bar's height, the board's margin, the chat column's width and the status bar's height.
constexpr int ToolBarHeight = 29;
constexpr int BoardMargin = 4;
constexpr int BoardTop = ToolBarHeight + 5;
constexpr int ChatColumnWidth = 201;
constexpr int StatusBarHeight = 24;
// The states in which the window system, not the window, sets the window's size.
constexpr Qt::WindowStates WidestStates =
    Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
// The text sizes "Larger text" and "Smaller text" step through, in percent.
constexpr int TextScales[] = {80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

// A designed length at the text size.
int Scaled(int designed, int textScale) {
    return (designed * textScale + 50) / 100;
}

// The window's font at the text size; at the designed size the font is inherited as it was.
QFont ScaledFont(int textScale) {
    if (textScale == 100) return QFont();
    QFont font = QApplication::font();
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * textScale / 100.0);
    else
        font.setPixelSize(Scaled(font.pixelSize(), textScale));
    return font;
}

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
    AppIconList = {AppIconPicture(0), AppIconPicture(1)};

    AGWSocket = new TAGWSocket(this);
    StationState = std::make_unique<TStation>(*this, *AGWSocket, programFolder.toStdString());
    AGWSocket->SetEvents(StationState.get());
    ComputerWorker = new TComputerWorker(this);
    StationState->SetComputer(ComputerWorker);

    auto* client = new QWidget(this);
    client->setObjectName("ClientArea");
    client->installEventFilter(this);
    setCentralWidget(client);
    BuildMenu();
    BuildToolBar(client);
    BuildGameArea(client);
    BuildStatusBar(client);
    setWindowTitle(AppCaption);
    ApplyWindowShape();              // the designed window until the settings say otherwise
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
    StationState->SetComputer(nullptr);
    delete ComputerWorker;
}

void TForm1::BuildMenu() {
    // Alt and the underlined letter open a menu: Alt+F "File", then X "Exit"; Alt+V "View",
    // then G "Game record" or M "Monitor"; Alt+A "About".
    QMenu* file = menuBar()->addMenu("&File");
    file->setObjectName("File1");
    Opengamerecord1 = file->addAction("&Open game record...", this, &TForm1::Opengamerecord1Click);
    Opengamerecord1->setObjectName("Opengamerecord1");
    Gamesplayed1 =
        file->addAction("&Games played...", this, [this] { StationState->OpenGamesPlayed(); });
    Gamesplayed1->setObjectName("Gamesplayed1");
    Setupposition1 = file->addAction("Set &up a position...", this, &TForm1::SetUpPosition);
    Setupposition1->setObjectName("Setupposition1");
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
    // By ear: the game's state said on demand, and the chat history read line by line.
    view->addSeparator();
    GameState1 = view->addAction("Game &state", this, &TForm1::GameState1Click);
    GameState1->setObjectName("GameState1");
    GameState1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    ChatHistory1 = view->addAction("&Chat history", this,
                                   [this] { ChatText->setFocus(Qt::ShortcutFocusReason); });
    ChatHistory1->setObjectName("ChatHistory1");
    ChatHistory1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    BuildViewMenu(view);
    BuildGameMenu();
    // A screen reader names the item a menu opens on, not the menu: the title is said too.
    for (QMenu* menu : {file, settings, view, Game1})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] {
            Announcer->Announce(menu->title().remove(QLatin1Char('&')) + QStringLiteral(" menu"));
        });
    About2 = menuBar()->addAction("&About", this, &TForm1::About2Click);
    About2->setObjectName("About2");
    // Alt+H "Help", then K "Keyboard", before "About".
    QMenu* help = new QMenu("&Help", menuBar());
    help->setObjectName("Help1");
    menuBar()->insertMenu(About2, help);
    Keyboard1 = help->addAction("&Keyboard", this, &TForm1::Keyboard1Click);
    Keyboard1->setObjectName("Keyboard1");
    connect(help, &QMenu::aboutToShow, this,
            [this] { Announcer->Announce(QStringLiteral("Help menu")); });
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
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    TToolBarStyle::Apply(*ToolBar1);
    for (const auto& info : ButtonInfos) {
        if (info.Separator) ToolBar1->addSeparator();
        auto* button = new QToolButton(ToolBar1);
        button->setObjectName(info.Name);
        button->setIcon(ToolButtonPicture(info.Button));
        button->setToolTip(info.Hint);
        button->setAccessibleName(info.Hint);
        button->setAutoRaise(true);
        TToolBarStyle::Apply(*button);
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
    // The game has begun by keys: the keys go to the board. A click leaves the focus be.
    on(TToolButton::StartGame, [this, &st] {
        const bool keyed = Button(TToolButton::StartGame)->hasFocus();
        st.ToolButton5Click();
        if (keyed && st.Session.Game().GameStarted) BoardImage->setFocus(Qt::OtherFocusReason);
    });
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
    // The board by keyboard and for screen readers: the station's cursor, its keys, the
    // accessible table over the station, and the announcer.
    BoardImage->SetCursor(&st.Cursor);
    connect(BoardImage, &TBoardImage::CursorKey, this, [&st](TCursorKey key) { st.BoardKey(key); });
    BoardSource = std::make_unique<TStationBoardSource>(st);
    SetBoardAccessSource(BoardImage, BoardSource.get());

    const QFont bold = BoldFont(font(), LabelPixels);
    auto makeLabel = [&](const char* name, const char* text) {
        auto* label = new QLabel(text, client);
        label->setObjectName(name);
        label->setFont(bold);
        return label;
    };
    Label1 = makeLabel("Label1", "WHITE: ");
    Label2 = makeLabel("Label2", "BLACK: ");
    Label3 = makeLabel("Label3", "");
    QPalette red = Label3->palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    Label3->setPalette(red);

    GroupBox1 = new QGroupBox("Chat", client);
    GroupBox1->setObjectName("GroupBox1");
    // A plain-text history: each line is a block of its own with its colour, never markup, and
    // appending a line costs the same however long the history has grown.
    ChatText = new TChatHistory(GroupBox1);
    ChatText->setObjectName("ChatText");
    ChatText->setReadOnly(true);
    // The arrow keys move the cursor from line to line, as the screen reader follows it.
    ChatText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ChatText->setUndoRedoEnabled(false);
    ChatText->setMaximumBlockCount(ChatHistoryLines);
    ChatText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ChatText->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key, reached by Ctrl+H
    connect(ChatText, &TChatHistory::escapePressed, this,
            [this] { ChatEdit->setFocus(Qt::ShortcutFocusReason); });
    ChatText->setAccessibleName("Chat history");
    // The selection stays as visible as it was when the history loses the focus.
    QPalette keep = ChatText->palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        keep.setColor(QPalette::Inactive, role, keep.color(QPalette::Active, role));
    ChatText->setPalette(keep);
    ChatEdit = new QLineEdit(GroupBox1);
    ChatEdit->setObjectName("ChatEdit");
    ChatEdit->setAccessibleName("Chat");
    connect(ChatEdit, &QLineEdit::returnPressed, this, &TForm1::ChatEditKeyDown);
}

QLabel* TForm1::AddStatusPanel(QWidget* bar, const char* name) {
    auto* panel = new QLabel(bar);
    panel->setObjectName(name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(StatusPanelFrame);
    panel->setIndent(StatusPanelIndent);
    panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return panel;
}

void TForm1::BuildStatusBar(QWidget* client) {
    // A status bar to assistive technology, so that a screen reader's status bar command
    // reads the panels; they keep their own places in it.
    Panel3 = new QStatusBar(client);
    Panel3->setObjectName("Panel3");
    Panel3->setSizeGripEnabled(false);
    Panels[static_cast<size_t>(TPanel::Engine)] = AddStatusPanel(Panel3, "Panel4");
    Panels[static_cast<size_t>(TPanel::Buffer)] = AddStatusPanel(Panel3, "Panel5");
    Panels[static_cast<size_t>(TPanel::Link)] = AddStatusPanel(Panel3, "Panel6");
    Panels[static_cast<size_t>(TPanel::Hint)] = AddStatusPanel(Panel3, "Panel1");
    Panel9 = AddStatusPanel(Panel3, "Panel9");
    Panel9->setFrameStyle(QFrame::NoFrame); // an empty spacer, nothing writes there
    Panel(TPanel::Buffer)->setText("Buffer: 0");
    Panel(TPanel::Engine)->setText("TNC Inactive");
    Panel(TPanel::Link)->setText("Not connected");
    // The lines said go through notices in the status bar.
    Announcer = new TAnnouncer(Panel3);
}

// --- The layout ------------------------------------------------------------------------

void TForm1::PlaceWidgets(QSize client, int textScale) {
    const int width = client.width();
    const int height = client.height();
    const auto scaled = [textScale](int designed) { return Scaled(designed, textScale); };
    const int barHeight = scaled(StatusBarHeight);
    const int statusTop = height - barHeight;
    ToolBar1->setGeometry(0, 0, width, ToolBarHeight);
    Panel3->setGeometry(0, statusTop, width, barHeight);
    PlaceStatusPanels(width, barHeight, textScale);

    // The board takes the room the chat column leaves, in square cells; more width than
    // that goes to the chat.
    const int roomDown = statusTop - 5 - BoardTop;
    const int roomAcross = width - 2 * BoardMargin - scaled(ChatColumnWidth) - 1;
    const int board = TBoardGeometry(std::min(roomDown, roomAcross)).Pixels;
    Panel2->setGeometry(BoardMargin, BoardTop, board, board);
    BoardImage->SetBoardPixels(board);
    BoardImage->move(0, 0);

    // To the right: the three labels, then the chat down to the status bar.
    const int chatLeft = BoardMargin + board + 4;
    const int labelLeft = chatLeft + 8;
    const int labelStep = scaled(24);
    QLabel* labels[] = {Label1, Label2, Label3};
    for (int i = 0; i < 3; ++i)
        // The labels grow with the callsigns shown after "WHITE: " and "BLACK: ".
        labels[i]->setGeometry(labelLeft, BoardTop + 6 + i * labelStep, width - labelLeft - 2,
                               scaled(20));
    const int chatTop = Label3->geometry().bottom() + 1 + 12;
    const int chatWidth = width - chatLeft - 1;
    const int chatHeight = statusTop - 6 - chatTop;
    GroupBox1->setGeometry(chatLeft, chatTop, chatWidth, chatHeight);
    const int title = scaled(19);
    const int line = scaled(21);
    const int history = chatHeight - title - line - 2 - 3;
    ChatText->setGeometry(1, title, chatWidth - 3, history);
    ChatEdit->setGeometry(1, title + history + 2, chatWidth - 3, line);
}

std::array<int, 5> TForm1::StatusPanelWidths(int textScale) const {
    // From the right: Panel4, Panel5, Panel6, Panel1; the spacer Panel9 is on the far left.
    // Panel4, Panel5 and Panel6 are as wide as their longest texts ("TNC Inactive", "Buffer:
    // 255", the count being held at 255, and "Disconnecting from 1:VK2ABC-15") need in the
    // bar's font, at least their designed widths. Panel1, whose longest text is much shorter
    // than the panel, takes the rest; here, the least it needs.
    const QFontMetrics metrics(Panel3->font());
    const auto room = [&](const char* longest, int designed) {
        return std::max(Scaled(designed, textScale),
                        metrics.horizontalAdvance(longest) +
                            2 * (StatusPanelIndent + StatusPanelFrame));
    };
    // "TNC Inactive" needs less than the designed width, in a larger type it may need more.
    const int engine =
        std::max(Scaled(86, textScale), metrics.horizontalAdvance("TNC Inactive") +
                                            StatusPanelIndent + 2 * StatusPanelFrame);
    return {engine, room("Buffer: 255", 58), room("Disconnecting from 1:VK2ABC-15", 200),
            metrics.horizontalAdvance("You must start the game!") +
                2 * (StatusPanelIndent + StatusPanelFrame),
            Scaled(26, textScale)};
}

void TForm1::PlaceStatusPanels(int width, int height, int textScale) {
    const std::array<int, 5> widths = StatusPanelWidths(textScale);
    const int top = Scaled(2, textScale);
    int right = width;
    const auto place = [&](TPanel panel, int panelWidth) {
        right -= panelWidth;
        Panel(panel)->setGeometry(right, top, panelWidth, height - top - 1);
    };
    // A bar too narrow for all of them (a large type on a small screen) cuts the link's
    // panel first: whose move it is matters more.
    const int spacer = widths[4];
    const int link = std::clamp(width - widths[0] - widths[1] - widths[3] - spacer, 0, widths[2]);
    place(TPanel::Engine, widths[0]);
    place(TPanel::Buffer, widths[1]);
    place(TPanel::Link, link);
    HintPanelWidth = std::max(0, right - spacer);
    place(TPanel::Hint, HintPanelWidth);
    Panel9->setGeometry(0, top, spacer, height - top - 1);
    FitHintPanel();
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
                    const QString viewing = FromLatin1(window->Browser().ViewingText());
                    BoardImage->ShowViewed(boardText, path, viewing);
                    // "Viewing move 3, Black 11-16": the list itself says nothing of a step.
                    Announcer->Announce(viewing);
                });
        connect(window, &TGameRecordWindow::liveSelected, this, [this] {
            BoardImage->ShowGame();
            Announcer->Announce(QStringLiteral("Live game"));
        });
        connect(window, &TGameRecordWindow::playFromHere, this,
                [this](const std::string& boardText) { StationState->PlayFromHere(boardText); });
        // Saved as "Save game record..." saves: the same dialog, added to a file or replacing it.
        connect(window, &TGameRecordWindow::saveReviewed, this,
                [this](const std::string& pdn) { StationState->SavePdn(pdn); });
        // A closed window leaves no viewed position behind on the board.
        connect(window, &QDialog::finished, window, &TGameRecordWindow::ShowLive);
        // The computer's review searches on a thread of its own, apart from a practice game's.
        window->Search = [this, window](const TPosition& position, std::vector<uint64_t> history,
                                        TGameRecordWindow::TSearchDone done) {
            if (!ReviewSearch) ReviewSearch = std::make_unique<TSearchThread>();
            ReviewSearch->Start(position, window->ReviewMs, HighestLevel, std::move(history),
                                std::move(done));
        };
        window->StopSearch = [this] {
            if (ReviewSearch) ReviewSearch->Cancel();
        };
    }
    return *GameRecordWindow;
}

void TForm1::ShowRecordWindow() {
    RecordWindow().ShowBeside(ChatArea());
}

QRect TForm1::ChatArea() const {
    return QRect(GroupBox1->mapToGlobal(QPoint(0, 0)), GroupBox1->size());
}

void TForm1::About2Click() {
    DialogSeam.Exec(Form6);
}

void TForm1::ChatEditKeyDown() {
    if (StationState->ChatEditEnter(ToLatin1(ChatEdit->text()))) ChatEdit->clear();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (StationState->Closing()) { // already shut down once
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
    if (event->type() == QEvent::WindowStateChange && Shape.Resizable) {
        // Back from maximised, the window has the size it had before, even where the window
        // system forgot it.
        const auto old = static_cast<QWindowStateChangeEvent*>(event)->oldState();
        const QRect normal = normalGeometry();
        if ((old & Qt::WindowMaximized) && !(windowState() & WidestStates) && normal.isValid())
            QTimer::singleShot(0, this, [this, normal] {
                if (!(windowState() & WidestStates) && size() != normal.size())
                    resize(normal.size());
            });
    }
    if (event->type() == QEvent::WindowStateChange) {
        const bool minimized = isMinimized();
        if (minimized && !WasMinimized) StationState->ApplicationEvents1Minimize();
        if (!minimized && WasMinimized) StationState->ApplicationEvents1Restore();
        WasMinimized = minimized;
    }
    QMainWindow::changeEvent(event);
}

void TForm1::moveEvent(QMoveEvent* event) {
    const QRect after = frameGeometry();
    MoveWindowsAlong(after.translated(event->oldPos() - event->pos()), after, false);
    QMainWindow::moveEvent(event);
    if (FitOnceFramed && after != geometry()) {
        FitOnceFramed = false;
        QMetaObject::invokeMethod(this, &TForm1::FitWindowOnScreen, Qt::QueuedConnection);
    }
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (event->spontaneous() || !Shape.Resizable || (windowState() & WidestStates)) return;
    // The frame must fit the screen too. It may be known now; a window manager tells it a
    // little later, by moving the window into its frame.
    FitWindowOnScreen();
    FitOnceFramed = true;
    QTimer::singleShot(2000, this, [this] { FitOnceFramed = false; });
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QRect before = frameGeometry();
    if (event->oldSize().isValid()) {
        before.setSize(before.size() - (event->size() - event->oldSize()));
        MoveWindowsAlong(before, frameGeometry(), true);
    }
    QMainWindow::resizeEvent(event);
}

void TForm1::MoveWindowsAlong(const QRect& before, const QRect& after, bool grown) {
    const auto rect = [](const QRect& r) {
        return TScreenRect{r.x(), r.y(), r.width(), r.height()};
    };
    QWidget* windows[] = {GameRecordWindow, MonitorWindow, Form5};
    for (QWidget* window : windows) {
        if (window == nullptr || !window->isVisible()) continue;
        const QRect frame = window->frameGeometry();
        const TScreenPoint to = FollowMainWindow(rect(before), rect(after), rect(frame));
        QRect moved(QPoint(to.X, to.Y), frame.size());
        // A main window that grew to the screen's edge pushes the others no further than that.
        if (grown)
            if (QScreen* screen = this->screen()) {
                const TScreenRect onScreen =
                    FitOnScreen(rect(moved), rect(screen->availableGeometry()));
                moved.moveTo(onScreen.Left, onScreen.Top);
            }
        window->move(moved.topLeft());
    }
}

void TForm1::ApplicationStateChanged(Qt::ApplicationState state) {
    if (StationState->Closing()) return;
    if (state == Qt::ApplicationActive)
        StationState->ApplicationEvents1Activate();
    else
        StationState->ApplicationEvents1Deactivate();
}

// --- TView -----------------------------------------------------------------------------

void TForm1::SetPanelText(TPanel panel, const std::string& text) {
    if (panel == TPanel::Engine) {
        // While no engine answers, each second tries again: "TNC Resync", then "TNC Inactive".
        // After the first failed try the panel keeps "TNC Inactive" rather than flicker, and
        // tells assistive technology of no name change twice a second.
        if (text == EngineText) return;
        if (text == "TNC Resync" && EngineText == "TNC Inactive" &&
            EngineTextBefore == "TNC Resync")
            return;
        EngineTextBefore = EngineText;
        EngineText = text;
    }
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
    FitLabelText(target);
}

void TForm1::FitLabelText(QLabel* target) {
    // A long name ("Computer (level 3)") is shown whole in a smaller type rather than cut off.
    QFont fitted = target->font();
    const int largest = Scaled(LabelPixels, AppliedTextScale);
    for (int pixels = largest; pixels >= Scaled(SmallestLabelPixels, AppliedTextScale); --pixels) {
        fitted.setPixelSize(pixels);
        if (QFontMetrics(fitted).horizontalAdvance(target->text()) <= target->width()) break;
    }
    target->setFont(fitted);
}

void TForm1::EnableButton(TToolButton button, bool enabled) {
    QToolButton* target = Button(button);
    const bool hadFocus = target->hasFocus();
    target->setEnabled(enabled);
    // Qt would pass the focus on to the next button ("Start game" to "Stop game"), where a
    // second Space would act again: the focus goes to the board instead.
    if (hadFocus && !enabled) BoardImage->setFocus(Qt::OtherFocusReason);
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
            if (!StationState->Closing()) DialogSeam.Warn(this, message);
            if (closed) closed();
        },
        Qt::QueuedConnection);
}

void TForm1::DrawBackground() {
    BoardImage->DrawBackground(StationState->Settings.ReverseMask);
    // A turned board shows the cursor's square in another cell.
    BoardAccessChanged(BoardImage);
    BoardCursorMoved(BoardImage);
}

void TForm1::DrawPieces() {
    BoardImage->DrawPieces(StationState->Settings.ReverseMask);
    BoardAccessChanged(BoardImage);
}

void TForm1::DrawLastMoveOutline() {
    BoardImage->DrawLastMoveOutline(StationState->Settings.ReverseMask);
    BoardAccessChanged(BoardImage);
}

void TForm1::DrawDraggedPiece(int x, int y) {
    BoardImage->DrawDraggedPiece(x, y);
}

void TForm1::AppendChatLine(const std::string& text, TColour colour) {
    // Plain text only: a line from the other station is never read as markup or a link.
    QTextCharFormat format;
    format.setForeground(QColor(colour.R, colour.G, colour.B));
    // The colour tells a sighted operator who wrote a line; a screen reader says the call.
    const TStation& st = *StationState;
    const auto same = [&](TColour c) {
        return c.R == colour.R && c.G == colour.G && c.B == colour.B;
    };
    const std::string sender = same(RemoteChatColour) ? st.Links.Channel(0).RemoteCall
                               : same(OwnChatColour)  ? st.Settings.MyCall
                                                      : std::string();
    ChatText->AppendLine(FromLatin1(text), FromLatin1(SpokenChat(sender, text)), format);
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
    if (!StationState->Closing()) Announcer->Announce(words);
}

void TForm1::ShowBoardCursor() {
    BoardImage->CursorMoved();
    BoardCursorMoved(BoardImage);
}

void TForm1::GameState1Click() {
    const TStation& st = *StationState;
    const TGame& game = st.Session.Game();
    QStringList said;
    // The hint panel says whose move it is, or how the game ended.
    const QString hint = Panel(TPanel::Hint)->text();
    if (game.GameStarted && !hint.endsWith(QLatin1String("moving...")))
        said << hint;
    else if (game.GameStarted)
        said << QString::fromLatin1(SpokenTurn(game.SideToMove));
    else
        said << (hint.isEmpty() ? QStringLiteral("No game") : hint);
    if (st.LastMoveOutlined()) {
        const auto& m = game.LastMove;
        const int colour = PieceColour(game.Board[SquareIndex(m.ToRow & 7, m.ToCol & 7)]);
        said << QStringLiteral("Last move ") +
                    QString::fromLatin1(SpokenMove(colour == cBlack ? cBlack : cWhite,
                                                   m.FromCol & 7, m.FromRow & 7, m.ToCol & 7,
                                                   m.ToRow & 7, false));
    }
    // "WHITE: N0ABC" as the labels show it, in the words of a sentence.
    for (QLabel* label : {Label1, Label2}) {
        const QString text = label->text().trimmed();
        const qsizetype colon = text.indexOf(QLatin1Char(':'));
        const QString name = text.mid(colon + 1).trimmed();
        if (!name.isEmpty())
            said << text.left(colon).toLower().replace(0, 1, text.left(1)) + QStringLiteral(": ") +
                        name;
    }
    said << Panel(TPanel::Link)->text();
    Announcer->Announce(said.join(QStringLiteral(". ")));
}

void TForm1::Keyboard1Click() {
    DialogSeam.Inform(this, QString::fromLatin1(KeyboardSummary));
}

std::optional<std::string> TForm1::ChooseRecordToRead(const std::string& folder) {
    return ChosenFile(DialogSeam.ChooseRecordToRead(this, LocalText(folder)));
}

std::optional<size_t> TForm1::ChooseGame(const std::string& fileName, const TGameList& games) {
    if (GameList == nullptr) GameList = new TGameListDialog(this);
    GameList->Show(LocalText(fileName), &games);
    const bool chosen = DialogSeam.Exec(GameList) == QDialog::Accepted;
    std::optional<size_t> game = chosen ? GameList->Chosen() : std::nullopt;
    GameList->Show(QString(), nullptr); // the list goes with the call
    return game;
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
        // sees it; it then opens beside the game, as without a place kept, in the size kept.
        bool placed = false;
        if (MonitorPlace) {
            const TMonitorPlace& place = *MonitorPlace;
            const QPoint titleBar(place.Left + place.Width / 2, place.Top + 8);
            placed = QGuiApplication::screenAt(titleBar) != nullptr;
            if (placed)
                MonitorWindow->SetPlace(place);
            else
                MonitorWindow->resize(
                    std::max(place.Width, MonitorWindow->minimumSizeHint().width()),
                    std::max(place.Height, MonitorWindow->minimumSizeHint().height()));
        }
        if (!placed)
            MonitorWindow->move(PlaceBesideMainWindow(*this, MonitorWindow->size(), ChatArea()));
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
    if (PracticeForm == nullptr) PracticeForm = new TPracticeForm(this, Announcer->Notices());
    PracticeForm->Prepare(StationState->LastPracticeChoice());
    const QPointer<QWidget> before = QApplication::focusWidget();
    if (DialogSeam.Exec(PracticeForm) != QDialog::Accepted) return;
    StationState->PlayAgainstComputer(PracticeForm->Choice());
    // The keys go to the board, not back to a tool button the game has disabled.
    if (StationState->Session.Game().GameStarted && (!before || !before->isEnabled()))
        BoardImage->setFocus(Qt::OtherFocusReason);
}

void TForm1::SetUpPosition() {
    if (PositionEditor == nullptr) PositionEditor = new TPositionEditor(this);
    TStation& station = *StationState;
    const TGame& game = station.Session.Game();
    const bool linked = station.Links.IsLinked();
    PositionEditor->Prepare(game, !linked, linked && game.IsServer != 0 && !game.GameStarted);
    if (DialogSeam.Exec(PositionEditor) != QDialog::Accepted) return;
    const std::string board = PositionEditor->Setup.Game(game.ServerColour).GetBoardText();
    switch (PositionEditor->Action()) {
    case TPositionEditor::aPlay:
        if (PracticeForm == nullptr) PracticeForm = new TPracticeForm(this);
        PracticeForm->Prepare(station.LastPracticeChoice());
        if (DialogSeam.Exec(PracticeForm) == QDialog::Accepted)
            station.PlayAgainstComputerFrom(PracticeForm->Choice(), board);
        break;
    case TPositionEditor::aSend:
        station.PlayFromHere(board);
        break;
    case TPositionEditor::aSave:
        station.SavePdn(PositionEditor->Setup.Pdn());
        break;
    default:
        break;
    }
}

void TForm1::EnablePractice(bool enabled) {
    if (Playagainstcomputer1 != nullptr) Playagainstcomputer1->setEnabled(enabled);
}

// --- A window that fits the screen and the eyes ----------------------------------------------

void TForm1::BuildViewMenu(QMenu* view) {
    // Alt+V, then R "Resizable window", L "Larger text", T "Smaller text", N "Normal text",
    // H "High-contrast board".
    // A check item that changes the window's shape.
    const auto shapeItem = [this, view](const char* text, const char* name, auto change) {
        QAction* item = view->addAction(text);
        item->setObjectName(name);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, change](bool on) {
            TWindowShape shape = WindowShape();
            change(shape, on);
            SetWindowShape(shape);
        });
        return item;
    };
    view->addSeparator();
    Resizablewindow1 =
        shapeItem("&Resizable window", "Resizablewindow1", [](TWindowShape& shape, bool on) {
            shape.Resizable = on;
            shape.Maximized = false;
        });
    Largertext1 = view->addAction("&Larger text", this, [this] { StepTextScale(1); });
    Largertext1->setObjectName("Largertext1");
    // Ctrl and "+" with or without Shift, as most keyboards have "+" on the "=" key.
    Largertext1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    Smallertext1 = view->addAction("Smaller &text", this, [this] { StepTextScale(-1); });
    Smallertext1->setObjectName("Smallertext1");
    Smallertext1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    Normaltext1 = view->addAction("&Normal text", this, [this] { StepTextScale(0); });
    Normaltext1->setObjectName("Normaltext1");
    Normaltext1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    view->addSeparator();
    Highcontrastboard1 = shapeItem("&High-contrast board", "Highcontrastboard1",
                                   [](TWindowShape& shape, bool on) { shape.HighContrast = on; });
}

TWindowShape TForm1::WindowShape() const {
    TWindowShape shape = Shape;
    if (Shape.Resizable) {
        shape.Maximized = isMaximized();
        // The size it comes back to from maximised.
        const QSize normal = isMaximized() ? normalGeometry().size() : size();
        if (normal.isValid() && !normal.isEmpty()) {
            shape.Width = normal.width();
            shape.Height = normal.height();
        }
    }
    if (shape.Width <= 0 || shape.Height <= 0) {
        shape.Width = ClientWidth;
        shape.Height = ClientHeight + menuBar()->sizeHint().height();
    }
    return shape;
}

void TForm1::SetWindowShape(const TWindowShape& shape) {
    Shape = shape;
    // A value no menu gives is taken as the nearest one it does.
    Shape.TextScale = std::clamp(shape.TextScale, TextScales[0], std::end(TextScales)[-1]);
    ApplyWindowShape();
}

TBoardGeometry TForm1::BoardGeometry() const {
    return BoardImage->Geometry();
}

void TForm1::ApplyWindowShape() {
    const bool wasVisible = isVisible();
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    // The fixed window has a single border with the system menu and minimise, but no maximise.
    if (Shape.Resizable) flags |= Qt::WindowMaximizeButtonHint;
    if (windowFlags() != flags) setWindowFlags(flags);
    Resizablewindow1->setChecked(Shape.Resizable);
    Highcontrastboard1->setChecked(Shape.HighContrast);
    for (QAction* action : {Largertext1, Smallertext1, Normaltext1})
        action->setEnabled(Shape.Resizable);
    BoardImage->SetHighContrast(Shape.HighContrast);
    QWidget* client = centralWidget();
    if (!Shape.Resizable) {
        if (isMaximized()) showNormal();
        ApplyTextScale(100);
        client->setFixedSize(ClientWidth, ClientHeight);
        PlaceWidgets(QSize(ClientWidth, ClientHeight), 100);
        setFixedSize(ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    } else {
        ApplyTextScale(Shape.TextScale);
        const int bar = Scaled(StatusBarHeight, Shape.TextScale);
        const int chat = Scaled(ChatColumnWidth, Shape.TextScale);
        // As wide as the status panels need, but never wider than the screen: there a large
        // type leaves less to Panel1.
        const std::array<int, 5> panels = StatusPanelWidths(Shape.TextScale);
        const int panelsWidth = std::accumulate(panels.begin(), panels.end(), 0);
        const int screenWidth = screen() ? screen()->availableGeometry().width() - 16 : 0;
        client->setMinimumSize(
            std::max({ToolBar1->sizeHint().width(),
                      2 * BoardMargin + TBoardGeometry::SmallestPixels + chat + 1,
                      std::min(panelsWidth, screenWidth)}),
            BoardTop + TBoardGeometry::SmallestPixels + 5 + bar);
        client->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (!isMaximized() && Shape.Width > 0 && Shape.Height > 0)
            resize(Shape.Width, Shape.Height);
        PlaceWidgets(client->size(), Shape.TextScale);
        FitWindowOnScreen();
        if (Shape.Maximized) setWindowState(windowState() | Qt::WindowMaximized);
    }
    if (wasVisible && !isVisible()) show();
}

void TForm1::ApplyTextScale(int textScale) {
    if (textScale == AppliedTextScale) return;
    AppliedTextScale = textScale;
    // The chat's title, history and line follow the group box's font; the panels the bar's.
    GroupBox1->setFont(ScaledFont(textScale));
    Panel3->setFont(ScaledFont(textScale));
    const QFont bold = BoldFont(font(), Scaled(LabelPixels, textScale));
    for (QLabel* label : {Label1, Label2, Label3}) {
        label->setFont(bold);
        FitLabelText(label);
    }
}

void TForm1::StepTextScale(int direction) {
    if (!Shape.Resizable) return;
    TWindowShape shape = WindowShape();
    const int* first = std::begin(TextScales);
    const int* last = std::end(TextScales) - 1;
    if (direction == 0)
        shape.TextScale = 100;
    else if (direction > 0)
        shape.TextScale = *std::min(std::upper_bound(first, last, shape.TextScale), last);
    else
        shape.TextScale = *std::max(std::lower_bound(first, last, shape.TextScale) - 1, first);
    SetWindowShape(shape);
}

void TForm1::FitWindowOnScreen() {
    // The screen it opens on is the one under its middle, else the one under its corner.
    const QRect frame = frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) screen = QGuiApplication::screenAt(frame.topLeft());
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    const QRect free = screen->availableGeometry();
    const TScreenRect fitted = FitOnScreen({frame.x(), frame.y(), frame.width(), frame.height()},
                                           {free.x(), free.y(), free.width(), free.height()});
    const QSize decoration = frame.size() - size();
    resize(QSize(fitted.Width, fitted.Height) - decoration);
    move(fitted.Left, fitted.Top);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == centralWidget() && Shape.Resizable)
        PlaceWidgets(centralWidget()->size(), AppliedTextScale);
    return QMainWindow::eventFilter(watched, event);
}
