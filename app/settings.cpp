// Placeholder until this module is written.
#include "app/station.h"

void TStation::LoadSettings() {}
void TStation::SaveSettings() {}
