// Placeholder until this module is written.
#include "dialogs/connect_form.h"
#include "app/station.h"

TForm4::TForm4(TStation& station, TDialogSeam& seam, QWidget* parent) : QDialog(parent), Station(station), Seam(seam) {}
void ToolButton8Click(TStation&, TForm4&, TDialogSeam&) {}
