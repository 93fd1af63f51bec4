// The game list dialog: its lazy model over the game list, the filter and the choice.
#include "dialogs/game_list_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Lets the operator pick one game out of a long list by typing part of its details. The dialog
// hands the game list to its model, which keeps just a vector of the matching game indices and
// fetches a cell's text when the view asks for it. Each change of the filter text runs Filtered,
// which renews that vector, the count line, the current row and the Open button together. A row
// number therefore holds only for the present filter, and Chosen turns it back into the list's own
// index. Until Show supplies a list, both classes hold a null one and there are no rows.
QString FromLatin1(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Widths in characters of the columns; the last one stretches.
constexpr int ColumnChars[TGameList::ColumnCount] = {6, 10, 10, 20, 11, 8, 6};

} // namespace

// The reset encloses the change of both List and Shown, so the view drops its old indexes before
// it can ask the new list for a row of the old one.
void TGameListModel::Show(const TGameList* list) {
    beginResetModel();
    List = list;
    Shown = List != nullptr ? List->Matching("") : std::vector<size_t>{};
    endResetModel();
}

// With no list this leaves Shown alone, so a change to a null list has to go through Show, which
// empties it.
void TGameListModel::Filter(const QString& text) {
    if (List == nullptr) return;
    beginResetModel();
    Shown = List->Matching(text.toLatin1().toStdString());
    endResetModel();
}

// The table is flat: a valid parent is itself a game row and has no children. Without this test
// the tree view would find the whole list again beneath each row.
int TGameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(Shown.size());
}

int TGameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : TGameList::ColumnCount;
}

// The view's row is a position in Shown, not a game index: with Shown holding 4 and 9, row 1 reads
// game 9. GameAt does not check its range, so Shown may change only within a model reset.
QVariant TGameListModel::data(const QModelIndex& index, int role) const {
    if (List == nullptr || !index.isValid()) return {};
    const size_t game = GameAt(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return FromLatin1(List->Cell(game, index.column()));
    if (role == Qt::ToolTipRole && index.column() == TGameList::colMoves)
        return FromLatin1(List->Fault(game));
    if (role == Qt::TextAlignmentRole && index.column() == TGameList::colNumber)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

QVariant TGameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString::fromLatin1(TGameList::ColumnTitle(section));
}

TGameListDialog::TGameListDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("GameListDialog");
    setWindowTitle("Games");

    FilterEdit = new QLineEdit(this);
    FilterEdit->setObjectName("FilterEdit");
    FilterEdit->setAccessibleName("Filter by player or event");
    FilterEdit->setClearButtonEnabled(true);
    auto* filterLabel = new QLabel("&Filter by player or event:", this);
    filterLabel->setBuddy(FilterEdit);

    Model = new TGameListModel(this);
    Games = new QTreeView(this);
    Games->setObjectName("Games");
    Games->setAccessibleName("Games");
    Games->setModel(Model);
    Games->setRootIsDecorated(false);
    // Only the rows in view are asked for: the list may hold tens of thousands.
    Games->setUniformRowHeights(true);
    Games->setSelectionBehavior(QAbstractItemView::SelectRows);
    Games->setSelectionMode(QAbstractItemView::SingleSelection);
    Games->setAllColumnsShowFocus(true);
    // The moves column, last, takes the room left: a fault shows there, its tooltip the whole.
    Games->header()->setStretchLastSection(true);
    const int character = Games->fontMetrics().horizontalAdvance('0');
    // With digits 8 pixels wide, the fourth column gets 20 * 8 + 12 = 172 pixels.
    for (int column = 0; column < TGameList::ColumnCount; ++column)
        Games->setColumnWidth(column, ColumnChars[column] * character + 12);
    auto* gamesLabel = new QLabel("&Games:", this);
    gamesLabel->setBuddy(Games);
    CountLabel = new QLabel(this);
    CountLabel->setObjectName("CountLabel");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Open | QDialogButtonBox::Cancel, this);
    OpenButton = buttons->button(QDialogButtonBox::Open);
    OpenButton->setObjectName("OpenButton");
    CancelButton = buttons->button(QDialogButtonBox::Cancel);
    CancelButton->setObjectName("CancelButton");
    // The button and the activation of a row both ask Chosen first, so neither accepts the dialog
    // without a current game.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (Chosen()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(Games, &QTreeView::activated, this, [this] {
        if (Chosen()) accept();
    });
    connect(FilterEdit, &QLineEdit::textChanged, this, [this] { Filtered(); });
    // Down from the filter goes into the list, the way a search field leads to its results.
    FilterEdit->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filterLabel);
    layout->addWidget(FilterEdit);
    layout->addWidget(gamesLabel);
    layout->addWidget(Games, 1);
    layout->addWidget(CountLabel);
    layout->addWidget(buttons);
    resize(760, 480);
}

void TGameListDialog::Show(const QString& fileName, const TGameList* list) {
    List = list;
    setWindowTitle("Games of " + fileName);
    // Silent, because textChanged would run Filtered while the model still holds the previous
    // list, and the count would mix its rows with the new total.
    FilterEdit->blockSignals(true);
    FilterEdit->clear();
    FilterEdit->blockSignals(false);
    Model->Show(list);
    Filtered();
    FilterEdit->setFocus();
}

void TGameListDialog::Filtered() {
    Model->Filter(FilterEdit->text());
    const int shown = Model->rowCount();
    const int all = List != nullptr ? static_cast<int>(List->Count()) : 0;
    const QString games = all == 1 ? QStringLiteral("game") : QStringLiteral("games");
    // The noun follows the total, not the rows shown: one game filtered away reads "0 of 1 game".
    CountLabel->setText(shown == all ? QLocale().toString(all) + " " + games
                                     : QLocale().toString(shown) + " of " +
                                           QLocale().toString(all) + " " + games);
    // The model's reset left the view without a current row. Making the first match current gives
    // Open a game to return as soon as it is enabled.
    if (shown > 0) Games->setCurrentIndex(Model->index(0, 0));
    OpenButton->setEnabled(shown > 0);
}

std::optional<size_t> TGameListDialog::Chosen() const {
    const QModelIndex current = Games->currentIndex();
    if (!current.isValid()) return std::nullopt;
    return Model->GameAt(current.row());
}

// Down only moves the focus and is then swallowed, so the current row stays the first match
// instead of being stepped over. With no rows the key goes on to the filter field as usual.
bool TGameListDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FilterEdit && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down && Model->rowCount() > 0) {
        Games->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
