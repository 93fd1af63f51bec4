// The game record window: a list of numbered full moves kept in step with the record, a move
// selected to show the position after it, and the buttons for that position and the record.
#include "views/game_record_window.h"
#include "game/game_record.h"
#include "game/game_session.h"
#include "game/pdn_reader.h"
#include "game/record_place.h"
#include "views/beside_place.h"
#include "views/review_plot.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Moves are square numbers and separators, but the record holds bytes: one character each.
QString FromLatin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

constexpr int WindowWidth = 230;
constexpr int WindowHeight = 432;
constexpr int NumberWidth = 36;
constexpr int MoveWidth = 76;

QString ResultText(const std::string& result) {
    // PDN counts from Black, the side that moves first.
    if (result == "1-0") return QStringLiteral("Black wins (1-0)");
    if (result == "0-1") return QStringLiteral("White wins (0-1)");
    if (result == "1/2-1/2") return QStringLiteral("Drawn (1/2-1/2)");
    return QString();
}

// The tags a reader wants to see; the set-up and the result have labels of their own.
QString TagLines(const std::vector<std::pair<std::string, std::string>>& tags) {
    QStringList lines;
    for (const auto& [name, value] : tags)
        if (name != "GameType" && name != "SetUp" && name != "FEN" && name != "Result")
            lines << FromLatin1(name) + ": " + FromLatin1(value);
    return lines.join('\n');
}

} // namespace

TGameRecordWindow::TGameRecordWindow(TGameSession& session, QWidget* parent)
    : QDialog(parent), Session(session) {
    setObjectName("GameRecordWindow");
    setWindowTitle("Game record");
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(WindowWidth, WindowHeight);

    auto* layout = new QVBoxLayout(this);
    StartLabel = new QLabel(this);
    StartLabel->setObjectName("StartLabel");
    layout->addWidget(StartLabel);
    auto* movesLabel = new QLabel("&Moves:", this);
    layout->addWidget(movesLabel);
    Moves = new QTreeWidget(this);
    Moves->setObjectName("Moves");
    Moves->setAccessibleName("Moves");
    Moves->setColumnCount(3);
    Moves->setHeaderLabels({"", "Black", "White"});
    Moves->setRootIsDecorated(false);
    Moves->setUniformRowHeights(true);
    Moves->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Moves->header()->setStretchLastSection(true);
    Moves->header()->setSectionsMovable(false);
    Moves->setColumnWidth(0, NumberWidth);
    Moves->setColumnWidth(1, MoveWidth);
    movesLabel->setBuddy(Moves);
    layout->addWidget(Moves, 1);
    ResultLabel = new QLabel(this);
    ResultLabel->setObjectName("ResultLabel");
    QFont bold = ResultLabel->font();
    bold.setBold(true);
    ResultLabel->setFont(bold);
    layout->addWidget(ResultLabel);

    BuildBrowsing();
    ListenerId = Session.AddListener([this] { LiveRecordChanged(); });
    Browsing.ShowLive(Session.Record());
    ShowRecord();
}

TGameRecordWindow::~TGameRecordWindow() {
    Session.RemoveListener(ListenerId);
}

void TGameRecordWindow::ShowBeside(const QRect& chat) {
    if (!isVisible() && parentWidget() != nullptr) move(ChosenPlace(chat));
    show();
    raise();
    activateWindow();
    Place = pos();
}

QPoint TGameRecordWindow::ChosenPlace(const QRect& chat) const {
    const QWidget& main = *parentWidget()->window();
    // A place remembered from an earlier run, as long as a screen still shows all of it.
    if (Place) {
        const QSize outer = FramedLikeMainWindow(main, size());
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().contains(QRect(*Place, outer))) return *Place;
    }
    return PlaceBesideMainWindow(main, size(), chat);
}

void TGameRecordWindow::moveEvent(QMoveEvent* event) {
    if (isVisible()) Place = pos();
    QDialog::moveEvent(event);
}

