// The settings file "quorvelante.ini" beside the program: read at start-up, written in full.
#include "app/station.h"
#include "base/ini_file.h"
#include "dialogs/saved_game.h"
#include "game/kept_record.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* StationSection = "Station setup";
constexpr const char* TNCSection = "TNC setup";
constexpr const char* ViewSection = "View";
// The live game record, beside the position it leads to.
constexpr const char* RecordSection = "Live record";
// A record window place not in the file.
constexpr int32_t NoPlace = INT32_MIN;

// A record without moves has nothing worth keeping: the section is written only for one with
// moves, and a kept record that has become stale loses its start.
void WriteLiveRecord(TIniFile& ini, const TGameRecord& record) {
    if (record.Moves().empty()) {
        if (!ini.ReadString(RecordSection, "Start", "").empty())
            ini.WriteString(RecordSection, "Start", "");
        return;
    }
    const TKeptRecord kept = KeptRecordOf(record);
    ini.WriteString(RecordSection, "Start", kept.Start);
    ini.WriteString(RecordSection, "Moves", kept.Moves);
    ini.WriteString(RecordSection, "Result", kept.Result);
    ini.WriteString(RecordSection, "Event", kept.Tags.Event);
    ini.WriteString(RecordSection, "Site", kept.Tags.Site);
    ini.WriteString(RecordSection, "Date", kept.Tags.Date);
    ini.WriteString(RecordSection, "White", kept.Tags.White);
    ini.WriteString(RecordSection, "Black", kept.Tags.Black);
}

} // namespace

void TStation::LoadSettings() {
    const TIniFile ini(ProgramFolder + SettingsFileName);
    const std::string boardInfo =
        ini.ReadString(GameSection, BoardInfoKey, std::string(DefaultBoardText));
    const bool reverseBoard = ini.ReadBool(GameSection, "ReverseBoard", false);
    Settings.CompressedMoves = ini.ReadBool(GameSection, "CompressedMoves", false) ? 1 : 0;
    Settings.IncomingCall = ini.ReadString(StationSection, "IncomingCall", "NOCALL");
    Settings.AGWHost = ini.ReadString(TNCSection, "AGWHost", "127.0.0.1");
    Settings.AGWPort = static_cast<uint16_t>(ini.ReadInteger(TNCSection, "AGWPort", 8000));
    Settings.Paclen = static_cast<uint16_t>(ini.ReadInteger(TNCSection, "Paclen", 80));
    View.SetWindowTop(ini.ReadInteger(ViewSection, "MainFormTop", View.WindowTop()));
    View.SetWindowLeft(ini.ReadInteger(ViewSection, "MainFormLeft", View.WindowLeft()));
    Settings.Sounds = ini.ReadBool(ViewSection, "Sounds", true) ? 1 : 0;
    Settings.KeepRecords = ini.ReadBool(GameSection, "KeepRecords", true) ? 1 : 0;
    const int32_t recordTop = ini.ReadInteger(ViewSection, "RecordFormTop", NoPlace);
    const int32_t recordLeft = ini.ReadInteger(ViewSection, "RecordFormLeft", NoPlace);
    if (recordTop != NoPlace && recordLeft != NoPlace)
        View.SetRecordWindowPlace(recordLeft, recordTop);
    Beacon.Call = ini.ReadString(StationSection, "BeaconCall", "BEACON");
    Beacon.Digi = ini.ReadString(StationSection, "BeaconDigi", "");
    Beacon.Ports = ini.ReadString(StationSection, "BeaconPorts", "1");
    Beacon.Interval = static_cast<uint16_t>(ini.ReadInteger(StationSection, "BeaconInterval", 10));

    // The Monitor window's place, only when the file has all of it.
    const TMonitorPlace monitor{ini.ReadInteger(ViewSection, MonitorLeftKey, NoPlace),
                                ini.ReadInteger(ViewSection, MonitorTopKey, NoPlace),
                                ini.ReadInteger(ViewSection, MonitorWidthKey, NoPlace),
                                ini.ReadInteger(ViewSection, MonitorHeightKey, NoPlace)};
    if (monitor.Left != NoPlace && monitor.Top != NoPlace && monitor.Width > 0 &&
        monitor.Height > 0)
        View.SetMonitorWindowPlace(monitor);
    LoadWindowShape(ini);

    // Without a link the station is the server, and the position read gives it its colour.
    Session.SetIsServer(1);
    Session.SetPosition(boardInfo);
    TKeptRecord kept;
    kept.Start = ini.ReadString(RecordSection, "Start", "");
    kept.Moves = ini.ReadString(RecordSection, "Moves", "");
    kept.Result = ini.ReadString(RecordSection, "Result", "");
    kept.Tags.Event = ini.ReadString(RecordSection, "Event", PacketRadioEvent);
    kept.Tags.Site = ini.ReadString(RecordSection, "Site", "");
    kept.Tags.Date = ini.ReadString(RecordSection, "Date", "");
    kept.Tags.White = ini.ReadString(RecordSection, "White", "");
    kept.Tags.Black = ini.ReadString(RecordSection, "Black", "");
    // Only a record that leads to the position read: one from another position, or edited
    // by hand, gives way to a record begun from the position.
    if (auto record = RestoredRecord(kept, Session.Game())) Session.AdoptRecord(std::move(*record));
    // The saved turn of the board holds whatever the colour of the position read: the board
    // faces that colour without turning.
    Settings.ReverseMask = reverseBoard ? 7 : 0;
    SettleFacing();
    Settings.MyCall = Settings.IncomingCall;
    Settings.LastCallFrom = Settings.MyCall;
}

