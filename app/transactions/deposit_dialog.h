// "Deposits": enters every amount that comes into the working account (cash
// machine and counter deposits, automatic deposits, prescription refunds,
// credit adjustments and transfers in). Modeless; at most one at a time.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace deposit_dlg {
enum Id : int {
  kOk = 1,
  kCancel = 2,
  kAtm = 300,
  kAutomatic = 305,
  kRefund = 310,
  kCounter = 315,
  kAdjustment = 320,
  kTransferIn = 325,
  kClearAdjustment = 750,
  kNumber = 800,
  kDate = 805,
  kPayee = 810,
  kMemo = 815,
  kAmount = 820,
  kCategory = 825,
  kStatus = 999,
};
inline constexpr int kFirstKind = kAtm;
inline constexpr int kLastKind = kTransferIn;
}  // namespace deposit_dlg

inline constexpr const char kDepositTemplateName[] = "Deposit";

plat::DialogTemplate DepositTemplate();

// The dialog procedure of the Deposits window.
plat::LResult DEPOSITWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "Deposit" for command 230, owned by `owner`; 0 when nothing
// was created.
plat::Hwnd CreateDepositWindow(plat::Hwnd owner);

}  // namespace vantrel
