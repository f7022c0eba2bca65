// The windows and long-running steps that the main window's commands start.
//
// Each function is defined in the feature folder that builds it (for example
// CreateDepositWindow in app/transactions/deposit_dialog.cpp), and declared
// there in the folder's own header, since a feature folder cannot see the
// shell. This list names them all for the main window.
//
// A Create...Window function registers its dialog template when missing
// (CreateFromTemplate, core/dialog_utils.h) and creates the modeless dialog
// owned by `owner`. It returns the dialog's handle, or 0 when nothing was
// created; the main window then keeps the handle, shows the window and sets
// its open flag (core/state.h). The dialog itself follows dialog_frame.h: it
// clears the flag when it closes and the handle when it is destroyed.
#pragma once

#include "maintenance/payee_rebuild.h"
#include "maintenance/rebuild_checks.h"
#include "platform/types.h"

namespace vantrel {

plat::Hwnd CreateAccountWindow(plat::Hwnd owner);     // "AccountDlg", command 217
plat::Hwnd CreateCategoryWindow(plat::Hwnd owner);    // "CategoryUpdDlg", command 220
plat::Hwnd CreatePayeeWindow(plat::Hwnd owner);       // "PayeeDlg", command 225
plat::Hwnd CreateAutomaticWindow(plat::Hwnd owner);   // "AutomaticDlg", command 382
plat::Hwnd CreateDepositWindow(plat::Hwnd owner);     // "Deposit", command 230
plat::Hwnd CreateWithdrawalWindow(plat::Hwnd owner);  // "WithdrawalDlg", command 235
plat::Hwnd CreateCorrectionWindow(plat::Hwnd owner);  // "CorrectDlg", command 250
plat::Hwnd CreateVoidWindow(plat::Hwnd owner);        // "VoidDlg", command 255
plat::Hwnd CreateClearingWindow(plat::Hwnd owner);    // "ClearDlg", command 260
plat::Hwnd CreateBalanceWindow(plat::Hwnd owner);     // "BalanceDlg", command 265

// Runs the modal "AccountChgDlg" (command 227). When the user picks an
// account it becomes the working account: names from its AccountRecord, the
// ControlRecord in the check buffer (maintenance/account_setup.h), counters
// and title loaded. Returns true when the working account changed.
bool RunAccountChange(plat::Hwnd owner);

// Runs the inquiry mode of the main window (command 245) until the user leaves it.
void RunInquiry(plat::Hwnd main_window);

// RebuildChecks (commands 200 and 228) and RebuildPayeeBalances (command
// 229) are declared in maintenance/rebuild_checks.h and payee_rebuild.h.

}  // namespace vantrel
