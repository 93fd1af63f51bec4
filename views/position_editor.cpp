// The position editor: its board's drawing, mouse and keys, and the dialog around it.
#include "views/position_editor.h"
#include "game/game_record.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lets the user build a board position by mouse or keys and choose what becomes of it. The board
// widget keeps no pieces of its own: it edits the dialog's Setup through a reference, repaints
// itself and emits changed(). The dialog answers each such signal, and its own side box and Start
// and Clear buttons, by running Changed(), which asks Setup for its faults and refreshes labels
// and buttons from them. Prepare() loads a game before the dialog is used; afterwards Action()
// tells the caller what was chosen.
const char* PieceName(uint8_t piece) {
    switch (piece) {
    case BlackMan:
        return "Black man";
    case BlackKing:
        return "Black king";
    case WhiteMan:
        return "White man";
    case WhiteKing:
        return "White king";
    default:
        return "empty";
    }
}

} // namespace

// Setup is held by reference, so the owner must outlive the board's use of it and may replace its
// contents only by assignment, never by another object.
TSetupBoard::TSetupBoard(TPositionSetup& setup, QWidget* parent) : QWidget(parent), Setup(setup) {
    setObjectName("SetupBoard");
    setAccessibleName("Set-up board");
    setAccessibleDescription("Arrow keys move the cursor; Space puts the next piece; 1 a Black "
                             "man, 2 a Black king, 3 a White man, 4 a White king; Delete "
                             "clears the square. A click puts the next piece, a right click "
                             "clears.");
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(sizeHint());
}

// Row 0 is the top rank, so row 5, column 2 reads C3: 'A' + 2 and 8 - 5. SquareNumber gives 0 for
// a light square, which has no number to show.
QString TSetupBoard::CursorText() const {
    const int number = SquareNumber(CursorRow, CursorCol);
    const QString name = QString(QChar('A' + CursorCol)) + QString::number(8 - CursorRow);
    if (number == 0) return name + ": a light square";
    return QString("Square %1 (%2): %3")
        .arg(number)
        .arg(name)
        .arg(PieceName(Setup.At(CursorRow, CursorCol)));
}

// Paints from Setup afresh each time: the square, its number, then the piece over both. The cursor
// comes last so that no neighbouring square covers it.
void TSetupBoard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col) {
            const QRect square(col * SquareSize, row * SquareSize, SquareSize, SquareSize);
            const bool dark = SquareNumber(row, col) != 0;
            painter.fillRect(square, dark ? QColor(120, 80, 50) : QColor(235, 215, 180));
            if (dark) {
                painter.setPen(QColor(230, 210, 170));
                painter.setFont(QFont(font().family(), 7));
                painter.drawText(square.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                                 QString::number(SquareNumber(row, col)));
            }
            const uint8_t piece = Setup.At(row, col);
            if (piece != pcEmpty) {
                const bool black = PieceColour(piece) == cBlack;
                // The outline contrasts with the fill, and the K of a king is drawn with this same
                // pen, so it stays readable on either colour.
                painter.setPen(QPen(black ? QColor(230, 230, 230) : QColor(40, 40, 40), 1.5));
                painter.setBrush(black ? QColor(30, 30, 30) : QColor(245, 240, 230));
                // The inset of 7 leaves a disc 30 pixels wide in the 44-pixel square.
                painter.drawEllipse(square.adjusted(7, 7, -7, -7));
                if (piece == BlackKing || piece == WhiteKing) {
                    painter.setFont(QFont(font().family(), 12, QFont::Bold));
                    painter.drawText(square, Qt::AlignCenter, "K");
                }
            }
        }
    if (hasFocus()) {
        // The brush of the last piece drawn is still set; without clearing it the rectangle would
        // be filled and hide the cursor's square.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(20, 60, 170), 3));
        painter.drawRect(
            QRect(CursorCol * SquareSize, CursorRow * SquareSize, SquareSize, SquareSize)
                .adjusted(1, 1, -2, -2));
    }
}

// Turns pixels into a square by whole division: x 100 and y 230 give column 2 and row 5. The
// cursor follows the click, so keys carry on from there. Any button but the right one cycles the
// piece, and Qt's default double-click handling calls this too, so two quick clicks advance it
// twice.
void TSetupBoard::mousePressEvent(QMouseEvent* event) {
    const int col = static_cast<int>(event->position().x()) / SquareSize;
    const int row = static_cast<int>(event->position().y()) / SquareSize;
    if (col < 0 || col > 7 || row < 0 || row > 7) return;
    CursorRow = row;
    CursorCol = col;
    if (event->button() == Qt::RightButton)
        Setup.Put(row, col, pcEmpty);
    else
        Setup.Cycle(row, col);
    update();
    emit changed();
}

void TSetupBoard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
        // The cursor stops at the board's edge rather than wrapping round.
        CursorCol = std::max(0, CursorCol - 1);
        break;
    case Qt::Key_Right:
        CursorCol = std::min(7, CursorCol + 1);
        break;
    case Qt::Key_Up:
        CursorRow = std::max(0, CursorRow - 1);
        break;
    case Qt::Key_Down:
        CursorRow = std::min(7, CursorRow + 1);
        break;
    case Qt::Key_Space:
        Setup.Cycle(CursorRow, CursorCol);
        break;
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
        // The digit is itself the piece code: Key_3 less Key_0 is 3, a White man. This holds only
        // while the codes run from 1 to 4 in the order the key help gives.
        Setup.Put(CursorRow, CursorCol, static_cast<uint8_t>(event->key() - Qt::Key_0));
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_0:
        Setup.Put(CursorRow, CursorCol, pcEmpty);
        break;
    default:
        // Unhandled keys go on to the dialog, which is how Escape still closes it; nothing
        // changed, so no repaint or signal follows.
        QWidget::keyPressEvent(event);
        return;
    }
    update();
    // Sent for a mere cursor move as well, because the dialog's cursor text depends on it.
    emit changed();
}

