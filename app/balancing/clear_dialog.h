// "Clear Records": offers the open items of the register one at a time, in
// number order, to be marked cleared against the bank statement or skipped.
// Modeless; at most one at a time. Clearing changes no balance, counter or
// payee.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace clear_dlg {
enum Id : int {
  kClear = 1,
  kSkip = 2,
  kNumber = 800,
  kDate = 805,
  kTaxItem = 807,
  kPayee = 810,
  kMemo = 815,
  kAmount = 820,
  kCategory = 825,
  kStatus = 999,
};
}  // namespace clear_dlg

inline constexpr const char kClearTemplateName[] = "ClearDlg";
inline constexpr const char kNoOpenItems[] = "No open items to clear";
inline constexpr const char kItemCleared[] = "Check was Cleared";
inline constexpr const char kItemSkipped[] = "Check was skipped";
inline constexpr const char kTaxItemText[] = "*** Tax Item ***";

plat::DialogTemplate ClearTemplate();

// The dialog procedure of the "Clear Records" window.
plat::LResult CLEARWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "ClearDlg" for command 260, owned by `owner`;
// 0 when nothing was created.
plat::Hwnd CreateClearingWindow(plat::Hwnd owner);

}  // namespace vantrel
