// The station's monitor: every frame the engine's monitor reports goes into the monitor log,
// which marks those sent under the station's own callsigns.
#include "app/station.h"

void TStation::FrameMonitored(const TAGWFrame& frame) {
    // A link may be called from another callsign than MyCall (the connect dialog's CallFrom);
    // its frames are this station's too. Compared each frame, as links come and go at any
    // time, and handed on only when they changed.
    std::vector<std::string> calls{MyCall};
    for (int channel = 0; channel < TLinkTable::ChannelCount; ++channel)
        if (!Links.Channel(channel).LocalCall.empty())
            calls.push_back(Links.Channel(channel).LocalCall);
    if (calls != MonitorOwnCalls) {
        MonitorLog.SetOwnCallsigns(calls);
        MonitorOwnCalls = std::move(calls);
    }
    MonitorLog.Add(frame);
}
