// The player list window TForm5.
#include "beacon/mheard_list.h"
#include "base/dialog_seam.h"
#include "base/latin1.h"
#include "beacon/heard_list.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

constexpr int ColumnCount = 5;
// The widths add up to 509, which is the designed grid width of 517 less the 8 pixels FormResize
// holds back.
constexpr std::array<int, ColumnCount> DesignedWidths = {29, 85, 121, 128, 146};
constexpr int DesignedGridWidth = 517;
constexpr int DesignedGridHeight = 200;
constexpr int RowHeight = 18;
// Small enough that a date and time and a tag fit their designed columns whole.
constexpr int GridFontPixels = 10;

} // namespace

// Builds the whole window but does not read the list: the grid keeps one blank row until
// ShowHeardList fills it. The list is held by reference and must outlive the window. Both menus,
// the keys and the double click end in the same two handlers, which pass their texts to connectTo
// and copyText.
TForm5::TForm5(const THeardList& list,
               std::function<void(const std::string& port, const std::string& call)> connectTo,
               std::function<void(const std::string& text)> copyText, QWidget* parent)
    : QDialog(parent), List(list), ConnectTo(std::move(connectTo)), CopyText(std::move(copyText)) {
    setObjectName("Form5");
    // A sizeable window with only a close button in its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle("MHeard list");

    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    CopytoClipboard1 = MainMenu1->addAction("Copy to Clipboard");
    CopytoClipboard1->setObjectName("CopytoClipboard1");

    // One row from the start gives FormCreate a row to choose while nothing has been heard.
    StringGrid1 = new QTableWidget(1, ColumnCount, this);
    StringGrid1->setObjectName("StringGrid1");
    StringGrid1->setAccessibleName("Player list");
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid1->setWordWrap(false);
    QFont small = StringGrid1->font();
    small.setPixelSize(GridFontPixels);
    StringGrid1->setFont(small);
    StringGrid1->verticalHeader()->hide(); // no fixed column
    StringGrid1->verticalHeader()->setMinimumSectionSize(RowHeight);
    StringGrid1->verticalHeader()->setDefaultSectionSize(RowHeight);
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QHeaderView* heading = StringGrid1->horizontalHeader();
    heading->setFixedHeight(RowHeight);
    // Lets FormResize shrink the last column down to a single pixel; a larger minimum would
    // override it.
    heading->setMinimumSectionSize(1);
    heading->setStretchLastSection(false);
    heading->setHighlightSections(false);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < ColumnCount; ++column)
        StringGrid1->setColumnWidth(column, DesignedWidths[column]);
    StringGrid1->resize(DesignedGridWidth, DesignedGridHeight);
    // The grid's size changes and key presses pass through eventFilter before the grid sees them.
    StringGrid1->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Connecttostation1 = PopupMenu1->addAction("Connect to station");
    Connecttostation1->setObjectName("Connecttostation1");
    // The same action sits in both menus, so one shortcut and one connection serve both.
    PopupMenu1->addAction(CopytoClipboard1);
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The position arrives in the viewport's coordinates, below the heading, so it is mapped
        // from the viewport and not from the grid.
        PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at));
    });
    // Ctrl+C copies the list as the menu item does, not just the cell the view would copy.
    CopytoClipboard1->setShortcut(QKeySequence::Copy);
    // Works wherever the focus is in this window.
    CopytoClipboard1->setShortcutContext(Qt::WindowShortcut);
    // Tab leaves the grid instead of walking its cells; the arrows choose the row, and Enter
    // or a double click calls the station in it (a single click only chooses, also where the
    // desktop opens items with one click).
    StringGrid1->setTabKeyNavigation(false);
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, &TForm5::Connecttostation1Click);
    connect(Connecttostation1, &QAction::triggered, this, &TForm5::Connecttostation1Click);
    connect(CopytoClipboard1, &QAction::triggered, this, &TForm5::CopytoClipboard1Click);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(MainMenu1);
    layout->addWidget(StringGrid1);
    resize(DesignedGridWidth, MainMenu1->sizeHint().height() + DesignedGridHeight);
    FormCreate();
    // Must come after FormCreate: its choice of row 0 would otherwise count as the operator's, and
    // Refresh would then follow that station instead of the newest.
    WatchChosenRow();
}

void TForm5::FormCreate() {
    StringGrid1->setHorizontalHeaderLabels(
        {"Port", "Callsign", "Date/Time (UTC)", "Version", "Digipeaters"});
    // The first row is the one chosen until the operator picks another.
    StringGrid1->setCurrentCell(0, 0);
    FormResize();
}

// At the designed width of 517 this leaves 517 - 8 - (29 + 85 + 121 + 128) = 146 for the last
// column. In a window too narrow for the others the result would be zero or negative, so it is
// held at 1.
void TForm5::FormResize() {
    int rest = StringGrid1->width() - 8;
    for (int column = 0; column < ColumnCount - 1; ++column)
        rest -= StringGrid1->columnWidth(column);
    StringGrid1->setColumnWidth(ColumnCount - 1, std::max(rest, 1));
}

