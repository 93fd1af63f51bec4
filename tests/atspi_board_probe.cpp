// A small window for the AT-SPI test: a board with the accessible table, the keyboard cursor
// and the announcer over a game of its own, and a chat line. It takes commands on standard
// input, one a line, and answers each with "ok" once it is done:
//   focus board | focus chat     gives the keyboard focus
//   key up|down|left|right|space|escape   a key pressed on the focused widget
//   receive B6 A5                a move of the other station, played and announced
//   announce TEXT                says TEXT
//   turn                         turns the board by 180 degrees
//   quit
#include "app/announcer.h"
#include "game/board_cursor.h"
#include "game/move_hints.h"
#include "game/rules.h"
#include "game/spoken_text.h"
#include "tests/support/probe_input.h"
#include "views/board_accessible.h"
#include "views/board_keyboard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

// A stand-alone board widget that is its own access source: the accessible table asks it for
// pieces, cursor and targets through the overrides, and each change is reported with
// BoardAccessChanged or BoardCursorMoved. Moves come from the keyboard through keyPressEvent or
// from the test's commands through Receive. It paints no pieces, just a background and the cursor
// frame.
class TProbeBoard : public QWidget, public TBoardAccessSource {
  public:
    TProbeBoard(TAnnouncer& announcer) : Announcer(announcer) {
        setFixedSize(BoardPixels, BoardPixels);
        setAccessibleName(QStringLiteral("Board"));
        Game.ResetPosition();
        // Black is to move while the local side is White, so the game waits for a received move
        // first.
        Game.SideToMove = cBlack;
        Game.LocalColour = cWhite;
        Game.GameStarted = 1;
        Cursor.At = {5, 2}; // C3
        SetBoardAccessSource(this, this);
    }

    // The access interface passes column before row, but SquareIndex takes the row first; swapping
    // them would read the mirrored square.
    uint8_t PieceAt(int col, int row) const override { return Game.Board[SquareIndex(row, col)]; }
    bool Turned() const override { return Mask == 7; }
    TSquare CursorSquare() const override { return Cursor.At; }
    bool IsLastMove(int col, int row) const override {
        const auto& m = Game.LastMove;
        // Moved stays false until Receive has played a move, so the LastMove of a fresh game marks
        // no square.
        return Moved &&
               ((m.FromRow == row && m.FromCol == col) || (m.ToRow == row && m.ToCol == col));
    }
    std::optional<TSquare> PickedUp() const override { return Cursor.Held; }
    bool IsTarget(int col, int row) const override {
        return std::find(Hints.Targets.begin(), Hints.Targets.end(), SquareIndex(row, col)) !=
               Hints.Targets.end();
    }

