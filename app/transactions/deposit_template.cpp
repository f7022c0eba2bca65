// The "Deposits" window: six kinds in two rows of radio buttons, the entry
// fields, the status line and the two buttons, in dialog units. The short
// kind captions and the category box get a few units more than they were
// first drawn with, so nothing is cut off in the wider fonts of the desktop.
#include "transactions/deposit_dialog.h"

namespace vantrel {

plat::DialogTemplate DepositTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace deposit_dlg;
  constexpr auto kEdit = cs::tab_stop | cs::border;
  constexpr auto kRight = cs::align_right;
  plat::DialogTemplate t;
  t.caption = "Deposits";
  t.x = 22, t.y = 22, t.cx = 248, t.cy = 114;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing;
  t.controls = {
      {kAtm, ControlKind::radio_button, "&ATM", 19, 3, 30, 10, cs::group | cs::tab_stop},
      {kAutomatic, ControlKind::radio_button, "A&utomatic", 88, 3, 50, 10, 0},
      {kRefund, ControlKind::radio_button, "&Perscription Refund", 152, 3, 88, 10, 0},
      {kCounter, ControlKind::radio_button, "&Counter", 19, 12, 44, 10, 0},
      {kAdjustment, ControlKind::radio_button, "A&djustment", 88, 12, 55, 10, 0},
      {kTransferIn, ControlKind::radio_button, "&Transfer In", 152, 12, 56, 10, 0},
      {-1, ControlKind::static_text, "Number:", 5, 28, 30, 10, cs::group},
      {kNumber, ControlKind::edit, "", 36, 27, 26, 12, cs::border | kRight | cs::disabled},
      {-1, ControlKind::static_text, "Date:", 174, 28, 25, 10, 0},
      {kDate, ControlKind::edit, "", 200, 27, 37, 12, kEdit | kRight},
      {-1, ControlKind::static_text, "Payee:", 9, 40, 26, 10, 0},
      {kPayee, ControlKind::edit, "", 36, 40, 125, 12, cs::border | cs::disabled},
      {-1, ControlKind::static_text, "Amount:", 168, 41, 31, 10, 0},
      {kAmount, ControlKind::edit, "", 200, 40, 37, 12, kEdit | kRight},
      {-1, ControlKind::static_text, "Memo:", 11, 53, 24, 10, 0},
      {kMemo, ControlKind::edit, "", 36, 53, 125, 12, kEdit},
      {-1, ControlKind::static_text, "Category:", 166, 55, 40, 9, 0},
      {kCategory, ControlKind::combo_box, "", 168, 64, 76, 45, cs::tab_stop | cs::sorted},
      {kClearAdjustment, ControlKind::check_box, "Clear Adjustment", 36, 67, 75, 10, cs::tab_stop},
      {kStatus, ControlKind::static_text, "", 6, 82, 235, 10, cs::align_center},
      {kOk, ControlKind::push_button, "OK", 69, 94, 35, 13, cs::tab_stop | cs::default_button},
      {kCancel, ControlKind::push_button, "Cancel", 145, 94, 30, 14, cs::tab_stop},
  };
  return t;
}

}  // namespace vantrel
