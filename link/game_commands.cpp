// Placeholder until this module is written.
#include "app/station.h"

// The button handlers do nothing, and the chat entry handler ignores its text and returns false.
void TStation::ToolButton1Click() {}
void TStation::ToolButton5Click() {}
void TStation::ToolButton6Click() {}
void TStation::ToolButton9Click() {}
void TStation::ToolButton11Click() {}
void TStation::ToolButton12Click() {}
bool TStation::ChatEditEnter(const std::string&) { return false; }
