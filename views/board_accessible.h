// The board as assistive technology sees it: a table of 8 x 8 cells in the rows and columns
// the operator sees (the turned board turns the table too), each cell named by its square and
// what stands there ("C3, white man", "D4, empty", "F6, black king, last move"), the cursor
// cell focused while the board has the keyboard focus.
//
// The table reads the board through a TBoardAccessSource, so it knows nothing of the station.
// A window gives its board widget a source with SetBoardAccessSource, and tells of changes
// with BoardAccessChanged and BoardCursorMoved.
#pragma once

#include "game/board_geometry.h"
#include "views/accessible_leaf.h"

#include <QAccessibleWidget>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QWidget;

class TBoardAccessSource {
  public:
    virtual ~TBoardAccessSource() = default;
    // The piece code on a board square (row 0 is rank 8, column 0 is file A).
    virtual uint8_t PieceAt(int col, int row) const = 0;
    // The board is turned by 180 degrees: A8 bottom right.
    virtual bool Turned() const = 0;
    // The keyboard cursor's board square.
    virtual TSquare CursorSquare() const = 0;
    // The from- or to-square of the last move, while the board outlines it.
    virtual bool IsLastMove(int col, int row) const = 0;
    // The square of the piece in hand, if any.
    virtual std::optional<TSquare> PickedUp() const = 0;
    // A square the piece in hand may go to.
    virtual bool IsTarget(int col, int row) const = 0;
};

// Makes the widget a board table for assistive technology and lets Tab reach it. The source
// must outlive the widget, or be taken away with a null source.
void SetBoardAccessSource(QWidget* board, TBoardAccessSource* source);

// The position, the turn of the board, the outline or the piece in hand has changed: every
// cell whose name changed says so (a screen reader reads the focused one again).
void BoardAccessChanged(QWidget* board);
// The cursor stands on another square, or the board has just got the keyboard focus: the
// cursor cell takes the focus. Call it from focusInEvent too: the widget's own focus event
// follows focusInEvent, so the cell's focus is sent after it.
void BoardCursorMoved(QWidget* board);

class TBoardCellAccessible;

// A table by its role and its 64 cells, but without the table interface: Orca reads the whole
// row of a table that has one on every step up or down (eight squares for one key), where the
// operator wants the one square the cursor reached.
class TBoardAccessible : public QAccessibleWidget {
  public:
    TBoardAccessible(QWidget* board, TBoardAccessSource* source);
    ~TBoardAccessible() override;

    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override { return 64; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The cell of the piece in hand, if any.
    TBoardCellAccessible* SelectedCell() const;

    TBoardAccessSource* Source() const { return BoardSource; }
    QWidget* Board() const { return widget(); }
    // The board square shown at a screen row and column, and back.
    TSquare BoardSquareOf(int screenRow, int screenCol) const;
    TSquare ScreenSquareOf(TSquare boardSquare) const;
    TBoardCellAccessible* Cell(int screenRow, int screenCol) const;
    TBoardCellAccessible* CursorCell() const;

    // Sends a name change for each cell whose name differs from the one last told.
    void TellChangedNames();

  private:
    TBoardAccessSource* BoardSource;
    std::array<TBoardCellAccessible*, 64> Cells{};
    // The cells belong to Qt's interface cache, which may delete them first at the end.
    std::array<QAccessible::Id, 64> CellIds{};
    std::array<QString, 64> ToldNames;
};

// A cell's text is its name. Its row and column are the screen's.
class TBoardCellAccessible : public TAccessibleLeaf,
                             public QAccessibleTableCellInterface,
                             public QAccessibleTextInterface {
  public:
    TBoardCellAccessible(TBoardAccessible* table, int screenRow, int screenCol);

    bool isValid() const override;
    QWindow* window() const override { return Table->window(); }
    QAccessibleInterface* parent() const override { return Table; }
    QString text(QAccessible::Text t) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return ScreenCol; }
    int rowIndex() const override { return ScreenRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return Table; }

    // Read-only text: the name.
    void selection(int, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override { return int(Name().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The name as it is now: square, content, and what the board marks on it.
    QString Name() const;

  private:
    TBoardAccessible* Table;
    int ScreenRow;
    int ScreenCol;
};
