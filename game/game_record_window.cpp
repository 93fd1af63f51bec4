// The game record window: a list of numbered full moves kept in step with the record.
#include "game/game_record_window.h"
#include "game/game_record.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int WindowWidth = 230;
constexpr int WindowHeight = 432;
constexpr int Gap = 8;

QString ResultText(const std::string& result) {
    if (result == "1-0") return QStringLiteral("White wins (1-0)");
    if (result == "0-1") return QStringLiteral("Black wins (0-1)");
    return QString();
}

} // namespace

TGameRecordWindow::TGameRecordWindow(TGameRecord& record, QWidget* parent)
    : QDialog(parent), Record(record) {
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
    Moves = new QListWidget(this);
    Moves->setObjectName("Moves");
    Moves->setAccessibleName("Moves");
    Moves->setSelectionMode(QAbstractItemView::NoSelection);
    movesLabel->setBuddy(Moves);
    layout->addWidget(Moves, 1);
    ResultLabel = new QLabel(this);
    ResultLabel->setObjectName("ResultLabel");
    QFont bold = ResultLabel->font();
    bold.setBold(true);
    ResultLabel->setFont(bold);
    layout->addWidget(ResultLabel);

    Record.Changed = [this] { ShowRecord(); };
    ShowRecord();
}

TGameRecordWindow::~TGameRecordWindow() {
    Record.Changed = nullptr;
}

void TGameRecordWindow::ShowBeside() {
    if (!isVisible() && parentWidget() != nullptr) {
        const QRect main = parentWidget()->frameGeometry();
        move(main.right() + Gap, main.top());
    }
    show();
    raise();
    activateWindow();
}

void TGameRecordWindow::ShowRecord() {
    StartLabel->setText(Record.Fen().empty() ? QStringLiteral("From the starting position")
                                             : QStringLiteral("From a set-up position"));
    const std::vector<std::string> lines = Record.MoveLines();
    // Only the lines that changed are touched: usually the last one.
    const int count = static_cast<int>(lines.size());
    while (Moves->count() > count)
        delete Moves->takeItem(Moves->count() - 1);
    for (int i = 0; i < count; ++i) {
        const QString text =
            QString::fromLatin1(lines[i].data(), static_cast<qsizetype>(lines[i].size()));
        if (i < Moves->count()) {
            if (Moves->item(i)->text() != text) Moves->item(i)->setText(text);
        } else {
            Moves->addItem(text);
        }
    }
    if (count > 0) Moves->scrollToItem(Moves->item(count - 1));
    ResultLabel->setText(ResultText(Record.Result()));
}
