// "Bank Balance": balances the register against the statement balance. The
// open items that are not voided are added up, credits and debits apart,
// and six summary lines show the result on the main window or, with
// "Display" unticked, print as the "Check Balancing Report" after the list
// of open items. Modeless; opened only while the clearing window is closed.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace balance_dlg {
enum Id : int {
  kProcess = 1,
  kDisplay = 745,
  kBalance = 855,
  kStatus = 999,
};
// Characters of a statement balance, all of them read.
inline constexpr int kBalanceChars = 15;
}  // namespace balance_dlg

inline constexpr const char kBalanceTemplateName[] = "BalanceDlg";
inline constexpr const char kBalancingDocument[] = "Balancing Report";
// The refusal of a statement balance that is not one number.
inline constexpr const char kBalanceNotNumeric[] = "Balance must be numeric";

plat::DialogTemplate BalanceTemplate();

// The dialog procedure of the "Bank Balance" window.
plat::LResult BALANCEWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "BalanceDlg" for command 265, owned by
// `owner`; 0 when nothing was created.
plat::Hwnd CreateBalanceWindow(plat::Hwnd owner);

}  // namespace vantrel
