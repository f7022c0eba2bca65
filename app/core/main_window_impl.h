// Pieces of the main window shared between its source files.
#pragma once

#include "platform/types.h"

namespace vantrel {

void PaintBalanceLine(plat::Hwnd h);
// Runs a main menu command (the rules of each are in commands.cpp).
void RunCommand(plat::Hwnd main, int id);
// The shut-down message: every modeless window must be closed first.
void ShowShutDownMessage(plat::Hwnd main);

}  // namespace vantrel
