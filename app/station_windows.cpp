// The connect dialog, the station setup and the player list opened on the station.
#include "app/station_windows.h"
#include "app/station.h"
#include "base/dialog_seam.h"
#include "beacon/mheard_list.h"
#include "dialogs/connect_form.h"
#include "dialogs/station_setup.h"

void ToolButton8Click(TStation& station, TForm4& dialog, TDialogSeam& seam) {
    // Without a callsign no call can be placed: the dialog would only lead to the refusal.
    if (station.RefusedAsNoCall(station.Settings.MyCall)) return;
    dialog.Prepare(station.Settings.LastCallFrom, station.Engine.UsablePorts());
    if (seam.Exec(&dialog) == QDialog::Accepted) {
        if (const auto request = dialog.Request()) {
            if (!station.ConnectRequested(*request)) return;
        } else {
            station.ConnectWithoutPort();
        }
    }
    // Proposed next time as typed, after "Cancel" too; a refused request keeps its own.
    station.Settings.LastCallFrom = dialog.TypedCallFrom();
}

void RunStationSetup(TStation& station, TForm2& dialog, TDialogSeam& seam) {
    dialog.Fill(station.StationSetupValues(), station.Settings.MyCall);
    if (seam.Exec(&dialog) != QDialog::Accepted) return;
    station.ApplyStationSetup(dialog.Typed());
}

void RunFirstStationSetup(TStation& station, TForm2& dialog, TDialogSeam& seam) {
    // The callsign typed now is registered at once: no restart is needed.
    dialog.Fill(station.StationSetupValues(), {});
    dialog.AskForCallsign(true);
    const bool confirmed = seam.Exec(&dialog) == QDialog::Accepted;
    dialog.AskForCallsign(false);
    if (!confirmed) return;
    station.ApplyStationSetup(dialog.Typed(), true);
}

void ToolButton16Click(TForm5& form, TDialogSeam& seam) {
    form.ShowHeardList();
    seam.Exec(&form);
}
