// The screen of a station that has none: what a window would show that an operator of an
// unattended station wants to read becomes a log line, and the questions a window asks are
// answered as the robot would.
#pragma once

#include "app/view.h"

#include <functional>
#include <string>

class TLogView : public TView {
  public:
    using TLogLine = std::function<void(const std::string& event)>;
    explicit TLogView(TLogLine log) : Log(std::move(log)) {}

    // The engine's state is logged when it changes, but not the to and fro of the reconnect
    // (a text of the last two logged): an engine gone for an hour is two lines, not 7200.
    // The rest of the status bar is the robot's own business and logged by it.
    void SetPanelText(TPanel panel, const std::string& text) override;
    void SetLabelText(TLabel, const std::string&) override {}
    void EnableButton(TToolButton, bool) override {}
    void PressButton(TToolButton, bool) override {}

    void Warn(const std::string& text) override { Log(text); }
    void Inform(const std::string& text) override { Log(text); }
    // The robot asks itself only what it has decided already (a new game, the server's
    // colour): yes.
    bool Ask(const std::string&, TDefaultAnswer) override { return true; }
    void ShowError(const std::string& text) override { Log("error: " + text); }

    void DrawBackground() override {}
    void DrawPieces() override {}
    void DrawLastMoveOutline() override {}
    void DrawDraggedPiece(int, int) override {}
    // The chat and the station's event lines: the robot logs what it says and hears itself.
    void AppendChatLine(const std::string&, TColour) override {}
    void SetAppIcon(int) override {}
    void Attention(bool) override {}

    int WindowTop() const override { return 0; }
    int WindowLeft() const override { return 0; }
    void SetWindowTop(int) override {}
    void SetWindowLeft(int) override {}

    void SetClipboardText(const std::string&) override {}
    std::optional<std::string> ChooseOpenFile(const std::string&) override { return {}; }
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return {}; }
    std::optional<std::string> ChooseRecordFile(const std::string&) override { return {}; }

  private:
    TLogLine Log;
    std::string EngineText, EngineTextBefore;
};
