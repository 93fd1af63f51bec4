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

class TBoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    TBoardAccessible(QWidget* board, TBoardAccessSource* source);
    ~TBoardAccessible() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override { return 64; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The table's rows and columns are the screen's.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return 8; }
    int rowCount() const override { return 8; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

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

// A cell's text is its name, followed on a line of its own by the announcement it carries
// while it has the focus: text inserted into the focused object is what a screen reader
// speaks, and Qt 6.4 sends no other event that carries the words themselves.
class TBoardCellAccessible : public QAccessibleInterface,
                             public QAccessibleTableCellInterface,
                             public QAccessibleTextInterface {
  public:
    TBoardCellAccessible(TBoardAccessible* table, int screenRow, int screenCol);

    bool isValid() const override;
    // A cell is no object of its own; events for it go by its id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Table->window(); }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return Table; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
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

    // Read-only text: the name and the announcement.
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
    int characterCount() const override { return int(Text().size()); }
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint&) const override { return 0; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // The name as it is now: square, content, and what the board marks on it.
    QString Name() const;
    QString Text() const;
    // Puts an announcement on the cell and tells assistive technology: the new text as
    // inserted text, and as the cell's description.
    void Announce(const QString& text);
    // The cell has lost the focus: the announcement goes, without a word.
    void ForgetAnnouncement() {
        Announcement.clear();
        Description.clear();
    }
    // The announcement also serves as the description (Qt's change event names only the
    // object; a reader asks for the new description).
    QString Description;

  private:
    QString Announcement;
    TBoardAccessible* Table;
    int ScreenRow;
    int ScreenCol;
};
