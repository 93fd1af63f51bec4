// The station's own steps and state as tests reach them: the handlers that the engine's
// frames, the timers and the start-up call inside the station, and the shell's flags and
// clocks. The program reaches none of these; its windows and the robot use the station's
// public handlers. Header-only.
#pragma once

#include "app/station.h"

#include <cstdint>
#include <functional>
#include <string>

// Forwards a test's calls straight to one station, under the names of the station's own members.
// It holds only a reference and no state of its own, so two probes on one station see the same
// fields, and a probe must not be used once its station is gone. Accessors that return a non-const
// reference let a test set a field as well as read it. The probe checks nothing and imposes no
// order of calls; that is left to the test.
struct TStationProbe {
    TStation& S;

    // --- Start-up, settings and the shell -------------------------------------------------
    void LoadSettings() { S.LoadSettings(); }
    void SaveSettings() { S.SaveSettings(); }
    void LoadCallList() { S.LoadCallList(); }
    void InitBeacon() { S.InitBeacon(); }
    void SetAppIcon(int index) { S.SetAppIcon(index); }
    void NotifyActivity() { S.NotifyActivity(); }
    // Writing through this reference changes the flag alone and runs no handler. Keep it as auto&,
    // since plain auto takes a copy that no longer follows the station.
    uint8_t& AppClosing() { return S.AppClosing; }
    uint8_t& AppMinimized() { return S.AppMinimized; }
    uint8_t& AppDeactivated() { return S.AppDeactivated; }
    int32_t& CurrentAppIcon() { return S.CurrentAppIcon; }
    const std::string& ProgramFolder() { return S.ProgramFolder; }
    TUtcClock& UtcClock() { return S.UtcClock; }
    // Hands out the function object, not a time: assign to it to replace the clock, or read it
    // with a second pair of parentheses, SteadyMs()().
    std::function<int64_t()>& SteadyMs() { return S.SteadyMs; }
    TPracticeChoice& PracticeChoice() { return S.PracticeChoice; }

    // --- The screen -----------------------------------------------------------------------
    void InitBoardView() { S.InitBoardView(); }
    void DrawPieces() { S.DrawPieces(); }
    void DrawLastMove() { S.DrawLastMove(); }
    void SettleFacing() { S.SettleFacing(); }
    void UpdateGameStatus() { S.UpdateGameStatus(); }
    void CheckGameEnd() { S.CheckGameEnd(); }
    void UpdateGameButtons() { S.UpdateGameButtons(); }
    void UpdatePlayButtons() { S.UpdatePlayButtons(); }
    void UpdateLinkButtons() { S.UpdateLinkButtons(); }
    std::string GameOverText() const { return S.GameOverText(); }

    // --- The game -------------------------------------------------------------------------
    bool TryMove(uint8_t fromCol, uint8_t fromRow, uint8_t toCol, uint8_t toRow) {
        // Column comes before row, as in TTrialMove but unlike SquareIndex(row, col). The
        // parameters are unsigned bytes, so a column of -1 would arrive as 255.
        return S.TryMove(fromCol, fromRow, toCol, toRow);
    }
    void ResetBoard() { S.ResetBoard(); }
    void ChooseServerColour(uint8_t colour) { S.ChooseServerColour(colour); }
    void SendLastMove() { S.SendLastMove(); }

    // --- The engine and the links ----------------------------------------------------------
    void OpenTNC() { S.OpenTNC(); }
    void CloseTNC() { S.CloseTNC(); }
    void PollOutstanding() { S.PollOutstanding(); }
    void AGWSocketConnect() { S.AGWSocketConnect(); }
    void AGWSocketDisconnect() { S.AGWSocketDisconnect(); }
    // A bare literal stops at its first zero byte when it becomes a std::string, so binary frames
    // need an explicit length.
    void AGWSocketRead(const std::string& bytes) { S.AGWSocketRead(bytes); }
    void AGWSocketError(int& errorCode) { S.AGWSocketError(errorCode); }
    void ResetChannels() { S.ResetChannels(); }
    void ShowLinkState() { S.ShowLinkState(); }
    void ConnectStation(int channel, const std::string& localCall, const std::string& remoteCall,
                        const std::string& digis, uint8_t radioPort) {
        S.ConnectStation(channel, localCall, remoteCall, digis, radioPort);
    }
    void DisconnectChannel(int channel) { S.DisconnectChannel(channel); }
    // The remote callsign comes before the local one here, the reverse of ConnectStation; swapped
    // arguments still compile.
    void LinkReport(uint8_t radioPort, const std::string& remoteCall, const std::string& localCall,
                    const std::string& text) {
        S.LinkReport(radioPort, remoteCall, localCall, text);
    }
    void LinkClosed(int channel) { S.LinkClosed(channel); }
    void SendQueued(int channel) { S.SendQueued(channel); }
    void ShutdownLinks() { S.ShutdownLinks(); }
    void ReceiveText(int channel, const std::string& data) { S.ReceiveText(channel, data); }

    // --- Beacon and heard list -------------------------------------------------------------
    void SendBeacon(const std::string& text) { S.SendBeacon(text); }
    void UpdateHeardList(const std::string& portText, const std::string& fromCall,
                         const std::string& dataText) {
        S.UpdateHeardList(portText, fromCall, dataText);
    }
};

inline TStationProbe Probe(TStation& station) {
    // Aggregate initialisation binds S to the caller's station without copying it, so a temporary
    // probe, as in Probe(**A).ConnectStation(...), acts on the real one.
    return {station};
}
