// The board table for assistive technology, its 64 cells, and the factory that gives it to
// the widgets that have a board source.
#include "views/board_accessible.h"
#include "game/spoken_text.h"

#include <QAccessible>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace {

// Made on first use, so it does not depend on the order in which static objects are set up. The
// sources are not owned; an entry goes when its widget is destroyed or is given a null source.
QHash<const QObject*, TBoardAccessSource*>& Sources() {
    static QHash<const QObject*, TBoardAccessSource*> sources;
    return sources;
}

// Qt offers objects of all kinds to an installed factory. A null answer leaves the object to the
// other factories, so a widget without a source keeps its ordinary interface.
QAccessibleInterface* BoardFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    TBoardAccessSource* source = Sources().value(object);
    return source ? new TBoardAccessible(widget, source) : nullptr;
}

// The board's cells lie where the board widget draws them for its size.
TBoardGeometry GeometryOf(const QWidget& board) {
    // The shorter side counts: a widget of 500 x 400 is laid out as a board of 400.
    return TBoardGeometry(std::min(board.width(), board.height()));
}

// The map is asked first because the query would make an interface for a widget that has none. The
// cast gives null when the cached interface is of another kind.
TBoardAccessible* BoardInterface(QWidget* board) {
    if (!Sources().contains(board)) return nullptr;
    return dynamic_cast<TBoardAccessible*>(QAccessible::queryAccessibleInterface(board));
}

} // namespace

// The map is changed before the interface is queried below: if none is cached yet, the query runs
// the factory, which must already find the new state.
void SetBoardAccessSource(QWidget* board, TBoardAccessSource* source) {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(BoardFactory);
        installed = true;
    }
    if (source) {
        Sources().insert(board, source);
        // The pointer serves only as a key here, since the widget part is gone by then. An entry
        // left behind could match a later object at the same address.
        QObject::connect(board, &QObject::destroyed, [](QObject* gone) { Sources().remove(gone); });
        board->setFocusPolicy(Qt::StrongFocus);
    } else {
        Sources().remove(board);
    }
    // An interface made before (setting the accessible name makes one) is dropped, so the
    // next question about the widget gets the one that fits.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(board);
    // Compares "is a board table" with "has a source". An ordinary interface on a widget that now
    // has a source is dropped, and so is a table whose source was taken away.
    if (made && (dynamic_cast<TBoardAccessible*>(made) != nullptr) != (source != nullptr))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void BoardAccessChanged(QWidget* board) {
    if (TBoardAccessible* table = BoardInterface(board)) table->TellChangedNames();
}

void BoardCursorMoved(QWidget* board) {
    if (!BoardInterface(board)) return;
    // Queued, so that it follows the widget's own focus event when called from focusInEvent.
    QPointer<QWidget> guard(board);
    // Focus, source and cursor are asked again when the queued call runs, since each may have
    // changed after it was posted.
    QMetaObject::invokeMethod(
        board,
        [guard] {
            if (!guard || !guard->hasFocus()) return;
            TBoardAccessible* table = BoardInterface(guard);
            if (!table) return;
            QAccessibleEvent focus(table->CursorCell(), QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        },
        Qt::QueuedConnection);
}

// Name() reads the source through this table, so the source must be ready to answer during
// construction. Starting ToldNames from the current names keeps the first TellChangedNames from
// reporting all cells.
TBoardAccessible::TBoardAccessible(QWidget* board, TBoardAccessSource* source)
    : QAccessibleWidget(board, QAccessible::Table), BoardSource(source) {
    for (int i = 0; i < 64; ++i) {
        // The index is screen row times 8 plus screen column: cell 19 is row 2, column 3.
        Cells[i] = new TBoardCellAccessible(this, i / 8, i % 8);
        CellIds[i] = QAccessible::registerAccessibleInterface(Cells[i]);
        ToldNames[i] = Cells[i]->Name();
    }
}

// Goes by id and not through Cells, whose pointers may already dangle if the cache was cleared
// first.
TBoardAccessible::~TBoardAccessible() {
    for (QAccessible::Id id : CellIds)
        QAccessible::deleteAccessibleInterface(id);
}

TSquare TBoardAccessible::BoardSquareOf(int screenRow, int screenCol) const {
    // For 0 to 7, XOR with 7 is 7 minus the value: on a turned board screen row 0, column 2 shows
    // board row 7, column 5. XOR with 0 changes nothing.
    const int mask = BoardSource->Turned() ? 7 : 0;
    return {screenRow ^ mask, screenCol ^ mask};
}

TSquare TBoardAccessible::ScreenSquareOf(TSquare boardSquare) const {
    // The turn is its own inverse.
    return BoardSquareOf(boardSquare.Row, boardSquare.Col);
}

TBoardCellAccessible* TBoardAccessible::Cell(int screenRow, int screenCol) const {
    if (screenRow < 0 || screenRow > 7 || screenCol < 0 || screenCol > 7) return nullptr;
    return Cells[screenRow * 8 + screenCol];
}

TBoardCellAccessible* TBoardAccessible::CursorCell() const {
    const TSquare screen = ScreenSquareOf(BoardSource->CursorSquare());
    return Cell(screen.Row, screen.Col);
}

QAccessibleInterface* TBoardAccessible::child(int index) const {
    return index >= 0 && index < 64 ? Cells[index] : nullptr;
}

int TBoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (int i = 0; i < 64; ++i)
        if (Cells[i] == child) return i;
    return -1;
}

