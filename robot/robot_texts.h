// What the robot station reads in the caller's chat lines and what it says back: its
// commands, the draw and resignation lines of the program's buttons, and its chat texts.
// Every text is short: it goes on the air as one chat line.
#pragma once

#include "game/spoken_text.h"
#include "link/game_ends.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum TRobotCommandKind : uint8_t {
    rcNone, // not a command: plain chat
    rcHelp,
    rcNew,
    rcWhite,
    rcBlack,
    rcLevel,
    rcDraw,
    rcResign,
    rcBoard,
};

struct TRobotCommand {
    TRobotCommandKind Kind = rcNone;
    int Level = 0; // for rcLevel: the number typed, 0 when none was
    bool operator==(const TRobotCommand&) const = default;
};

// A line that is only a command, in any case, blanks around it allowed: "help", "NEW",
// "level 4". Anything more ("new game please") is chat.
TRobotCommand ReadRobotCommand(std::string_view line);

// The lines of the "Offer a draw", "Accept the draw" and "Resign" buttons are the station's
// game ends' own (GameEndLine, DecodeGameEndLine).
// ColourName, "White" or "Black", is the spoken texts' own.

// The lines a caller gets when the game begins: the Greeting setting first when there is one.
std::vector<std::string> GreetingLines(std::string_view greeting, std::string_view robotCall,
                                       int level, uint8_t callerColour);
// The lines of a game taken up again after the caller called back.
std::vector<std::string> ResumeLines(std::string_view robotCall, int level, uint8_t callerColour,
                                     int moveNumber, bool callersTurn);
std::vector<std::string> HelpLines(int level);
// A new game begins: whose move it is.
std::string NewGameText(uint8_t callerColour);
std::string LevelText(int level);      // the level set
std::string LevelRangeText(int level); // no level or one outside 1 to 5 typed
std::string TypeHelpText();            // plain chat
std::string BoardText(bool callersTurn);
std::string NoGameText();
std::string RefusedMoveText();
std::string DrawDeclinedText();
std::string OfferNoticeText();
// The game is over: the caller won, the robot won, or it is drawn, and why.
std::string CallerWinsText();
std::string RobotWinsText();
std::string CallerResignedText();
std::string DrawAgreedText();
std::string AnotherGameText();
std::string GoodbyeText();
// A second caller is turned away: who holds the robot, and for how long so far.
std::string BusyText(std::string_view robotCall, std::string_view caller, int minutes);
// The caller is disconnected: no game tag came from its station within a minute, or nothing
// from the caller for that many minutes.
std::string NoTagGoodbyeText();
std::string IdleGoodbyeText(int minutes);
// No new game: that many on this link, or that many today for the callsign.
std::string LinkGamesText(int games);
std::string DayGamesText(int games);
