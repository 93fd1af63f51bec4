// The main window's commands that open a dialog on the station: each prepares its dialog from
// the station, shows it through the seam and hands the station what the operator chose.
#pragma once

class TDialogSeam;
class TForm2;
class TForm4;
class TForm5;
class TStation;

// The "Connect" tool button: the link asked for when the operator confirmed it.
void ToolButton8Click(TStation& station, TForm4& dialog, TDialogSeam& seam);
// The menu item "Station Setup": the station takes the values when the operator confirmed them.
void RunStationSetup(TStation& station, TForm2& dialog, TDialogSeam& seam);
// The same dialog at a first start, before the engine is opened: it says that the callsign is
// needed, and a confirmed callsign is used at once.
void RunFirstStationSetup(TStation& station, TForm2& dialog, TDialogSeam& seam);
// The "Player list" tool button: fills the window from the heard list and shows it modally.
void ToolButton16Click(TForm5& form, TDialogSeam& seam);
