// "Withdrawal": enters every amount that leaves the working account (checks,
// online-banking payments, service charges, electronic transfers, cash
// machine and counter withdrawals, debit adjustments and transfers out).
// Modeless; at most one at a time.
#pragma once

#include "platform/dialog.h"
#include "platform/types.h"

namespace vantrel {

namespace withdrawal_dlg {
enum Id : int {
  kOk = 1,
  kCancel = 2,
  kCheck = 350,
  kServiceCharge = 355,
  kEfts = 360,
  kOnlineBanking = 362,
  kAtm = 365,
  kAdjustment = 370,
  kTransferOut = 375,
  kCounter = 380,
  kClearAdjustment = 750,
  kNumber = 800,
  kDate = 805,
  kTaxItem = 807,
  kPayee = 810,
  kMemo = 815,
  kAmount = 820,
  kCategory = 825,
  kStatus = 999,
};
inline constexpr int kFirstKind = kCheck;
inline constexpr int kLastKind = kCounter;
}  // namespace withdrawal_dlg

inline constexpr const char kWithdrawalTemplateName[] = "WithdrawalDlg";

plat::DialogTemplate WithdrawalTemplate();

// The dialog procedure of the Withdrawal window.
plat::LResult WITHDRAWALWNDPROC(plat::Hwnd dialog, plat::Msg m, plat::WParam w, plat::LParam l);

// Creates the modeless window "WithdrawalDlg" for command 235, owned by `owner`; 0 when nothing
// was created.
plat::Hwnd CreateWithdrawalWindow(plat::Hwnd owner);

}  // namespace vantrel
