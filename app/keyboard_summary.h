// The keys of the main window in short, as "Help", "Keyboard" shows them (the README's
// keyboard table has them all).
#pragma once

// One help text, joined from adjacent string literals into a single string. Only a \n breaks a
// line: a literal that stops in mid-sentence runs straight on into the next, so it must end with
// its own space, as "also " does before "on the turned board". The text binds no keys, so a
// changed shortcut has to be changed here as well.
inline constexpr const char* KeyboardSummary =
    "Tab, Shift+Tab: through the tool bar buttons, the board and the chat line.\n"
    "\n"
    "On the board:\n"
    "Arrow keys: move the framed square, as you see the board (up is up on the screen, also "
    "on the turned board).\n"
    "Space or Enter: pick up your piece; on another square, move it there.\n"
    "Escape: put the piece back. After a jump that can go on, the piece stays in hand.\n"
    "\n"
    "In the chat line:\n"
    "Enter: send the line. A line that is only a move is played instead: square names "
    "(c3-d4, C3D4, a3xc5xe7) or the record's numbers (22-18, 22x15x6). A line that starts "
    "with a space is always chat.\n"
    "\n"
    "Ctrl+I: says the game's state: whose move it is, the last move, the players, the link.\n"
    "Ctrl+H: to the chat history, read line by line with each line's sender; Escape: back to "
    "the chat line.\n"
    "In the resizable window (View, Resizable window): Ctrl++, Ctrl+- and Ctrl+0: larger, "
    "smaller and normal text.\n"
    "\n"
    "Alt+F, Alt+S, Alt+V, Alt+H: the menus. Alt+A: the about box.";