void TGameRecordWindow::ShowRecord() {
    // Rows taken away move the list's current cell; the selection is set after them.
    Reflecting = true;
    ShowMoves();
    Reflecting = false;
    StartLabel->setText(Browsing.FromSetUp() ? QStringLiteral("From a set-up position")
                                             : QStringLiteral("From the starting position"));
    TagsLabel->setText(TagLines(Browsing.Tags()));
    TagsLabel->setVisible(Browsing.ShowsRead());
    const std::string& fault = Browsing.ReadFault();
    FaultLabel->setText(fault.empty() ? QString() : "The moves end here. " + FromLatin1(fault));
    FaultLabel->setAccessibleName(FaultLabel->text());
    FaultLabel->setVisible(!fault.empty());
    ResultLabel->setText(ResultText(Browsing.Result()));
    ShowSelection();
}

void TGameRecordWindow::ShowMoves() {
    const std::vector<TFullMove>& moves = Browsing.Rows();
    // A reviewed move carries its score and mark: "6x15x24 +0.20?".
    Moves->setColumnWidth(1, Marks.empty() ? MoveWidth : MoveWidth * 3 / 2 + 6);
    // Only the rows that changed are touched: usually the last one.
    const int count = static_cast<int>(moves.size());
    while (Moves->topLevelItemCount() > count)
        delete Moves->takeTopLevelItem(Moves->topLevelItemCount() - 1);
    for (int i = 0; i < count; ++i) {
        QStringList texts{QString::number(moves[i].Number) + ".", FromLatin1(moves[i].Black),
                          FromLatin1(moves[i].White)};
        for (uint8_t colour : {cBlack, cWhite}) {
            const int move = Browsing.MoveAt(i, colour);
            if (move >= 0 && move < static_cast<int>(Marks.size()))
                texts[colour == cBlack ? 1 : 2] += " " + MarkText(move);
        }
        QTreeWidgetItem* row = Moves->topLevelItem(i);
        if (row == nullptr) {
            row = new QTreeWidgetItem(texts);
            row->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
            Moves->addTopLevelItem(row);
            continue;
        }
        for (int column = 0; column < 3; ++column)
            if (row->text(column) != texts[column]) row->setText(column, texts[column]);
    }
}