// Takes global coordinates. The square found is already the screen's, as the cells are indexed, so
// the turn of the board plays no part. A point outside the inner area belongs to no cell.
QAccessibleInterface* TBoardAccessible::childAt(int x, int y) const {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    const TBoardGeometry geometry = GeometryOf(*widget());
    if (!geometry.InInnerArea(local.x(), local.y())) return nullptr;
    const TSquare screen = geometry.ScreenSquareAt(local.x(), local.y());
    return Cell(screen.Row, screen.Col);
}

QAccessibleInterface* TBoardAccessible::focusChild() const {
    return widget()->hasFocus() ? CursorCell() : nullptr;
}

TBoardCellAccessible* TBoardAccessible::SelectedCell() const {
    const std::optional<TSquare> held = BoardSource->PickedUp();
    if (!held) return nullptr;
    const TSquare screen = ScreenSquareOf(*held);
    return Cell(screen.Row, screen.Col);
}

// Cells stay at their screen places, so turning the board puts another square in each and changes
// all 64 names.
void TBoardAccessible::TellChangedNames() {
    for (int i = 0; i < 64; ++i) {
        const QString name = Cells[i]->Name();
        if (name == ToldNames[i]) continue;
        // Stored before the event goes out, so a call made while it is handled does not tell the
        // same change again.
        ToldNames[i] = name;
        QAccessibleEvent event(Cells[i], QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

TBoardCellAccessible::TBoardCellAccessible(TBoardAccessible* table, int screenRow, int screenCol)
    : Table(table), ScreenRow(screenRow), ScreenCol(screenCol) {}

bool TBoardCellAccessible::isValid() const {
    return Table && Table->isValid();
}

// Worked out afresh from the source on each call. Mind the order: the source takes column then
// row, while TSquare holds row then column.
QString TBoardCellAccessible::Name() const {
    const TBoardAccessSource* source = Table->Source();
    const TSquare square = Table->BoardSquareOf(ScreenRow, ScreenCol);
    TCellFacts facts;
    facts.LastMove = source->IsLastMove(square.Col, square.Row);
    const std::optional<TSquare> held = source->PickedUp();
    facts.PickedUp = held && *held == square;
    facts.Target = source->IsTarget(square.Col, square.Row);
    return QString::fromLatin1(
        SpokenCell(square.Col, square.Row, source->PieceAt(square.Col, square.Row), facts));
}

QString TBoardCellAccessible::text(QAccessible::Text t) const {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return Name();
    return {};
}

void TBoardCellAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
}

// A negative end means the end of the name, and other offsets are clamped. For "D4, empty", 4 and
// -1 give "empty", 4 and 50 give the same, and 4 and 2 give an empty string.
QString TBoardCellAccessible::text(int startOffset, int endOffset) const {
    const QString all = Name();
    startOffset = qBound(0, startOffset, int(all.size()));
    endOffset = endOffset < 0 ? int(all.size()) : qBound(startOffset, endOffset, int(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
}

// The text is short: every boundary gives the whole of it.
QString TBoardCellAccessible::textAtOffset(int, QAccessible::TextBoundaryType, int* startOffset,
                                           int* endOffset) const {
    const QString all = Name();
    *startOffset = 0;
    *endOffset = int(all.size());
    return all;
}

// The whole name is one unit, so nothing lies before or after it; offsets of -1 say so.
QString TBoardCellAccessible::textBeforeOffset(int, QAccessible::TextBoundaryType, int* startOffset,
                                               int* endOffset) const {
    *startOffset = *endOffset = -1;
    return {};
}

QString TBoardCellAccessible::textAfterOffset(int, QAccessible::TextBoundaryType, int* startOffset,
                                              int* endOffset) const {
    *startOffset = *endOffset = -1;
    return {};
}

QString TBoardCellAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

// In global coordinates. Right and Bottom are taken as one past the last pixel, so the differences
// are the width and height.
QRect TBoardCellAccessible::rect() const {
    if (!isValid()) return {};
    const TPixelRect r = GeometryOf(*Table->Board()).ScreenSquareRect(ScreenRow, ScreenCol);
    const QPoint topLeft = Table->Board()->mapToGlobal(QPoint(r.Left, r.Top));
    return QRect(topLeft, QSize(r.Right - r.Left, r.Bottom - r.Top));
}

QAccessible::State TBoardCellAccessible::state() const {
    QAccessible::State s;
    if (!isValid()) return s;
    s.focusable = true;
    s.selectable = true;
    const QWidget* board = Table->Board();
    s.invisible = !board->isVisible();
    // The same condition as in TBoardAccessible::focusChild, so the cell's state and the table's
    // answer agree.
    s.focused = board->hasFocus() && Table->CursorCell() == this;
    s.selected = isSelected();
    return s;
}

// The caller casts the void pointer back to the interface it asked for. Each base lies at its own
// offset in the object, so the static_cast must come before the conversion to void.
void* TBoardCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return nullptr;
}

bool TBoardCellAccessible::isSelected() const {
    const std::optional<TSquare> held = Table->Source()->PickedUp();
    // Compared as board squares, so the selection follows the piece when the board is turned.
    return held && *held == Table->BoardSquareOf(ScreenRow, ScreenCol);
}