void TStation::SaveSettings() {
    // The file is read first so that lines this program does not know survive the save.
    TIniFile ini(ProgramFolder + SettingsFileName);
    ini.WriteBool(GameSection, "CompressedMoves", Settings.CompressedMoves != 0);
    ini.WriteBool(GameSection, "ReverseBoard", Settings.ReverseMask == 7);
    ini.WriteString(GameSection, BoardInfoKey, Session.BoardText());
    ini.WriteBool(GameSection, "KeepRecords", Settings.KeepRecords != 0);
    WriteLiveRecord(ini, Session.Record());

    ini.WriteString(StationSection, "IncomingCall", Settings.IncomingCall);
    ini.WriteString(TNCSection, "AGWHost", Settings.AGWHost);
    ini.WriteInteger(TNCSection, "AGWPort", Settings.AGWPort);
    ini.WriteInteger(TNCSection, "Paclen", Settings.Paclen);
    ini.WriteInteger(ViewSection, "MainFormTop", View.WindowTop());
    ini.WriteInteger(ViewSection, "MainFormLeft", View.WindowLeft());
    ini.WriteBool(ViewSection, "Sounds", Settings.Sounds != 0);
    if (const auto place = View.RecordWindowPlace()) {
        ini.WriteInteger(ViewSection, "RecordFormTop", place->second);
        ini.WriteInteger(ViewSection, "RecordFormLeft", place->first);
    }
    ini.WriteString(StationSection, "BeaconCall", Beacon.Call);
    ini.WriteString(StationSection, "BeaconDigi", Beacon.Digi);
    ini.WriteString(StationSection, "BeaconPorts", Beacon.Ports);
    ini.WriteInteger(StationSection, "BeaconInterval", Beacon.Interval);
    if (const auto monitor = View.MonitorWindowPlace()) {
        ini.WriteInteger(ViewSection, MonitorLeftKey, monitor->Left);
        ini.WriteInteger(ViewSection, MonitorTopKey, monitor->Top);
        ini.WriteInteger(ViewSection, MonitorWidthKey, monitor->Width);
        ini.WriteInteger(ViewSection, MonitorHeightKey, monitor->Height);
    }
    SaveWindowShape(ini);
    ini.Save();
}

void TStation::LoadWindowShape(const TIniFile& ini) {
    // A file without these keys opens the designed window.
    TWindowShape shape;
    shape.Resizable = ini.ReadBool(ViewSection, "Resizable", false);
    shape.Width = ini.ReadInteger(ViewSection, "MainFormWidth", 0);
    shape.Height = ini.ReadInteger(ViewSection, "MainFormHeight", 0);
    shape.Maximized = ini.ReadBool(ViewSection, "MainFormMaximized", false);
    shape.TextScale = ini.ReadInteger(ViewSection, "TextScale", 100);
    shape.HighContrast = ini.ReadBool(ViewSection, "HighContrast", false);
    View.SetWindowShape(shape);
}

void TStation::SaveWindowShape(TIniFile& ini) const {
    const TWindowShape shape = View.WindowShape();
    // The file keeps its old form until the window is shown otherwise than designed; from then
    // on the keys stay, so that going back to the designed window is kept too.
    const bool designed =
        !shape.Resizable && !shape.Maximized && shape.TextScale == 100 && !shape.HighContrast;
    if (designed && ini.ReadInteger(ViewSection, "Resizable", NoPlace) == NoPlace) return;
    ini.WriteBool(ViewSection, "Resizable", shape.Resizable);
    ini.WriteInteger(ViewSection, "MainFormWidth", shape.Width);
    ini.WriteInteger(ViewSection, "MainFormHeight", shape.Height);
    ini.WriteBool(ViewSection, "MainFormMaximized", shape.Maximized);
    ini.WriteInteger(ViewSection, "TextScale", shape.TextScale);
    ini.WriteBool(ViewSection, "HighContrast", shape.HighContrast);
}
