// Pieces of the main window shared between its source files.
#pragma once

#include <optional>

#include "core/progress.h"
#include "platform/types.h"

namespace vantrel {

void PaintBalanceLine(plat::Hwnd h);
// A sink for the creation and maintenance commands: it draws each line into
// the main window and keeps it, so that the balance line's paint draws it
// again until ForgetCommandLines, at the user's next action.
ProgressSink CommandProgress(plat::Hwnd main);
void ForgetCommandLines();
// Where the balance line of this size goes in the client area: centred at
// its bottom; nullopt when the area is too narrow or not more than 15
// pixels taller than the line.
std::optional<plat::Point> BalanceLinePosition(const plat::Rect& client, plat::Size line);
// Once an account is loaded: moves the item counter past numbers that typed
// checks of its register hold, so the balance line shows the number the next
// counter-numbered item gets.
void SkipTakenCounterNumbersOnLoad();
// Runs a main menu command (the rules of each are in commands.cpp).
void RunCommand(plat::Hwnd main, int id);
// Makes a modeless window command create its window with `create` (tests
// use it to stand in for windows built elsewhere).
void ReplaceWindowCreator(int command, plat::Hwnd (*create)(plat::Hwnd owner));
// The shut-down message: every modeless window must be closed first.
void ShowShutDownMessage(plat::Hwnd main);

}  // namespace vantrel
