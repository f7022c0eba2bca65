// The "Withdrawal" window: eight kinds in two rows of radio buttons, the
// entry fields with the payee and category drop-downs, the two marks, the
// status line and the two buttons, in dialog units. The kind captions and the
// category box get a few units more than they were first drawn with, and the
// window four more, so nothing is cut off in the wider fonts of the desktop.
#include "transactions/withdrawal_dialog.h"

namespace vantrel {

plat::DialogTemplate WithdrawalTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace withdrawal_dlg;
  constexpr auto kEdit = cs::tab_stop | cs::border;
  constexpr auto kRight = cs::align_right;
  plat::DialogTemplate t;
  t.caption = "Withdrawal";
  t.x = 63, t.y = 50, t.cx = 248, t.cy = 118;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing;
  t.controls = {
      {kCheck, ControlKind::radio_button, "&Check", 3, 0, 36, 10, cs::group | cs::tab_stop},
      {kServiceCharge, ControlKind::radio_button, "&Service Charge", 41, 0, 68, 10, 0},
      {kEfts, ControlKind::radio_button, "&EFTS Transfer", 112, 0, 65, 10, 0},
      {kCounter, ControlKind::radio_button, "Co&unter", 178, 0, 44, 10, 0},
      {kAtm, ControlKind::radio_button, "&ATM", 3, 10, 30, 10, 0},
      {kAdjustment, ControlKind::radio_button, "A&djustment", 41, 10, 55, 10, 0},
      {kTransferOut, ControlKind::radio_button, "&Transfer Out", 112, 10, 57, 10, 0},
      {kOnlineBanking, ControlKind::radio_button, "&Online Banking", 178, 10, 68, 10, 0},
      {-1, ControlKind::static_text, "Number:", 2, 26, 30, 10, cs::group},
      {kNumber, ControlKind::edit, "", 33, 25, 26, 12, kEdit | kRight},
      {-1, ControlKind::static_text, "Date:", 176, 26, 26, 10, 0},
      {kDate, ControlKind::edit, "", 203, 25, 36, 12, kEdit | kRight},
      {-1, ControlKind::static_text, "Payee:", 4, 40, 28, 10, 0},
      {kPayee, ControlKind::combo_box, "", 33, 40, 126, 72, cs::tab_stop | cs::sorted},
      {-1, ControlKind::static_text, "Amount:", 170, 41, 32, 10, 0},
      {kAmount, ControlKind::edit, "", 203, 40, 36, 12, kEdit | kRight},
      {-1, ControlKind::static_text, "Memo:", 5, 55, 27, 10, 0},
      {kMemo, ControlKind::edit, "", 33, 55, 125, 12, kEdit},
      {-1, ControlKind::static_text, "Category:", 168, 57, 40, 9, 0},
      {kCategory, ControlKind::combo_box, "", 169, 68, 76, 42, cs::tab_stop | cs::sorted},
      {kTaxItem, ControlKind::check_box, "Tax Item", 29, 69, 45, 10, cs::tab_stop},
      {kClearAdjustment, ControlKind::check_box, "Clear Adjustment", 81, 69, 75, 10, cs::tab_stop},
      {kStatus, ControlKind::static_text, "", 2, 80, 240, 10, cs::align_center},
      {kOk, ControlKind::push_button, "OK", 62, 99, 35, 14, cs::tab_stop | cs::default_button},
      {kCancel, ControlKind::push_button, "Cancel", 145, 98, 35, 14, cs::tab_stop},
  };
  return t;
}

}  // namespace vantrel
