// The "Monitor" window: the monitor log's lines as they come, own frames in their colour,
// with a filter, a pause, a clear and a copy of the selection. Non-modal; it only shows what
// the log keeps, so closing it loses nothing.
#pragma once

#include "agw/monitor_log.h"
#include "agw/monitor_place.h"

#include <QColor>
#include <QDialog>
#include <QTimer>

#include <cstdint>
#include <deque>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Frames this station sent: maroon, as its own chat lines are.
inline const QColor OwnFrameColour{128, 0, 0};

class TMonitorWindow : public QDialog {
    Q_OBJECT
  public:
    explicit TMonitorWindow(TMonitorLog& log, QWidget* parent = nullptr);
    ~TMonitorWindow() override;

    QLabel* FilterLabel;
    QLineEdit* FilterEdit;
    QPushButton* PauseButton; // checked while paused
    QPushButton* ClearButton;
    QPushButton* CopyButton;
    QPlainTextEdit* MonitorText;

    // Appends, in one edit, the lines that came since the last turn of the event loop.
    void ShowNewLines();
    // The selection as bytes, lines ended by CR LF; empty without a selection.
    std::string SelectedText() const;
    void CopySelection();

    TMonitorPlace Place() const;
    // Sizes below the window's minimum are raised to it.
    void SetPlace(const TMonitorPlace& place);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void AppendLines(const std::vector<const TMonitorLine*>& lines);
    void ShowAgain();
    void ClearLines();
    // The lines at the top that the log no longer keeps go from the view too, also those a
    // filter let stand longer than the newest 5,000 lines.
    void DropLinesTheLogDropped();
    void LogChanged();

    TMonitorLog& Log;
    QTimer Batch;                 // one run per turn of the event loop, however many frames came
    std::deque<uint64_t> Serials; // of the lines shown, top to bottom
};
