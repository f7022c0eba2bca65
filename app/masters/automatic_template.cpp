// The "Setup Automatic Triggers" window, in dialog units.
#include "masters/automatic_dialog.h"

namespace vantrel {

// Returns a new template by value. Its ids come from automatic_dlg, which is how the dialog
// procedure addresses each control.
plat::DialogTemplate AutomaticTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace automatic_dlg;
  // Every edit field takes a tab stop and a border, so the fields are reached by Tab and look
  // alike.
  constexpr auto kEdit = cs::tab_stop | cs::border;
  constexpr auto kLabel = ControlKind::static_text;
  plat::DialogTemplate t;
  t.caption = "Setup Automatic Triggers";
  t.x = 86, t.y = 37, t.cx = 205, t.cy = 123;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing | plat::ds::visible;
  // Each entry is id, kind, text, x, y, width, height and style. Labels take id -1 because nothing
  // addresses them. A combo box's height includes its dropped-down list. The group flag on Deposit
  // begins the radio group that Withdrawal joins, and the flag on Tax Item ends it, so arrow keys
  // move only between the two type buttons. The status line spans almost the full width, starts
  // empty and is centred.
  t.controls = {
      {-1, kLabel, "Payee:", 12, 10, 28, 9, cs::group},
      {kPayee, ControlKind::combo_box, "", 41, 8, 156, 110, cs::tab_stop},
      {-1, kLabel, "Payment Day:", 110, 24, 60, 9, cs::align_right},
      {kPaymentDay, ControlKind::edit, "", 172, 23, 25, 12, kEdit},
      {-1, kLabel, "Amount:", 7, 25, 33, 9, 0},
      {kAmount, ControlKind::edit, "", 41, 23, 44, 12, kEdit},
      {-1, kLabel, "Category:", 6, 39, 34, 9, 0},
      {kCategory, ControlKind::combo_box, "", 41, 38, 58, 92, cs::tab_stop | cs::sorted},
      {-1, kLabel, "Notification Period:", 100, 40, 70, 9, cs::align_right},
      {kNotification, ControlKind::edit, "", 172, 39, 24, 12, kEdit},
      {-1, kLabel, "Memo:", 14, 55, 26, 9, 0},
      {kMemo, ControlKind::edit, "", 41, 54, 155, 12, kEdit},
      {kTypeGroup, ControlKind::group_box, "Type", 13, 70, 57, 39, 0},
      {kDeposit, ControlKind::radio_button, "Deposit", 18, 80, 42, 12, cs::tab_stop | cs::group},
      {kWithdrawal, ControlKind::radio_button, "Withdrawal", 17, 93, 51, 12, 0},
      {kTaxItem, ControlKind::check_box, "Tax Item?", 78, 74, 50, 12, cs::tab_stop | cs::group},
      {kDelete, ControlKind::check_box, "Delete?", 78, 93, 44, 12, cs::tab_stop},
      {kAction, ControlKind::push_button, "Retrieve", 139, 74, 32, 14,
       cs::tab_stop | cs::default_button},
      {kCancel, ControlKind::push_button, "Cancel", 140, 92, 31, 14, cs::tab_stop},
      {kStatus, kLabel, "", 13, 113, 187, 10, cs::align_center},
  };
  return t;
}

}  // namespace vantrel
