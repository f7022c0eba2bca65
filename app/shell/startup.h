// Start-up, the message loop and the end of the program.
#pragma once

#include "platform/messages.h"

namespace vantrel {

// What start-up gives: the main window, or 0 with the exit code to end with.
struct StartResult {
  plat::Hwnd main = 0;
  int exit_code = 0;
};

// Registers the class, creates and shows the main window, makes account "0"
// the working account (creating its data sets when their files do not
// exist), shows the pending-transactions dialog when the account's triggers
// are active, and loads "MainAcc". The layer must be initialised.
StartResult StartUp(plat::Show show);

// Serves messages until the quit message: each goes first to "MainAcc",
// then to each open modeless window in its order, then is translated and
// dispatched. Returns the quit message's exit code.
int RunMessageLoop(plat::Hwnd main);

// Closes the help window and destroys the main window.
void ShutDown(plat::Hwnd main);

// Whether the program ends by itself once start-up has painted the working
// account's balance line (timing runs of start-up use it).
enum class RunMode { normal, quit_after_balance_line };

// StartUp, RunMessageLoop and ShutDown in turn; returns the exit code.
int RunProgram(plat::Show show, RunMode mode = RunMode::normal);

}  // namespace vantrel
