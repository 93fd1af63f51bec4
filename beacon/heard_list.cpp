// The heard list's entry point for monitored unconnected frames.
#include "app/station.h"

void TStation::UpdateHeardList(const std::string& portText, const std::string& fromCall,
                               const std::string& dataText) {
    LastHeardFrame = {portText, fromCall, dataText};
}
