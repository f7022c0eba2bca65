// "Data Corrections": corrects the date, amount, memo, category and marks of
// an item already in the register, moving the balance and the payee's total
// by the change of its amount. Modeless; at most one at a time.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace correction_dlg {
enum Id : int {
  kCancel = 2,
  kAction = 105,
  kUnclear = 115,
  kNumber = 800,
  kDate = 805,
  kTaxItem = 807,
  kPayee = 810,
  kMemo = 815,
  kAmount = 820,
  kCategory = 825,
  kStatus = 999,
};
}  // namespace correction_dlg

inline constexpr const char kCorrectionTemplateName[] = "CorrectDlg";

plat::DialogTemplate CorrectionTemplate();

// The dialog procedure of the Data Corrections window.
plat::LResult CORRECTWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "CorrectDlg" for command 250, owned by
// `owner`; 0 when nothing was created.
plat::Hwnd CreateCorrectionWindow(plat::Hwnd owner);

}  // namespace vantrel
