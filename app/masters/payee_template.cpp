// The "Payee Data Update" window, in dialog units.
#include "masters/payee_dialog.h"

namespace vantrel {

// Builds the layout afresh on each call. Each control gives its id, kind, text, then x, y, width
// and height in dialog units, then its style. A label with id -1 is one that no code addresses.
plat::DialogTemplate PayeeTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace payee_dlg;
  // Every edit field shares tab stop and border, so Tab moves through the fields in the order they
  // are listed.
  constexpr auto kEdit = cs::tab_stop | cs::border;
  constexpr auto kLabel = ControlKind::static_text;
  constexpr auto kRight = cs::align_right;
  plat::DialogTemplate t;
  t.caption = "Payee Data Update";
  t.x = 50, t.y = 30, t.cx = 195, t.cy = 140;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing | plat::ds::visible;
  // Paid to Date (kPaidToDate) is a static label, not an edit, so its amount is shown but cannot
  // be typed. kAction starts as "Retrieve" and is the default button.
  t.controls = {
      {-1, kLabel, "Payee:", 16, 9, 37, 9, kRight | cs::group},
      {kPayee, ControlKind::combo_box, "", 55, 9, 117, 95, cs::tab_stop | cs::sorted},
      {-1, kLabel, "Description:", 4, 22, 49, 9, kRight},
      {kDescription, ControlKind::edit, "", 55, 22, 105, 12, kEdit},
      {-1, kLabel, "Address:", 18, 37, 35, 9, kRight},
      {kAddress, ControlKind::edit, "", 55, 37, 105, 12, kEdit},
      {-1, kLabel, "City/State:", 8, 52, 45, 9, kRight},
      {kCity, ControlKind::edit, "", 55, 52, 105, 12, kEdit},
      {kState, ControlKind::edit, "", 160, 52, 16, 12, kEdit},
      {-1, kLabel, "Zip Code:", 13, 67, 40, 9, kRight},
      {kZip, ControlKind::edit, "", 55, 67, 45, 12, kEdit},
      {-1, kLabel, "Phone:", 109, 68, 24, 9, kRight},
      {kPhone, ControlKind::edit, "", 135, 67, 52, 12, kEdit},
      {-1, kLabel, "Paid to Date:", 0, 87, 53, 9, kRight},
      {kPaidToDate, kLabel, "", 55, 87, 43, 9, kRight},
      {-1, kLabel, "Due Day", 101, 87, 33, 9, 0},
      {kDueDay, ControlKind::edit, "", 135, 87, 12, 12, kEdit | kRight},
      {kPrint, ControlKind::check_box, "Print?", 154, 81, 35, 12, cs::tab_stop},
      {kDelete, ControlKind::check_box, "Delete?", 154, 91, 40, 12, cs::tab_stop},
      {kStatus, kLabel, "", 5, 102, 190, 10, cs::align_center},
      {kAction, ControlKind::push_button, "Retrieve", 43, 116, 40, 15,
       cs::tab_stop | cs::default_button},
      {kCancel, ControlKind::push_button, "Cancel", 124, 117, 30, 15, cs::tab_stop},
  };
  return t;
}

}  // namespace vantrel
