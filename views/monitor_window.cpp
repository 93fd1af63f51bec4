// The "Monitor" window over the monitor log.
#include "views/monitor_window.h"
#include "base/latin1.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

// Mirrors a monitor log in a read-only text view, keeping a queue of serials in step with the
// view's text blocks, one serial a block. A change in the log starts a zero-interval timer, whose
// run takes the new lines, appends them and then removes those the log has let go. An emptied log
// clears the view at once, while a new filter rebuilds it from the log. The log is held by
// reference and calls back into the window, so it must outlive it.
TMonitorWindow::TMonitorWindow(TMonitorLog& log, QWidget* parent) : QDialog(parent), Log(log) {
    setObjectName("MonitorWindow");
    setWindowTitle("Monitor");
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(false);

    FilterLabel = new QLabel("&Filter:", this);
    FilterEdit = new QLineEdit(this);
    FilterEdit->setObjectName("FilterEdit");
    FilterEdit->setClearButtonEnabled(true);
    FilterLabel->setBuddy(FilterEdit);
    PauseButton = new QPushButton("&Pause", this);
    PauseButton->setObjectName("PauseButton");
    PauseButton->setCheckable(true);
    ClearButton = new QPushButton("C&lear", this);
    ClearButton->setObjectName("ClearButton");
    CopyButton = new QPushButton("&Copy", this);
    CopyButton->setObjectName("CopyButton");
    // copyAvailable reports changes only, so the button has to start in the state that fits no
    // selection.
    CopyButton->setEnabled(false);
    for (QPushButton* button : {PauseButton, ClearButton, CopyButton})
        button->setAutoDefault(false); // Enter in the filter field presses none of them

    MonitorText = new QPlainTextEdit(this);
    MonitorText->setObjectName("MonitorText");
    MonitorText->setAccessibleName("Monitored frames");
    MonitorText->setReadOnly(true);
    // Read-only text takes only the mouse by default; a keyboard user selects lines too.
    MonitorText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    MonitorText->setUndoRedoEnabled(false);
    MonitorText->setLineWrapMode(QPlainTextEdit::NoWrap);
    MonitorText->setMaximumBlockCount(static_cast<int>(TMonitorLog::MaxLines));
    MonitorText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* controls = new QHBoxLayout;
    controls->addWidget(FilterLabel);
    controls->addWidget(FilterEdit, 1);
    controls->addWidget(PauseButton);
    controls->addWidget(ClearButton);
    controls->addWidget(CopyButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(MonitorText, 1);
    resize(640, 360);

    Batch.setSingleShot(true);
    // Zero fires once the events already waiting are handled, so a burst of changes ends in one
    // edit of the view.
    Batch.setInterval(0);
    connect(&Batch, &QTimer::timeout, this, &TMonitorWindow::ShowNewLines);
    connect(FilterEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The filter must be in the log first, because ShowAgain reads the lines back through it.
        Log.SetFilter(ToLatin1(text));
        ShowAgain();
    });
    connect(PauseButton, &QPushButton::toggled, this, [this](bool paused) {
        Log.SetPaused(paused);
        // ShowNewLines takes nothing while paused, so resuming asks for a run itself instead of
        // waiting for the next frame.
        if (!paused) Batch.start();
    });
    connect(ClearButton, &QPushButton::clicked, this, [this] { Log.Clear(); });
    connect(CopyButton, &QPushButton::clicked, this, &TMonitorWindow::CopySelection);
    connect(MonitorText, &QPlainTextEdit::copyAvailable, CopyButton, &QWidget::setEnabled);
    // Set only after the widgets exist, since LogChanged reaches into MonitorText.
    Log.Changed = [this] { LogChanged(); };
    ShowAgain();
}

TMonitorWindow::~TMonitorWindow() {
    // The callback holds this window's address; left in place, the next change in the log would
    // call into a destroyed object.
    Log.Changed = nullptr;
}

void TMonitorWindow::LogChanged() {
    if (Log.Count() == 0) {
        ClearLines(); // cleared
        return;
    }
    // A closed window catches up when it is shown again.
    if (isVisible() && !Batch.isActive()) Batch.start();
}

void TMonitorWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Batch.start();
}