void TForm5::PopUpFromKeyboard() {
    // With no current cell, or one that has no place in the view, the rectangle is invalid and the
    // menu opens at the grid's top left corner.
    const QRect row = StringGrid1->visualRect(StringGrid1->currentIndex());
    const QPoint at = row.isValid() ? row.center() : QPoint(0, 0);
    PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at));
    PopupMenu1->setActiveAction(Connecttostation1); // Enter calls, as from the grid
}

// Returning true keeps an event from the grid; the rest go on to it. A resize must go on, as the
// grid still has to lay itself out, and its width already has the new value when FormResize reads
// it.
bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    if (watched != StringGrid1) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Resize:
        FormResize();
        break;
    case QEvent::ContextMenu: // the menu key; a right click reaches the grid's cells instead
        if (static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            PopUpFromKeyboard();
            return true;
        }
        break;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries the keypad modifier; without it both Enter keys count as
        // plain, while Ctrl+Enter and the like go on to the grid.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            modifiers == Qt::NoModifier) {
            Connecttostation1Click();
            return true;
        }
        if (key->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier) { // the other menu key
            PopUpFromKeyboard();
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Reuses the cell's item when there is one, so a refresh changes only texts and leaves the
// selection alone. A new item belongs to the table once it is set.
void TForm5::SetCell(int row, int column, const QString& text) {
    if (QTableWidgetItem* item = StringGrid1->item(row, column)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    StringGrid1->setItem(row, column, item);
}

// A cell that was never filled has no item and reads as empty text.
QString TForm5::CellText(int row, int column) const {
    const QTableWidgetItem* item = StringGrid1->item(row, column);
    return item ? item->text() : QString();
}

void TForm5::ShowHeardList() {
    const THeardList& list = List;
    setWindowTitle(FromLatin1(list.Caption()));
    // The caption is already up to date, and the grid keeps its blank row: with no rows there
    // would be none to choose.
    if (list.Count() == 0) return;
    StringGrid1->setRowCount(static_cast<int>(list.Count()));
    int row = 0;
    for (const HeardEntry& entry : list.Entries()) {
        // The repeater mark is shown as part of the callsign cell, so code that compares stations
        // takes it off with UnmarkedCall.
        const std::string texts[ColumnCount] = {entry.Port, entry.Callsign + entry.ViaMark,
                                                entry.HeardTime, entry.Version, entry.Digipeaters};
        for (int column = 0; column < ColumnCount; ++column)
            SetCell(row, column, FromLatin1(texts[column]));
        ++row;
    }
}

void TForm5::Connecttostation1Click() {
    const int row = StringGrid1->currentRow();
    // The texts go out as the grid shows them, the repeater mark included. The call is made before
    // the window closes; with no current row it just closes.
    if (row >= 0) ConnectTo(ToLatin1(CellText(row, 0)), ToLatin1(CellText(row, 1)));
    accept();
}

void TForm5::CopytoClipboard1Click() {
    // Taken from the heard list itself and not from the grid, so it holds the entries as they are
    // now.
    CopyText(List.ClipboardText());
}

// --- Kept up to date while open ----------------------------------------------------------------

namespace {

// The callsign of a grid row without the repeater mark, which may come or go between beacons.
QString UnmarkedCall(QString call) {
    if (call.endsWith('*')) call.chop(1);
    return call;
}

} // namespace

// A change of the current row counts as the operator's choice, by mouse or by arrow key, unless
// Refresh is making it. RowChosen is not cleared again, so it lasts as long as the window object.
void TForm5::WatchChosenRow() {
    connect(StringGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!Refreshing) RowChosen = true;
    });
}

void TForm5::Refresh() {
    if (!isVisible()) return;
    if (!RowChosen) {
        ShowHeardList(); // the first row stays chosen, and it is the newest
        return;
    }
    // The station is read before ShowHeardList writes over the cells, since the current row is a
    // row number and does not move with its station.
    const int chosen = StringGrid1->currentRow();
    const QString port = CellText(chosen, 0);
    const QString call = UnmarkedCall(CellText(chosen, 1));
    const int column = std::max(StringGrid1->currentColumn(), 0);
    ShowHeardList();
    // The chosen row was still blank, so there is no station to follow.
    if (call.isEmpty()) return;
    for (int row = 0; row < StringGrid1->rowCount(); ++row) {
        // If the chosen station was in row 0 and another one is heard, it now stands in row 1 and
        // the choice moves there. The mark is left out of the comparison, because it may have gone
        // with the latest beacon. A station no longer in the list matches nothing, and the choice
        // stays on the same row number.
        if (CellText(row, 0) == port && UnmarkedCall(CellText(row, 1)) == call) {
            Refreshing = true;
            if (row != chosen) StringGrid1->setCurrentCell(row, column);
            Refreshing = false;
            return;
        }
    }
}
