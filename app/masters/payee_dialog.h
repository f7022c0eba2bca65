// "Payee Data Update": looks a payee up by name and adds, modifies or deletes
// it. Modeless; at most one at a time.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace payee_dlg {
enum Id : int {
  kCancel = 2,
  kAction = 105,
  kDelete = 110,
  kPayee = 810,
  kDescription = 827,
  kAddress = 830,
  kCity = 835,
  kState = 840,
  kZip = 845,
  kPhone = 850,
  kPaidToDate = 855,
  kDueDay = 860,
  kPrint = 865,
  kStatus = 999,
};
}  // namespace payee_dlg

inline constexpr const char kPayeeTemplateName[] = "PayeeDlg";
inline constexpr const char kBadPayeeName[] = "Payee name may not begin with ~ or non-ASCII";

plat::DialogTemplate PayeeTemplate();

// The dialog procedure of the payee master window.
plat::LResult PAYEEWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "PayeeDlg" for command 225, owned by `owner`; 0 when nothing
// was created.
plat::Hwnd CreatePayeeWindow(plat::Hwnd owner);

}  // namespace vantrel