void TMonitorWindow::ClearLines() {
    MonitorText->clear();
    Serials.clear();
}

void TMonitorWindow::AppendLines(const std::vector<const TMonitorLine*>& lines) {
    if (lines.empty()) return;
    // Lines beyond what the view keeps would only be dropped again at once.
    const size_t skip =
        lines.size() > TMonitorLog::MaxLines ? lines.size() - TMonitorLog::MaxLines : 0;
    QScrollBar* bar = MonitorText->verticalScrollBar();
    // Read before the insertion, which raises the maximum and would make a view at its end look
    // scrolled back.
    const bool following = bar->value() == bar->maximum();
    const QTextCharFormat plain; // the theme's colour
    QTextCharFormat own;
    own.setForeground(OwnFrameColour);
    QTextCursor cursor(MonitorText->document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    for (size_t i = skip; i < lines.size(); ++i) {
        // An empty document already has one block, which takes the first line. Three lines into an
        // empty view thus make two new blocks, three in all, matching three serials.
        if (!Serials.empty()) cursor.insertBlock();
        Serials.push_back(lines[i]->Serial);
        cursor.insertText(FromLatin1(lines[i]->Text), lines[i]->Own ? own : plain);
    }
    cursor.endEditBlock();
    // The document has let go of its oldest blocks beyond its maximum.
    const auto blocks = static_cast<size_t>(MonitorText->document()->blockCount());
    // With a maximum of 100, 98 lines shown and 5 appended, 100 blocks stand against 103 serials,
    // so the three oldest serials go.
    while (Serials.size() > blocks)
        Serials.pop_front();
    // Stays at the newest line unless the operator scrolled back to read.
    if (following) bar->setValue(bar->maximum());
}

void TMonitorWindow::ShowNewLines() {
    if (Log.Paused()) return; // the operator reads what stands there
    // Appended first: without a filter the document's own bound lets the same lines go.
    AppendLines(Log.TakeNewLines());
    DropLinesTheLogDropped();
}

// Counts the leading serials older than the log's first line, relying on serials rising from top
// to bottom. With 7, 9, 12, 15 shown and 10 the oldest kept, two blocks go and 12 becomes the top
// line.
void TMonitorWindow::DropLinesTheLogDropped() {
    if (Log.Count() == 0) {
        ClearLines();
        return;
    }
    const uint64_t oldest = Log.Line(0).Serial;
    size_t dropped = 0;
    while (dropped < Serials.size() && Serials[dropped] < oldest)
        ++dropped;
    if (dropped == 0) return;
    // The cursor cannot step past the last block, so removing by blocks would leave the last
    // line's text standing.
    if (dropped == Serials.size()) {
        ClearLines();
        return;
    }
    QTextCursor cursor(MonitorText->document());
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, static_cast<int>(dropped));
    cursor.removeSelectedText();
    Serials.erase(Serials.begin(), Serials.begin() + static_cast<std::ptrdiff_t>(dropped));
}

// Works while paused too: the kept lines are appended directly, and only the closing ShowNewLines
// heeds the pause.
void TMonitorWindow::ShowAgain() {
    ClearLines();
    AppendLines(Log.ShownLines());
    ShowNewLines();
}

std::string TMonitorWindow::SelectedText() const {
    QString text = MonitorText->textCursor().selectedText();
    // Qt parts selected blocks with U+2029, which Latin-1 lacks, so it is replaced before the
    // conversion.
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return ToLatin1(text);
}

void TMonitorWindow::CopySelection() {
    const std::string text = SelectedText();
    // Leaves the clipboard's contents alone when nothing is selected.
    if (text.empty()) return;
    QApplication::clipboard()->setText(FromLatin1(text));
}

// The position includes the frame and the size does not, just as move and resize expect, so a
// place saved and set again does not shift or grow the window.
TMonitorPlace TMonitorWindow::Place() const {
    return {pos().x(), pos().y(), width(), height()};
}

void TMonitorWindow::SetPlace(const TMonitorPlace& place) {
    const QSize least = minimumSizeHint();
    move(place.Left, place.Top);
    resize(std::max(place.Width, least.width()), std::max(place.Height, least.height()));
}
