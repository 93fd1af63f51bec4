// A view that records what the station shows and answers its questions,
// and a transport that records what the station writes. Header-only, no Qt.
#pragma once

#include "agw/transport.h"
#include "app/station.h"
#include "app/view.h"
#include "tests/support/temp_folder.h"

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TRecordingView : public TView {
  public:
    std::map<TPanel, std::string> Panels;
    std::map<TLabel, std::string> Labels;
    std::map<TToolButton, bool> Enabled;
    std::map<TToolButton, bool> Pressed;
    // Every modal box, as kind and text: "warn", "inform", "ask", "error".
    std::vector<std::pair<std::string, std::string>> Boxes;
    // Answers for Ask, in order; Yes when none is left.
    std::deque<bool> Answers;
    // The default answer of each question asked.
    std::vector<TDefaultAnswer> AskDefaults;
    std::vector<std::pair<std::string, TColour>> Chat;
    std::vector<int> Icons;
    int BackgroundDraws = 0;
    int PieceDraws = 0;
    int Outlines = 0;
    std::vector<std::pair<int, int>> DraggedAt;
    int Top = 0;
    int Left = 0;
    TWindowShape Shape; // the main window's shape, as the settings gave it
    std::string Clipboard;
    std::optional<std::string> OpenFile;
    std::optional<std::string> SaveFile;
    std::optional<std::string> RecordFile;
    // Every request for attention: true when it beeped.
    std::vector<bool> Attentions;
    // The Game menu's items as last shown or hidden.
    std::map<TGameEndItem, bool> GameEndItems;
    std::string Title;

    void SetPanelText(TPanel panel, const std::string& text) override { Panels[panel] = text; }
    void SetTitle(const std::string& title) override { Title = title; }
    void SetLabelText(TLabel label, const std::string& text) override { Labels[label] = text; }
    void EnableButton(TToolButton button, bool enabled) override { Enabled[button] = enabled; }
    void PressButton(TToolButton button, bool down) override { Pressed[button] = down; }
    void Warn(const std::string& text) override { Boxes.emplace_back("warn", text); }
    void Inform(const std::string& text) override { Boxes.emplace_back("inform", text); }
    bool Ask(const std::string& text, TDefaultAnswer defaultAnswer) override {
        Boxes.emplace_back("ask", text);
        AskDefaults.push_back(defaultAnswer);
        if (Answers.empty()) return true;
        bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void ShowError(const std::string& text) override { Boxes.emplace_back("error", text); }
    void DrawBackground() override { ++BackgroundDraws; }
    void DrawPieces() override { ++PieceDraws; }
    void DrawLastMoveOutline() override { ++Outlines; }
    void DrawDraggedPiece(int x, int y) override { DraggedAt.emplace_back(x, y); }
    void AppendChatLine(const std::string& text, TColour colour) override {
        Chat.emplace_back(text, colour);
    }
    void SetAppIcon(int index) override { Icons.push_back(index); }
    void Attention(bool beep) override { Attentions.push_back(beep); }
    int WindowTop() const override { return Top; }
    int WindowLeft() const override { return Left; }
    void SetWindowTop(int top) override { Top = top; }
    void SetWindowLeft(int left) override { Left = left; }
    TWindowShape WindowShape() const override { return Shape; }
    void SetWindowShape(const TWindowShape& shape) override { Shape = shape; }
    void SetClipboardText(const std::string& text) override { Clipboard = text; }
    std::optional<std::string> ChooseOpenFile(const std::string&) override { return OpenFile; }
    std::optional<std::string> ChooseSaveFile(const std::string&) override { return SaveFile; }
    std::optional<std::string> ChooseRecordFile(const std::string&) override { return RecordFile; }
    void ShowGameEndItem(TGameEndItem item, bool shown) override { GameEndItems[item] = shown; }
    bool Shown(TGameEndItem item) const {
        auto it = GameEndItems.find(item);
        return it != GameEndItems.end() && it->second;
    }

    // What was said to a screen reader, in order; how often the board's cursor moved.
    std::vector<std::string> Announced;
    int CursorShows = 0;
    void Announce(const std::string& text) override { Announced.push_back(text); }
    void ShowBoardCursor() override { ++CursorShows; }

    std::string Panel(TPanel panel) const {
        auto it = Panels.find(panel);
        return it == Panels.end() ? std::string() : it->second;
    }
    // The chat without the grey event lines, and the event lines alone.
    std::vector<std::pair<std::string, TColour>> Talk() const {
        std::vector<std::pair<std::string, TColour>> lines;
        for (const auto& line : Chat)
            if (line.second != EventColour) lines.push_back(line);
        return lines;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> lines;
        for (const auto& [text, colour] : Chat)
            if (colour == EventColour) lines.push_back(text);
        return lines;
    }
    std::string Label(TLabel label) const {
        auto it = Labels.find(label);
        return it == Labels.end() ? std::string() : it->second;
    }
};

// A connection that is up or down as the test says and keeps every frame written.
class TRecordingTransport : public TTransport {
  public:
    bool Connected = false;
    bool OpenSucceeds = true;
    int Opens = 0;
    std::vector<std::string> Written;

    bool Open(const std::string&, uint16_t) override {
        ++Opens;
        return OpenSucceeds;
    }
    void Close() override { Connected = false; }
    bool IsConnected() const override { return Connected; }
    void Write(const std::string& bytes) override { Written.push_back(bytes); }
};

// A station with a recording view and transport, in a folder the test chooses.
struct TRecordedStation {
    // A folder of its own unless one is given: the files a station writes (the settings, the
    // finished games) go nowhere else, never into the folder the test runs in.
    std::optional<TTempFolder> OwnFolder;
    TRecordingView View;
    TRecordingTransport Transport;
    TStation Station;
    // Its callsign is LOCAL, the one the link helpers link under: a station still called
    // NOCALL sends nothing.
    TRecordedStation()
        : OwnFolder(std::in_place, "station"), Station(View, Transport, OwnFolder->Folder()) {
        Station.Settings.MyCall = "LOCAL";
    }
    explicit TRecordedStation(std::string folder) : Station(View, Transport, std::move(folder)) {
        Station.Settings.MyCall = "LOCAL";
    }
};
