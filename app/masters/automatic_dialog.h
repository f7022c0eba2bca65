// "Setup Automatic Triggers": looks a trigger up by payee and payment day and
// adds, modifies or deletes it. Modeless; at most one at a time.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace automatic_dlg {
enum Id : int {
  kCancel = 2,
  kAction = 105,
  kDelete = 110,
  kTaxItem = 807,
  kPayee = 810,
  kMemo = 815,
  kAmount = 820,
  kCategory = 825,
  kDeposit = 871,
  kWithdrawal = 873,
  kPaymentDay = 895,
  kNotification = 896,
  kTypeGroup = 898,
  kStatus = 999,
};
}  // namespace automatic_dlg

inline constexpr const char kAutomaticTemplateName[] = "AutomaticDlg";

plat::DialogTemplate AutomaticTemplate();

// The dialog procedure of the trigger window.
plat::LResult AUTOWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "AutomaticDlg" for command 382, owned by `owner`; 0 when nothing
// was created.
plat::Hwnd CreateAutomaticWindow(plat::Hwnd owner);

}  // namespace vantrel
