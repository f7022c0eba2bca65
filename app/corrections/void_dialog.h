// "Void Checks": voids a register item (it stays on file but no longer
// counts), unvoids a voided one, or deletes an item for good, with the
// balance and the payee's total following. Modeless; at most one at a time.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace void_dlg {
enum Id : int {
  kCancel = 2,
  kAction = 105,
  kUnvoid = 117,
  kNumber = 800,
  kDate = 805,
  kTaxItem = 807,
  kPayee = 810,
  kMemo = 815,
  kAmount = 820,
  kCategory = 825,
  kDelete = 846,
  kStatus = 999,
};
}  // namespace void_dlg

inline constexpr const char kVoidTemplateName[] = "VoidDlg";

plat::DialogTemplate VoidTemplate();

// The dialog procedure of the Void Checks window.
plat::LResult VOIDWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "VoidDlg" for command 255, owned by `owner`; 0
// when nothing was created.
plat::Hwnd CreateVoidWindow(plat::Hwnd owner);

}  // namespace vantrel