TPositionEditor::TPositionEditor(QWidget* parent) : QDialog(parent) {
    setObjectName("PositionEditor");
    setWindowTitle("Set up a position");
    Board = new TSetupBoard(Setup, this);
    CursorLabel = new QLabel(this);
    CursorLabel->setObjectName("CursorLabel");
    SideBox = new QComboBox(this);
    SideBox->setObjectName("SideBox");
    SideBox->addItem("Black", int(cBlack));
    SideBox->addItem("White", int(cWhite));
    auto* sideLabel = new QLabel("Side to &move:", this);
    sideLabel->setBuddy(SideBox);
    FaultsLabel = new QLabel(this);
    FaultsLabel->setObjectName("FaultsLabel");
    FaultsLabel->setWordWrap(true);

    PlayButton = new QPushButton("&Play against the computer", this);
    SendButton = new QPushButton("S&end as the server's position", this);
    SaveButton = new QPushButton("Sa&ve as PDN...", this);
    StartButton = new QPushButton("&Starting position", this);
    ClearButton = new QPushButton("&Clear the board", this);
    CloseButton = new QPushButton("Close", this);
    for (QPushButton* button :
         {PlayButton, SendButton, SaveButton, StartButton, ClearButton, CloseButton})
        button->setAutoDefault(false);
    // The connections come after every widget exists and the side box is filled, since Changed()
    // touches the labels, buttons and board, and adding the first item changes the box's index.
    connect(PlayButton, &QPushButton::clicked, this, [this] { Choose(aPlay); });
    connect(SendButton, &QPushButton::clicked, this, [this] { Choose(aSend); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { Choose(aSave); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(StartButton, &QPushButton::clicked, this, [this] {
        TGame start;
        start.ResetPosition();
        // Assigning into Setup keeps the object the board refers to.
        Setup = TPositionSetup(start);
        // Set here as well as through the box: when Black is already selected, setCurrentIndex
        // emits nothing and the box's handler does not run. The explicit Changed() below is needed
        // for the same reason.
        Setup.SetSideToMove(cBlack);
        SideBox->setCurrentIndex(0);
        Changed();
    });
    connect(ClearButton, &QPushButton::clicked, this, [this] {
        Setup.Clear();
        Changed();
    });
    connect(SideBox, &QComboBox::currentIndexChanged, this, [this] {
        Setup.SetSideToMove(static_cast<uint8_t>(SideBox->currentData().toInt()));
        Changed();
    });
    connect(Board, &TSetupBoard::changed, this, [this] { Changed(); });

    auto* side = new QHBoxLayout;
    side->addWidget(sideLabel);
    side->addWidget(SideBox);
    side->addStretch(1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(StartButton, 0, 0);
    buttons->addWidget(ClearButton, 0, 1);
    buttons->addWidget(PlayButton, 1, 0);
    buttons->addWidget(SendButton, 1, 1);
    buttons->addWidget(SaveButton, 2, 0);
    buttons->addWidget(CloseButton, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Board, 0, Qt::AlignHCenter);
    layout->addWidget(CursorLabel);
    layout->addLayout(side);
    layout->addWidget(FaultsLabel);
    layout->addLayout(buttons);
    // Ties the dialog to its size hint, so it grows and shrinks with the number of fault lines and
    // cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Setup and both flags are stored before the side box moves, because a change of its index runs
// Changed() at once. Clearing Chosen keeps an earlier use's choice from being reported when the
// dialog is closed this time.
void TPositionEditor::Prepare(const TGame& game, bool canPlay, bool canSend) {
    Setup = TPositionSetup(game);
    CanPlay = canPlay;
    CanSend = canSend;
    Chosen = aNone;
    SideBox->setCurrentIndex(SideBox->findData(int(game.SideToMove)));
    Board->setFocus();
    Changed();
}

// The one place where the dialog is brought into line with Setup; call it after every edit. Saving
// needs only a faultless position, while playing and sending also need the caller's leave given in
// Prepare().
void TPositionEditor::Changed() {
    const std::vector<std::string> faults = Setup.Faults();
    QStringList lines;
    for (const std::string& fault : faults)
        lines << QString::fromLatin1(fault.c_str());
    FaultsLabel->setText(faults.empty() ? QStringLiteral("A legal position") : lines.join('\n'));
    CursorLabel->setText(Board->CursorText());
    Board->setAccessibleName("Set-up board, " + Board->CursorText());
    PlayButton->setEnabled(faults.empty() && CanPlay);
    SendButton->setEnabled(faults.empty() && CanSend);
    SaveButton->setEnabled(faults.empty());
    // Start, Clear and Prepare() alter Setup without passing through the board's own events, so
    // the repaint is asked for here.
    Board->update();
}

// Checks legality again instead of relying on the buttons' state. The choice is stored before
// accept(), so whoever reacts to the dialog's closing already finds it in Action().
void TPositionEditor::Choose(TAction action) {
    if (!Setup.Legal()) return;
    Chosen = action;
    accept();
}
