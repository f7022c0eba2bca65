// "Pending Automatic Transactions": the modal dialog shown when an account
// whose automatic triggers are marked active becomes the working account.
// It lists nothing and processes nothing; "STOP!" and "Cancel" end it.
#pragma once

#include "platform/types.h"

namespace vantrel {

// The dialog procedure: 170 ends the dialog with 0, 2 (and Escape) with 1;
// "Process" and "Process All" do nothing.
plat::LResult AUTOPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Runs the dialog modally over `owner`; returns how it ended (0 or 1).
plat::LResult RunPendingDialog(plat::Hwnd owner);

// Sets the "Automatic Triggers" check mark of the main menu from the check
// buffer's ControlRecord, and runs the dialog when the mark is set.
void ShowPendingIfActive(plat::Hwnd main);

}  // namespace vantrel
