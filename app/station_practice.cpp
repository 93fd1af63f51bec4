// The practice game against the computer: the menu's choice, the start and stop buttons while
// it runs, the computer's turns and steps, and its end when channel 0 is taken.
#include "app/station.h"

void TStation::PlayAgainstComputer(const TPracticeChoice& choice) {
    // The link's own game has the board; the menu is off meanwhile.
    if (Links.Channel(0).LinkState != lsNotConnected) return;
    if (Computer != nullptr) Computer->Forget();
    PracticeChoice = choice;
    Practice.Begin(choice.Level);
    // Without a link this station is the server, so the server's colour is the operator's.
    Session.SetServerColour(choice.OperatorColour);
    ResetBoard();
    StartPractice();
}

void TStation::PlayAgainstComputerFrom(const TPracticeChoice& choice,
                                       const std::string& boardText) {
    if (Links.Channel(0).LinkState != lsNotConnected) return;
    if (Computer != nullptr) Computer->Cancel();
    PracticeChoice = choice;
    Practice.Begin(choice.Level);
    TGame position = Session.Game();
    position.SetBoardText(boardText);
    position.ServerColour = choice.OperatorColour;
    position.GameStarted = 0;
    Session.SetPosition(position.GetBoardText());
    Session.SetServerColour(choice.OperatorColour);
    StartPractice();
}

bool TStation::StartPractice() {
    if (!Practice.Active() || IsLinked()) return false;
    if (Session.Game().GameStarted == 0) ShowEvent(TEventLines::GameStarted());
    Session.Start();
    return true;
}

bool TStation::StopPractice() {
    if (!Practice.Active() || IsLinked()) return false;
    if (Session.Game().GameStarted == 1) ShowEvent(TEventLines::GameStopped());
    Session.Stop();
    return true;
}

void TStation::PracticeTurn() {
    if (Practice.Active() && Session.Game().GameStarted == 1 &&
        Session.Outcome() == TOutcome::ocOpen && Practice.NotePosition(Session.Game())) {
        // The third time the same position comes up, the game is drawn.
        if (Computer != nullptr) Computer->Cancel();
        Practice.Abandon();
        ShowEvent(TPracticeGame::RepetitionDrawLine);
        Session.AgreeDraw();
        FinishGame();
        return;
    }
    const TPracticeGame::TReview review = Practice.Review(Session.Game(), Session.Outcome());
    if (review.Cancel && Computer != nullptr) Computer->Cancel();
    if (!review.Think) return;
    if (Computer == nullptr) {
        Practice.Abandon();
        return;
    }
    Computer->Think(Session.Game(), Practice.EarlierPositions(), Practice.Level(),
                    [this](const TMoveSteps& steps) { ComputerAnswered(steps); });
}

void TStation::EndPractice() {
    if (!Practice.Active()) return;
    if (Computer != nullptr) Computer->Forget();
    Practice.End();
    if (Session.Game().GameStarted == 1) ShowEvent(TEventLines::GameStopped());
    Session.Stop();
}

void TStation::ComputerAnswered(const TMoveSteps& steps) {
    if (!Practice.TakeAnswer(steps, Session.Game())) return;
    Computer->After(TPracticeGame::FirstStepPauseMs, [this] { ComputerStep(); });
}

void TStation::ComputerStep() {
    TMoveStep step;
    if (!Practice.NextStep(Session.Game(), step)) return;
    ApplyRemoteMove(step.FromCol, step.FromRow, step.ToCol, step.ToRow);
    if (Practice.StepPlayed(Session.Game(), Session.LastStep().Applied))
        Computer->After(TPracticeGame::JumpPauseMs, [this] { ComputerStep(); });
    else
        PracticeTurn();
}
