// "Account Master Update": looks an account up by its one-character id and
// adds, modifies or deletes it. Modeless; at most one at a time.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace account_dlg {
enum Id : int {
  kCancel = 2,
  kAction = 105,
  kDelete = 110,
  kNumber = 800,
  kAccountId = 880,
  kName = 882,
  kBank = 884,
  kPath = 888,
  kChecksFile = 890,
  kCategoriesFile = 892,
  kPayeesFile = 894,
  kStatus = 999,
};
}  // namespace account_dlg

inline constexpr const char kAccountTemplateName[] = "AccountDlg";

plat::DialogTemplate AccountTemplate();

// The dialog procedure of the account master window.
plat::LResult ACCOUNTWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "AccountDlg" for command 217, owned by `owner`; 0 when nothing
// was created.
plat::Hwnd CreateAccountWindow(plat::Hwnd owner);

}  // namespace vantrel
