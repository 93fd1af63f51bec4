// The station and the recovery of its link: the tag sent again while an answer is awaited
// and when the engine reset the link, the exchange given up, the empty line that keeps an
// idle link checked, and the server's board sent back for a move it refused.
#include "app/station.h"

void TStation::SendTagAgain(int channel) {
    TTermChannel& link = Links.Channel(channel);
    link.SendQueue += EncodeTag();
    link.Exchange.TagSent(SteadyMs());
    SendQueued(channel);
}

void TStation::LinkReportedAgain(int channel) {
    // The server's tag opens the exchange again; a caller that has answered before answers
    // again, so the server sends its board. A caller still waiting has nothing to repeat.
    if (Session.Game().IsServer == 1 || Links.Channel(channel).TagReceived == 1)
        SendTagAgain(channel);
}

void TStation::LinkTimersTick() {
    Links.TurnAwayTick(SteadyMs());
    TTermChannel& link = Links.Channel(0);
    if (link.LinkState != lsConnected) return;
    const int64_t now = SteadyMs();
    switch (link.Exchange.Tick(now)) {
    case TTagExchange::TStep::SendTag:
        link.SendQueue += EncodeTag();
        SendQueued(0);
        break;
    case TTagExchange::TStep::GiveUp:
        ShowEvent(NoGameAnswerLine(link.RemoteCall));
        break;
    case TTagExchange::TStep::Nothing:
        break;
    }
    if (link.Idle.Due(now)) {
        link.SendQueue += "\r";
        SendQueued(0);
    }
}

void TStation::AnswerRefusedMove() {
    if (RefusalAnswered || !IsLinked()) return;
    RefusalAnswered = 1;
    SendMessage(EncodeBoard(Session.Game()));
}