    void Receive(int fromCol, int fromRow, int toCol, int toRow) {
        // The piece is read before TryMove changes the board, because SpokenLastMove needs what
        // stood on the starting square.
        const uint8_t before = Game.Board[SquareIndex(fromRow, fromCol)];
        // A refused move leaves without a report or a spoken word, though the command is still
        // answered with "ok".
        if (!TryMove(Game, fromCol, fromRow, toCol, toRow)) return;
        Moved = true;
        BoardAccessChanged(this);
        Announcer.Announce(QString::fromLatin1(SpokenLastMove(Game, before)));
    }
    void Turn() {
        // XOR with 7 turns 0 to 7 into 7 to 0, so one mask serves rows and columns, and using it
        // twice gives the first value back.
        Mask = Mask ? 0 : 7;
        BoardAccessChanged(this);
        BoardCursorMoved(this);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 92, 57));
        if (hasFocus()) {
            // The cursor is kept in board squares and turned just for drawing: row 5, column 2
            // appears at row 2, column 5 when Mask is 7.
            const TSquare screen{Cursor.At.Row ^ Mask, Cursor.At.Col ^ Mask};
            const TPixelRect r = ScreenSquareRect(screen.Row, screen.Col);
            DrawCursorFrame(p, QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
        }
    }
    void focusInEvent(QFocusEvent* event) override {
        QWidget::focusInEvent(event);
        // Reported on focus as well as on moves, so that a listener learns the current square as
        // soon as the board is entered.
        BoardCursorMoved(this);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const std::optional<TCursorKey> key = CursorKeyOf(event->key());
        if (!key) {
            // QWidget's handler ignores the key, which lets it go on to the parent widget.
            QWidget::keyPressEvent(event);
            return;
        }
        const TCursorCommand command = Cursor.Key(*key, Mask);
        switch (command.Action) {
        case TCursorAction::caMoved:
            update();
            BoardCursorMoved(this);
            break;
        case TCursorAction::caPickUp:
            // The cursor has merely asked for a pick-up. Leaving here without Cursor.PickedUp
            // keeps it empty-handed over an empty square or the other side's piece.
            if (PieceColour(PieceAt(command.At.Col, command.At.Row)) != Game.LocalColour) break;
            Cursor.PickedUp(command.At);
            Hints.PickUp(Game, command.At.Col, command.At.Row);
            BoardAccessChanged(this);
            break;
        case TCursorAction::caDrop:
            // The hold and the hints are cleared before the move is tried, so they are gone even
            // if TryMove refuses it. The report below is needed in both cases, as the held piece
            // and the targets have changed.
            Cursor.Released();
            Hints.Clear();
            TryMove(Game, command.From.Col, command.From.Row, command.At.Col, command.At.Row);
            BoardAccessChanged(this);
            break;
        case TCursorAction::caPutBack:
            Cursor.Released();
            Hints.Clear();
            BoardAccessChanged(this);
            Announcer.Announce(
                QString::fromLatin1(SpokenPutBack(command.From.Col, command.From.Row)));
            break;
        case TCursorAction::caNone:
            break;
        }
    }

  private:
    TAnnouncer& Announcer;
    TGame Game;
    TMoveHints Hints;
    TBoardCursor Cursor;
    // Either 0 or 7; Turned() relies on that.
    int Mask = 0;
    bool Moved = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("qv_atspi_probe"));
    QWidget window;
    window.setWindowTitle(QStringLiteral("Probe"));
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new QStatusBar;
    TAnnouncer announcer(bar);
    auto* board = new TProbeBoard(announcer);
    auto* chat = new QLineEdit;
    // Adding the widgets to the layout makes them children of window, which deletes them; hence
    // the plain new above.
    layout->addWidget(board);
    layout->addWidget(chat);
    layout->addWidget(bar);
    window.show();
    window.activateWindow();
    // A failed activation is reported on stderr and the probe goes on, so standard output carries
    // nothing but the answers.
    if (!QTest::qWaitForWindowActive(&window)) std::fprintf(stderr, "window not active\n");
    // Starting in the chat line makes a later "focus board" a real change of focus.
    chat->setFocus();

    // Descriptor 0 is standard input. The notifier fires from the event loop, so commands run on
    // the same thread as the widgets.
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        const std::optional<TProbeCommand> read = ReadProbeCommand();
        // No command ends the program, and no "ok" is written for it.
        if (!read) {
            app.quit();
            return;
        }
        const std::string& command = read->Command;
        const std::string& rest = read->Rest;
        if (command == "focus") {
            (rest == "board" ? static_cast<QWidget*>(board) : chat)->setFocus(Qt::TabFocusReason);
        } else if (command == "key") {
            if (QWidget* focused = QApplication::focusWidget())
                QTest::keyClick(focused, static_cast<Qt::Key>(KeyOf(rest)));
        } else if (command == "receive" && rest.size() == 5) {
            // "B6 A5" becomes column 1, row 2 to column 0, row 3: letters count from A, and rows
            // count down from rank 8.
            board->Receive(rest[0] - 'A', '8' - rest[1], rest[3] - 'A', '8' - rest[4]);
        } else if (command == "announce") {
            announcer.Announce(QString::fromLatin1(rest));
        } else if (command == "turn") {
            board->Turn();
        }
        // Queued work (the cell's focus) is done before the answer.
        QCoreApplication::processEvents();
        // endl flushes, without which the answer could stay in the buffer while the test waits for
        // it. An unknown command is answered too.
        std::cout << "ok" << std::endl;
    });
    std::cout << "ready" << std::endl;
    return app.exec();
}
