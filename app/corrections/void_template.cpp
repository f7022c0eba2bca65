// The "Void Checks" window: the item number with its list of every item, the
// item shown read-only, the two check boxes that choose unvoid or delete,
// the status line and the two buttons, in dialog units. The window is wide
// enough for the number box to show an entry with an amount of nine
// characters; the date and amount take the room beside them, and the two
// check boxes the room up to their neighbours, so that every text shows
// whole. The labels end on one line in front of the texts they name.
#include "corrections/void_dialog.h"

namespace vantrel {

plat::DialogTemplate VoidTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace void_dlg;
  plat::DialogTemplate t;
  t.caption = "Void Checks";
  t.x = 59, t.y = 34, t.cx = 250, t.cy = 116;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing;
  constexpr auto kLabel = cs::align_right;
  t.controls = {
      {-1, ControlKind::static_text, "&Number:", 0, 13, 38, 10, kLabel},
      {kNumber, ControlKind::combo_box, "", 40, 12, 163, 85, cs::tab_stop | cs::sorted},
      {-1, ControlKind::static_text, "Payee:", 0, 25, 38, 10, kLabel},
      {kPayee, ControlKind::static_text, "", 40, 25, 125, 10, 0},
      {-1, ControlKind::static_text, "Date:", 0, 35, 38, 10, kLabel},
      {kDate, ControlKind::static_text, "", 40, 35, 60, 10, 0},
      {-1, ControlKind::static_text, "Amount:", 0, 45, 38, 10, kLabel},
      {kAmount, ControlKind::static_text, "", 40, 45, 60, 10, 0},
      {-1, ControlKind::static_text, "Memo:", 0, 55, 38, 10, kLabel},
      {kMemo, ControlKind::static_text, "", 40, 55, 121, 10, 0},
      {-1, ControlKind::static_text, "Category:", 0, 65, 38, 10, kLabel},
      {kCategory, ControlKind::static_text, "", 40, 65, 16, 10, 0},
      {kTaxItem, ControlKind::static_text, "", 40, 75, 73, 10, 0},
      {kUnvoid, ControlKind::check_box, "&Unvoid", 42, 87, 44, 10, cs::tab_stop},
      {kDelete, ControlKind::check_box, "&Delete this item?", 106, 87, 82, 10, cs::tab_stop},
      {kAction, ControlKind::push_button, "Retrieve", 206, 30, 40, 14,
       cs::tab_stop | cs::default_button},
      {kCancel, ControlKind::push_button, "Cancel", 206, 65, 40, 14, cs::tab_stop},
      {kStatus, ControlKind::static_text, "", 4, 100, 242, 10, cs::align_center},
  };
  return t;
}

}  // namespace vantrel