void TGameRecordWindow::BuildBrowsing() {
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    TagsLabel = new QLabel(this);
    TagsLabel->setObjectName("TagsLabel");
    TagsLabel->setWordWrap(true);
    TagsLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->insertWidget(layout->indexOf(StartLabel) + 1, TagsLabel);

    // One move a cell: the list's own selection marks the move whose position is shown.
    Moves->setSelectionMode(QAbstractItemView::SingleSelection);
    Moves->setSelectionBehavior(QAbstractItemView::SelectItems);
    Moves->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QString keys = QStringLiteral(
        "Select a move to show the position after it: Left and Right step one move, Up and "
        "Down one full move, Home goes to the start and End to the last move");
    Moves->setToolTip(keys);
    Moves->setAccessibleDescription(keys);
    Moves->installEventFilter(this);
    Moves->viewport()->installEventFilter(this);
    connect(Moves->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { CurrentCellChanged(current); });

    // In the place of the move the reader could not take.
    FaultLabel = new QLabel(this);
    FaultLabel->setObjectName("FaultLabel");
    FaultLabel->setWordWrap(true);
    FaultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FaultLabel->setVisible(false);
    layout->insertWidget(layout->indexOf(Moves) + 1, FaultLabel);

    ViewLabel = new QLabel(this);
    ViewLabel->setObjectName("ViewLabel");
    layout->insertWidget(layout->indexOf(FaultLabel) + 1, ViewLabel);

    auto* buttons = new QGridLayout;
    PlayFromHereButton = new QPushButton("Play &from here", this);
    LiveGameButton = new QPushButton("Show &live game", this);
    CopyPdnButton = new QPushButton("Copy &PDN", this);
    buttons->addWidget(PlayFromHereButton, 0, 0);
    buttons->addWidget(LiveGameButton, 0, 1);
    buttons->addWidget(CopyPdnButton, 1, 0);
    ReviewButton = new QPushButton("Review with the &computer", this);
    ReviewButton->setObjectName("ReviewButton");
    buttons->addWidget(ReviewButton, 2, 0, 1, 2);
    // Under the review it saves, as wide: beside "Copy PDN" it would widen the window.
    SaveReviewButton = new QPushButton("Save &reviewed game...", this);
    SaveReviewButton->setObjectName("SaveReviewButton");
    SaveReviewButton->setAccessibleName("Save reviewed game...");
    SaveReviewButton->setEnabled(false);
    buttons->addWidget(SaveReviewButton, 3, 0, 1, 2);
    // Return in the list would otherwise press the dialog's first button.
    for (QPushButton* button :
         {PlayFromHereButton, LiveGameButton, CopyPdnButton, ReviewButton, SaveReviewButton})
        button->setAutoDefault(false);
    connect(ReviewButton, &QPushButton::clicked, this, [this] {
        if (Reviewing())
            StopReview();
        else
            StartReview();
    });

    // The review under the move list: the marks of the selected move, and the plot.
    ReviewLabel = new QLabel(this);
    ReviewLabel->setObjectName("ReviewLabel");
    ReviewLabel->setWordWrap(true);
    ReviewLabel->setVisible(false);
    layout->insertWidget(layout->indexOf(ViewLabel) + 1, ReviewLabel);
    Plot = new TReviewPlot(this);
    Plot->setVisible(false);
    layout->insertWidget(layout->indexOf(ReviewLabel) + 1, Plot);
    layout->addLayout(buttons);
    connect(PlayFromHereButton, &QPushButton::clicked, this,
            [this] { emit playFromHere(Browsing.SelectedPosition()); });
    connect(LiveGameButton, &QPushButton::clicked, this, [this] { ShowLive(); });
    connect(CopyPdnButton, &QPushButton::clicked, this, [this] { CopyPdn(); });
    connect(SaveReviewButton, &QPushButton::clicked, this, [this] {
        if (ReviewComplete()) emit saveReviewed(ReviewedPdn());
    });
}

void TGameRecordWindow::ShowReadRecord(const TPdnRecord& record) {
    ClearReview();
    Browsing.ShowRead(record);
    // A review saved in the record's notes, every whole move's, shows as the review.
    std::vector<TReviewedMove> read;
    for (size_t i = 0; i < record.Notes.size() && i < record.Moves.size(); ++i) {
        if (record.Moves[i].SequenceOpen) break;
        const std::optional<TReviewedMove> move = ReadReviewNote(record.Notes[i]);
        if (!move) {
            read.clear();
            break;
        }
        read.push_back(*move);
    }
    Marks = read;
    ShowRecord();
    Announce();
}

void TGameRecordWindow::ShowLive() {
    const bool wasLive = Browsing.IsLive();
    if (Browsing.ShowsRead()) ClearReview();
    Browsing.ShowLive(Session.Record());
    ShowRecord();
    if (!wasLive) Announce();
}

void TGameRecordWindow::LiveRecordChanged() {
    // The station's side of the link or the running game may have changed.
    ShowPlayFromHere();
    const TRecordBrowser::TLiveChange change = Browsing.LiveChanged();
    if (change == TRecordBrowser::lcNone) return;
    ClearReview(); // the game it reviewed has changed
    ShowRecord();
    // A past position stays on the board until the user or the program picks another.
    if (change == TRecordBrowser::lcLost) Announce();
}

