// The game record window: a list of numbered full moves kept in step with the record.
#include "game/game_record_window.h"
#include "game/game_record.h"
#include "game/game_session.h"
#include "game/record_place.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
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

TScreenRect ScreenRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// Any other result, such as "*" for an open game, gives an empty label.
QString ResultText(const std::string& result) {
    // PDN counts from Black, the side that moves first.
    if (result == "1-0") return QStringLiteral("Black wins (1-0)");
    if (result == "0-1") return QStringLiteral("White wins (0-1)");
    if (result == "1/2-1/2") return QStringLiteral("Drawn (1/2-1/2)");
    return QString();
}

} // namespace

TGameRecordWindow::TGameRecordWindow(TGameSession& session, QWidget* parent)
    : QDialog(parent), Session(session) {
    setObjectName("GameRecordWindow");
    setWindowTitle("Game record");
    setModal(false);
    // CustomizeWindowHint turns off the default title bar buttons, so just the hints named here
    // remain.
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
    // Lets the tree measure one row for all, which holds because each row is a single line of text
    // in the same font.
    Moves->setUniformRowHeights(true);
    Moves->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Moves->setSelectionMode(QAbstractItemView::NoSelection);
    Moves->header()->setStretchLastSection(true);
    Moves->header()->setSectionsMovable(false);
    Moves->setColumnWidth(0, NumberWidth);
    Moves->setColumnWidth(1, MoveWidth);
    // The buddy makes the label's Alt+M shortcut move the focus to the list, so it can be set only
    // once the tree exists.
    movesLabel->setBuddy(Moves);
    layout->addWidget(Moves, 1);
    ResultLabel = new QLabel(this);
    ResultLabel->setObjectName("ResultLabel");
    QFont bold = ResultLabel->font();
    bold.setBold(true);
    ResultLabel->setFont(bold);
    layout->addWidget(ResultLabel);

    // Set after the labels and the tree are built, because ShowRecord writes to them. The call
    // that follows fills the window with the moves made before it was opened.
    Session.Changed = [this] { ShowRecord(); };
    ShowRecord();
}

TGameRecordWindow::~TGameRecordWindow() {
    // The handler holds this window's address; left in place, the next change in the session would
    // call into a destroyed window.
    Session.Changed = nullptr;
}

void TGameRecordWindow::ShowBeside(const QRect& chat) {
    // A window already on screen stays where the user has put it. ChosenPlace uses the parent
    // without a check, so the test for null has to stay here.
    if (!isVisible() && parentWidget() != nullptr) move(ChosenPlace(chat));
    show();
    raise();
    activateWindow();
    // moveEvent ignores moves made while the window is hidden, so the place it was opened at is
    // noted here.
    Place = pos();
}

QPoint TGameRecordWindow::ChosenPlace(const QRect& chat) const {
    const QWidget* main = parentWidget()->window();
    const QRect mainFrame = main->frameGeometry();
    // Before it is first shown the window has no frame yet; the main window's is the likeliest.
    const QRect inner = main->geometry();
    // The differences between the main window's frame and its content are the border widths: with
    // a border of 8 on the left and right, the 230 wide window counts as 246. The right and bottom
    // edges of a QRect lie one pixel inside, but this cancels out in the subtraction.
    const QSize outer = size().grownBy(
        QMargins(inner.left() - mainFrame.left(), inner.top() - mainFrame.top(),
                 mainFrame.right() - inner.right(), mainFrame.bottom() - inner.bottom()));
    // A place remembered from an earlier run, as long as a screen still shows all of it.
    if (Place)
        for (const QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().contains(QRect(*Place, outer))) return *Place;
    const QScreen* screen = main->screen();
    // The outer size is passed so that the title bar and borders count too. Without a chat
    // rectangle the main window's frame takes its place.
    const TScreenPoint place =
        PlaceRecordWindow(ScreenRect(mainFrame), ScreenRect(chat.isEmpty() ? mainFrame : chat),
                          outer.width(), outer.height(), ScreenRect(screen->availableGeometry()));
    return {place.X, place.Y};
}

void TGameRecordWindow::moveEvent(QMoveEvent* event) {
    // Moves before the window is shown are not the user's, and would overwrite a remembered place.
    if (isVisible()) Place = pos();
    QDialog::moveEvent(event);
}

void TGameRecordWindow::ShowRecord() {
    const TGameRecord& record = Session.Record();
    StartLabel->setText(record.Fen().empty() ? QStringLiteral("From the starting position")
                                             : QStringLiteral("From a set-up position"));
    const std::vector<TFullMove> moves = record.FullMoves();
    // Only the rows that changed are touched: usually the last one.
    const int count = static_cast<int>(moves.size());
    // Rows go from the end, as after a cut back or a new record. takeTopLevelItem hands the item
    // over to the caller, so it must be deleted here.
    while (Moves->topLevelItemCount() > count)
        delete Moves->takeTopLevelItem(Moves->topLevelItemCount() - 1);
    for (int i = 0; i < count; ++i) {
        const QStringList texts{QString::number(moves[i].Number) + ".", FromLatin1(moves[i].Black),
                                FromLatin1(moves[i].White)};
        // Null past the last row, which means the move is new and its row has to be added. When
        // White answers, the row exists and just its third column changes.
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
    // Keeps the latest move in view; an empty record has no row to scroll to.
    if (count > 0) Moves->scrollToItem(Moves->topLevelItem(count - 1));
    ResultLabel->setText(ResultText(record.Result()));
}
