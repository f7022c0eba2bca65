// The change of working account: a modal dialog with one drop-down list of
// the accounts; choosing one makes it the working account.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace account_chg_dlg {
enum Id : int {
  kAccount = 880,
};
}  // namespace account_chg_dlg

inline constexpr const char kAccountChangeTemplateName[] = "AccountChgDlg";

plat::DialogTemplate AccountChangeTemplate();

// The dialog procedure of the change dialog.
plat::LResult ACCOUNTCHGPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Runs the modal "AccountChgDlg" (command 227). When the user picks an
// account it becomes the working account: names from its AccountRecord, the
// ControlRecord in the check buffer, counters and title loaded. Returns true
// when the working account changed.
bool RunAccountChange(plat::Hwnd owner);

}  // namespace vantrel
