// The log of a station without a screen.
#include "app/robot_view.h"

void TLogView::SetPanelText(TPanel panel, const std::string& text) {
    if (panel != TPanel::Engine || text == EngineText || text == EngineTextBefore) return;
    EngineTextBefore = EngineText;
    EngineText = text;
    Log("engine: " + text);
}
