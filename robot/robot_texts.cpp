// The robot's command reader and its chat texts.
#include "robot/robot_texts.h"
#include "engine/search.h"

#include <array>
#include <utility>

namespace {

// The result is a view into the caller's text, not a copy, so that text must outlive it. A line of
// blanks alone gives an empty view.
std::string_view Trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Letters outside A to Z keep their bytes, whatever the locale.
std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

// The level typed after "level": one or two digits, else 0 (none, or not a level at all).
int LevelNumber(std::string_view text) {
    // Two digits at most keep the value within 99, so the sum below cannot overflow. Longer text
    // gives 0, the same answer as no number.
    if (text.empty() || text.size() > 2) return 0;
    int value = 0;
    for (char c : text) {
        // One or two characters that are not all digits give -1, which ReadRobotCommand treats as
        // plain chat, unlike the 0 above.
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string Levels(int level) {
    return "level " + std::to_string(level) + " of " + std::to_string(HighestLevel);
}

} // namespace

// The line is trimmed and lowered once, then compared whole with the word table; "level" is
// handled apart because it may carry a number. Whatever matches nothing falls through to rcNone.
TRobotCommand ReadRobotCommand(std::string_view line) {
    static constexpr std::array<std::pair<const char*, TRobotCommandKind>, 7> Words{{
        {"help", rcHelp},
        {"new", rcNew},
        {"white", rcWhite},
        {"black", rcBlack},
        {"draw", rcDraw},
        {"resign", rcResign},
        {"board", rcBoard},
    }};
    const std::string text = Lower(Trimmed(line));
    for (const auto& [word, kind] : Words)
        if (text == word) return {kind, 0};
    if (text == "level") return {rcLevel, 0};
    // rfind with position 0 tests just the start of the text. Index 5 is valid even for a text of
    // five characters, where std::string gives the closing null. The blank is required, so
    // "levels" stays chat.
    if (text.rfind("level", 0) == 0 && (text[5] == ' ' || text[5] == '\t')) {
        // For "level 4" the part from index 5 is " 4", trimmed to "4" and read as 4. The range is
        // not checked here: "level 9" comes back as rcLevel with 9, for the code that acts on the
        // command to judge.
        const int level = LevelNumber(Trimmed(std::string_view(text).substr(5)));
        if (level >= 0) return {rcLevel, level};
    }
    return {};
}

std::vector<std::string> GreetingLines(std::string_view greeting, std::string_view robotCall,
                                       int level, uint8_t callerColour) {
    std::vector<std::string> lines;
    if (!greeting.empty()) lines.emplace_back(greeting);
    // The call is copied into a std::string because a string_view cannot be joined with + to a
    // literal.
    lines.push_back(std::string(robotCall) + ": a checkers robot, playing at " + Levels(level) +
                    ".");
    lines.push_back(NewGameText(callerColour));
    // These words must agree with the table in ReadRobotCommand, as must the ones in HelpLines and
    // AnotherGameText.
    lines.push_back("Commands: help new white black level N draw resign board");
    return lines;
}

// Unlike GreetingLines it leaves out the Greeting setting and states whose turn it is, since a
// resumed game may stand at either side's move.
std::vector<std::string> ResumeLines(std::string_view robotCall, int level, uint8_t callerColour,
                                     int moveNumber, bool callersTurn) {
    return {std::string(robotCall) + ": welcome back, your game goes on at move " +
                std::to_string(moveNumber) + ".",
            "You play " + ColourName(callerColour) + ", I play at " + Levels(level) + "; " +
                (callersTurn ? "your move." : "my move."),
            "Type help for the commands."};
}

// The range 1 to 5 is spelled out in the text, while Levels and LevelRangeText take the top from
// HighestLevel; a change of range has to be made here as well.
std::vector<std::string> HelpLines(int level) {
    return {"Type a command alone on a line:",
            "new: a new game, same colours. white, black: a new game, you play that colour.",
            "level N: my level, 1 to 5 (now " + std::to_string(level) + ").",
            "draw: offer or accept a draw. resign: give up. board: the position again."};
}

// Colour 1 is Black and other values read as White. Black moves first in both texts; what differs
// is who plays it.
std::string NewGameText(uint8_t callerColour) {
    return callerColour == 1 ? "New game: you play Black and move first."
                             : "New game: you play White, I play Black and move first.";
}

std::string LevelText(int level) {
    return "I play at " + Levels(level) + " from my next move.";
}

std::string LevelRangeText(int level) {
    return "I play at " + Levels(level) + "; type level 1 to level " +
           std::to_string(HighestLevel) + " to change it.";
}

std::string TypeHelpText() {
    return "Type help for the commands.";
}

std::string BoardText(bool callersTurn) {
    return callersTurn ? "The position again: your move." : "The position again: my move.";
}

std::string NoGameText() {
    return "No game is running: type new for a game.";
}

std::string RefusedMoveText() {
    return "That move is not allowed here: the position again.";
}

std::string DrawDeclinedText() {
    return "No draw yet: I play on.";
}

// "draw" is one command for both uses: it accepts a standing offer and makes one otherwise, as
// HelpLines tells the caller.
std::string OfferNoticeText() {
    return "Type draw to accept, or make your move to play on.";
}

std::string CallerWinsText() {
    return "Game over: I have no move left, you win. Well played!";
}

std::string RobotWinsText() {
    return "Game over: you have no move left, I win.";
}

std::string CallerResignedText() {
    return "Game over: you resigned, I win.";
}

std::string DrawAgreedText() {
    return "Game over: draw agreed.";
}

std::string AnotherGameText() {
    return "Type new for another game, white or black to choose your colour.";
}

std::string GoodbyeText() {
    return "The station closes down now, 73. Your game is saved.";
}

// Anything below one minute, zero included, reads "just begun"; 1 has its own singular form, and 5
// gives "5 minutes so far".
std::string BusyText(std::string_view robotCall, std::string_view caller, int minutes) {
    const std::string since = minutes < 1    ? "just begun"
                              : minutes == 1 ? "1 minute so far"
                                             : std::to_string(minutes) + " minutes so far";
    return std::string(robotCall) + " is busy: a game with " + std::string(caller) + ", " + since +
           ". Please call again later.";
}

std::string NoTagGoodbyeText() {
    return "No game from your station in a minute: call with a checkers program. 73.";
}

// minutes is the idle time that ran out. The ten minutes for calling back are fixed words here and
// do not follow it.
std::string IdleGoodbyeText(int minutes) {
    return "Nothing from you for " + std::to_string(minutes) +
           " minutes: 73. Call back within ten minutes and your game goes on.";
}

std::string LinkGamesText(int games) {
    return "That was game " + std::to_string(games) + " on this link: call again for another game.";
}

// The day is named as UTC because the daily count is kept by UTC day, which may change at another
// hour than the caller's own.
std::string DayGamesText(int games) {
    return "That was your game " + std::to_string(games) +
           " today: call again tomorrow (UTC) for another game.";
}
