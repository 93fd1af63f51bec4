// The station and the recovery of its link: the link table's timers (the tag sent again, the
// empty line of an idle link, a caller turned away), the exchange given up told, and the
// server's board sent back for a move it refused.
#include "app/station.h"

void TStation::LinkTimersTick() {
    const int64_t now = SteadyMs();
    Links.TurnAwayTick(now);
    if (Links.TimersTick(Paclen, now)) ShowEvent(NoGameAnswerLine(Links.Channel(0).RemoteCall));
}

void TStation::AnswerRefusedMove() {
    if (RefusalAnswered || !IsLinked()) return;
    RefusalAnswered = 1;
    if (Observer && !Observer->AnswerRefusedMove()) return;
    SendMessage(EncodeBoard(Session.Game()));
}
