// The station and the recovery of its link: the link table's timers (the tag sent again, the
// empty line of an idle link, a caller turned away), the exchange given up told, and the
// server's board sent back for a move it refused.
#include "app/station.h"

void TStation::LinkTimersTick() {
    const int64_t now = SteadyMs();
    Links.TurnAwayTick(now);
    if (!Links.TimersTick(Paclen, now)) return;
    const TTermChannel& link = Links.Channel(0);
    ShowEvent(NoGameAnswerLine(link.RemoteCall));
    // The call found a link that the other program does not know (it started again while the
    // engines kept the link): ended, and placed once more when it has closed.
    if (link.Outgoing == 1 && !link.Exchange.EverComplete() &&
        Links.CallAgain.Arm({link.LocalCall, link.RemoteCall, link.RadioPort}))
        DisconnectChannel(0);
}

void TStation::AnswerRefusedMove() {
    if (RefusalAnswered || !IsLinked()) return;
    RefusalAnswered = 1;
    if (Observer && !Observer->AnswerRefusedMove()) return;
    SendMessage(EncodeBoard(Session.Game()));
}
