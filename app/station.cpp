// The station's start-up, shutdown and application icon.
#include "app/station.h"
#include "beacon/heard_list.h"

#include <exception>
#include <filesystem>

TStation::TStation(TView& view, TTransport& transport, std::string programFolder)
    : View(view), Transport(transport), ProgramFolder(std::move(programFolder)),
      Heard(std::make_unique<THeardList>()) {
    // A record is dated by the station's clock, which tests set.
    Session.SetRecordDate([this] {
        const TUtcTime today = UtcClock();
        return PdnDate(today.Year, today.Month, today.Day);
    });
    // What follows every change of the game, whoever made it, the screen included.
    Session.AddListener([this] { GameChanged(); });
}

TStation::~TStation() = default;

void TStation::FormCreate() {
    StartingUp = 1;
    SetAppIcon(0);
    InitBeacon();
    ResetChannels();
    const bool settingsFound = std::filesystem::exists(ProgramFolder + SettingsFileName);
    LoadSettings();
    LoadCallList();
    StartingUp = 0;
    InitBoardView();
    // Before the engine is opened: nothing goes out under NOCALL.
    if (NeedsFirstSetup(settingsFound)) View.RunFirstSetup();
    ShowTitle();
    // Socket failures stay silent: the transport reports them as events, never as boxes.
    OpenTNC();
}

void TStation::LoadCallList() {
    CallList = ::LoadCallList(ProgramFolder + CallListFileName);
}

void TStation::SaveCallList() {
    // A list that cannot be written keeps the old file; the dialog goes on with the new list.
    ::SaveCallList(ProgramFolder + CallListFileName, CallList);
}

bool TStation::FormCloseQuery() {
    if (Links.Channel(0).LinkState == lsNotConnected) return true;
    // Enter answers No: closing drops the link, so it takes a deliberate Yes.
    return View.Ask("Some connections are still active. Do you want to close the program?",
                    TDefaultAnswer::No);
}

void TStation::BeginClose() {
    AppClosing = 1;
    ClosingLinks = 1;
    EndPractice();
    // While the program closes, only the reports that links have closed are wanted, and the
    // counts of frames still outstanding.
    Engine.ListenOnlyForClosures(true);
    // The other station hears that the link is gone instead of waiting for its retries; a
    // link whose last lines are still on their way is ended when they are through.
    if (Links.CloseAllLinksWhenSent()) ShowLinkState();
}

void TStation::FormClose(bool saveSettings) {
    if (AppClosing == 0) BeginClose();
    // The wait is over: from here on nothing more is read.
    ClosingLinks = 0;
    Engine.ListenOnlyForClosures(false);
    // A save that fails is reported, but the operator still gets the program closed.
    if (saveSettings) {
        try {
            SaveSettings();
        } catch (const std::exception& error) {
            View.ShowError(error.what());
        }
    }
    ShutdownLinks();
}

void TStation::SetAppIcon(int index) {
    if (CurrentAppIcon == index) return;
    View.SetAppIcon(index);
    CurrentAppIcon = index;
}

bool TStation::OperatorAway() const {
    return AppMinimized != 0 || AppDeactivated != 0;
}

void TStation::NotifyActivity() {
    if (OperatorAway()) SetAppIcon(1);
}

void TStation::AskAttention() {
    if (OperatorAway()) View.Attention(Settings.Sounds != 0);
}

void TStation::ApplicationEvents1Activate() {
    AppDeactivated = 0;
    SetAppIcon(0);
}

void TStation::ApplicationEvents1Deactivate() {
    AppDeactivated = 1;
}

void TStation::ApplicationEvents1Minimize() {
    AppMinimized = 1;
}

void TStation::ApplicationEvents1Restore() {
    AppMinimized = 0;
    SetAppIcon(0);
}