void TGameRecordWindow::ShowSelection() {
    Reflecting = true;
    const int selected = Browsing.SelectedIndex();
    // The list tells assistive technology that its new current cell has the focus, even
    // while the window is hidden or the keys are elsewhere, and a screen reader follows it
    // away from the board or the chat line; with the focus on the list, it reads the whole
    // row of the cell, both moves. So the cell is set silently: the window that shows the
    // position says which one it is ("Viewing move 3, Black 11-16").
    QItemSelectionModel* selection = Moves->selectionModel();
    const QSignalBlocker silent(selection);
    if (selected == 0) {
        // The first number stays the current cell, unselected: a list without a current cell
        // makes its first one current when it gets the focus, which would select move 1.
        selection->setCurrentIndex(Moves->model()->index(0, 0), QItemSelectionModel::Clear);
        Moves->scrollToTop();
    } else {
        const TMoveCell cell = Browsing.CellOf(selected - 1);
        const QModelIndex index = Moves->model()->index(cell.Row, cell.Colour == cBlack ? 1 : 2);
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        Moves->scrollTo(index);
    }
    Moves->viewport()->update();
    Reflecting = false;
    const bool live = Browsing.IsLive();
    ViewLabel->setText(live ? QStringLiteral("Live game") : FromLatin1(Browsing.ViewingText()));
    QFont font = ViewLabel->font();
    font.setBold(!live);
    ViewLabel->setFont(font);
    LiveGameButton->setEnabled(!live);
    ShowReview();
    ShowPlayFromHere();
}

void TGameRecordWindow::ShowPlayFromHere() {
    // Only the server of a game that is not running can go on from another position: the
    // calling station takes its positions from the server.
    const TGame& game = Session.Game();
    const char* why = game.IsServer == 0      ? "Only the server can play from here"
                      : game.GameStarted != 0 ? "Stop the game to play from here"
                                              : "";
    PlayFromHereButton->setEnabled(!Browsing.IsLive() && *why == '\0');
    PlayFromHereButton->setToolTip(why);
}

void TGameRecordWindow::Announce() {
    if (Browsing.IsLive())
        emit liveSelected();
    else
        emit positionSelected(Browsing.SelectedPosition(), Browsing.SelectedPath());
}

void TGameRecordWindow::CurrentCellChanged(const QModelIndex& current) {
    if (Reflecting || !current.isValid()) return;
    // The number and an empty cell stand for the other move of their row.
    const uint8_t colour = current.column() == 2 ? cWhite : cBlack;
    int move = Browsing.MoveAt(current.row(), colour);
    if (move < 0) move = Browsing.MoveAt(current.row(), static_cast<uint8_t>(1 - colour));
    if (move < 0) return;
    const bool changed = Browsing.Select(move + 1);
    ShowSelection();
    if (changed) Announce();
}

bool TGameRecordWindow::StepByKey(int key) {
    bool changed = false;
    switch (key) {
    case Qt::Key_Home:
        changed = Browsing.Home();
        break;
    case Qt::Key_End:
        changed = Browsing.End();
        break;
    case Qt::Key_Left:
        changed = Browsing.Previous();
        break;
    case Qt::Key_Right:
        changed = Browsing.Next();
        break;
    case Qt::Key_Up:
        changed = Browsing.PreviousFullMove();
        break;
    case Qt::Key_Down:
        changed = Browsing.NextFullMove();
        break;
    default:
        return false;
    }
    ShowSelection();
    if (changed) Announce();
    return true;
}

bool TGameRecordWindow::eventFilter(QObject* watched, QEvent* event) {
    // The keys are said once, the first time the list has the focus; the tooltip keeps them.
    if (watched == Moves && event->type() == QEvent::FocusOut)
        Moves->setAccessibleDescription(QString());
    if (watched == Moves && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier) return false;
        return StepByKey(key->key());
    }
    if (watched != Moves->viewport()) return false;
    // The list's own mouse handling would select the number or an empty cell: a press picks
    // the move of its cell instead, and the rest of the gesture is the list's no more.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const QModelIndex cell = Moves->indexAt(mouse->position().toPoint());
            if (cell.isValid()) CurrentCellChanged(cell);
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseMove:
        return static_cast<QMouseEvent*>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

