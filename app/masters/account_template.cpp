// The "Account Master Update" window and the change-of-account dialog, in
// dialog units.
#include "masters/account_change_dialog.h"
#include "masters/account_dialog.h"

namespace vantrel {

// The action button starts as "Retrieve" and is the default button, so Enter presses it; the
// sizing style lets the user resize the window.
plat::DialogTemplate AccountTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace account_dlg;
  constexpr auto kEdit = cs::tab_stop | cs::border;
  constexpr auto kLabel = ControlKind::static_text;
  plat::DialogTemplate t;
  t.caption = "Account Master Update";
  t.x = 10, t.y = 22, t.cx = 246, t.cy = 120;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing | plat::ds::visible;
  // The -1 ids are labels that the code never addresses; the combo is sorted, so "id - name"
  // entries come in id order.
  t.controls = {
      {-1, kLabel, "Account ID:", 6, 3, 42, 9, cs::group},
      {kAccountId, ControlKind::combo_box, "", 49, 2, 85, 64, cs::tab_stop | cs::sorted},
      {kDelete, ControlKind::check_box, "Delete?", 147, 1, 39, 10, cs::tab_stop},
      {-1, kLabel, "Name:", 23, 18, 25, 9, 0},
      {kName, ControlKind::edit, "", 49, 17, 85, 12, kEdit},
      {-1, kLabel, "Bank:", 24, 34, 24, 9, 0},
      {kBank, ControlKind::edit, "", 49, 33, 85, 12, kEdit},
      {-1, kLabel, "Number:", 16, 48, 32, 9, 0},
      {kNumber, ControlKind::edit, "", 49, 48, 85, 12, kEdit},
      {-1, ControlKind::group_box, "File Names:", 148, 12, 89, 52, 0},
      {-1, kLabel, "Check Data:", 152, 23, 43, 9, 0},
      {kChecksFile, ControlKind::edit, "", 196, 21, 37, 12, kEdit},
      {-1, kLabel, "Categories:", 152, 36, 43, 9, 0},
      {kCategoriesFile, ControlKind::edit, "", 196, 34, 37, 12, kEdit},
      {-1, kLabel, "Payee Data:", 152, 49, 43, 9, 0},
      {kPayeesFile, ControlKind::edit, "", 196, 47, 37, 12, kEdit},
      {-1, kLabel, "File path:", 14, 71, 35, 9, 0},
      {kPath, ControlKind::edit, "", 49, 70, 189, 12, kEdit},
      {kStatus, kLabel, "", 16, 88, 223, 10, cs::align_center},
      {kAction, ControlKind::push_button, "Retrieve", 64, 102, 41, 14,
       cs::tab_stop | cs::default_button},
      {kCancel, ControlKind::push_button, "Cancel", 168, 101, 31, 14, cs::tab_stop},
  };
  return t;
}

// No caption is set; the modal frame with a single combo leaves a choice from the list as the way
// to close it, unless a choice was refused.
plat::DialogTemplate AccountChangeTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  plat::DialogTemplate t;
  t.x = 100, t.y = 32, t.cx = 125, t.cy = 86;
  t.style = plat::ds::modal_frame | plat::ds::visible;
  // The combo's height of 60 covers its dropped list as well as the edit line.
  t.controls = {
      {-1, ControlKind::static_text, "Select Account to Use:", 24, 6, 85, 8, cs::align_center},
      {-1, ControlKind::static_text, "Account:", 1, 24, 30, 8, cs::align_right},
      {account_chg_dlg::kAccount, ControlKind::combo_box, "", 34, 22, 88, 60,
       cs::tab_stop | cs::group | cs::sorted},
  };
  return t;
}

}  // namespace vantrel