std::string TGameRecordWindow::ReviewedPdn() const {
    std::vector<TMoveNote> notes;
    for (const TReviewedMove& move : Marks)
        notes.push_back(move.Note());
    return Browsing.Pdn(notes);
}

void TGameRecordWindow::CopyPdn() {
    QApplication::clipboard()->setText(FromLatin1(ReviewedPdn()));
}

bool TGameRecordWindow::ReviewComplete() const {
    if (Running || Marks.empty()) return false;
    // A capture sequence left open at the end is no move to review.
    size_t whole = 0;
    for (const TRecordedMove& move : Browsing.Moves()) {
        if (move.SequenceOpen) break;
        ++whole;
    }
    return Marks.size() == whole;
}

QString TGameRecordWindow::MarkText(int move) const {
    const TReviewedMove& mark = Marks[static_cast<size_t>(move)];
    return FromLatin1(MenText(mark.Score)) + (mark.BadMistake() ? "??" : mark.Mistake() ? "?" : "");
}

void TGameRecordWindow::StartReview() {
    if (!Search) return;
    TGame start;
    start.SetBoardText(Browsing.PositionAt(0));
    Review.emplace(start, Browsing.Moves());
    Marks.clear();
    Running = true;
    ReviewButton->setText("&Stop the review");
    ShowRecord();
    ReviewNext();
}

void TGameRecordWindow::ReviewNext() {
    if (!Review || !Running) return;
    if (Review->Done()) {
        Running = false;
        ReviewButton->setText("Review with the &computer");
        ShowReview();
        return;
    }
    ShowReview();
    Search(Review->NextPosition(), Review->NextHistory(), [this](const TSearchResult& found) {
        if (!Review || !Running) return;
        Review->Take(found);
        Marks = Review->Moves();
        ShowMoves();
        ReviewNext();
    });
}

void TGameRecordWindow::StopReview() {
    if (StopSearch) StopSearch();
    Running = false;
    ReviewButton->setText("Review with the &computer");
    ShowReview();
}

void TGameRecordWindow::ClearReview() {
    if (Running && StopSearch) StopSearch();
    Running = false;
    Review.reset();
    Marks.clear();
    ReviewButton->setText("Review with the &computer");
}

void TGameRecordWindow::ShowReview() {
    SaveReviewButton->setEnabled(ReviewComplete());
    const bool shown = !Marks.empty() || Running;
    ReviewLabel->setVisible(shown);
    Plot->setVisible(!Marks.empty());
    if (!shown) return;
    const std::vector<TRecordedMove>& moves = Browsing.Moves();
    Plot->Show(Marks, moves.empty() ? uint8_t(cBlack) : moves.front().Colour);
    const int selected = Browsing.SelectedIndex();
    Plot->Select(selected);
    QString text;
    if (Running && Review)
        text = QString("Reviewing: position %1 of %2. ")
                   .arg(Review->Searched() + 1)
                   .arg(Review->PositionCount());
    if (selected > 0 && selected <= static_cast<int>(Marks.size())) {
        const TReviewedMove& mark = Marks[static_cast<size_t>(selected - 1)];
        text += FromLatin1(moves[static_cast<size_t>(selected - 1)].Text() + " scores " +
                           MenText(mark.Score));
        if (mark.Mistake())
            text += FromLatin1(std::string(mark.BadMistake() ? ": a bad mistake" : ": a mistake") +
                               ", best " + mark.Best + " (" + MenText(mark.BestScore) + ")");
    } else if (!Running) {
        int mistakes = 0;
        for (const TReviewedMove& mark : Marks)
            mistakes += mark.Mistake();
        text += QString("Reviewed: %1 moves, %2 mistakes").arg(Marks.size()).arg(mistakes);
    }
    ReviewLabel->setText(text);
}
