// The "Void Checks" window: the item number with its list of every item, the
// item shown read-only, the two check boxes that choose unvoid or delete,
// the status line and the two buttons, in dialog units. The number box and
// the two check boxes take the room up to their neighbours, so that a long
// entry and the captions show whole.
#include "corrections/void_dialog.h"

namespace vantrel {

plat::DialogTemplate VoidTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace void_dlg;
  plat::DialogTemplate t;
  t.caption = "Void Checks";
  t.x = 59, t.y = 34, t.cx = 234, t.cy = 116;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing;
  t.controls = {
      {-1, ControlKind::static_text, "&Number:", 7, 13, 32, 10, 0},
      {kNumber, ControlKind::combo_box, "", 40, 12, 147, 85, cs::tab_stop | cs::sorted},
      {-1, ControlKind::static_text, "Payee:", 10, 25, 29, 10, 0},
      {kPayee, ControlKind::static_text, "", 40, 25, 125, 10, 0},
      {-1, ControlKind::static_text, "Date:", 15, 35, 24, 10, 0},
      {kDate, ControlKind::static_text, "", 40, 35, 35, 10, 0},
      {-1, ControlKind::static_text, "Amount:", 5, 45, 34, 10, 0},
      {kAmount, ControlKind::static_text, "", 40, 45, 35, 10, 0},
      {-1, ControlKind::static_text, "Memo:", 14, 55, 25, 10, 0},
      {kMemo, ControlKind::static_text, "", 40, 55, 121, 10, 0},
      {-1, ControlKind::static_text, "Category:", 0, 65, 39, 10, 0},
      {kCategory, ControlKind::static_text, "", 40, 65, 16, 10, 0},
      {kTaxItem, ControlKind::static_text, "", 40, 75, 73, 10, 0},
      {kUnvoid, ControlKind::check_box, "&Unvoid", 42, 87, 44, 10, cs::tab_stop},
      {kDelete, ControlKind::check_box, "&Delete this item?", 106, 87, 82, 10, cs::tab_stop},
      {kAction, ControlKind::push_button, "Retrieve", 190, 30, 40, 14,
       cs::tab_stop | cs::default_button},
      {kCancel, ControlKind::push_button, "Cancel", 190, 65, 40, 14, cs::tab_stop},
      {kStatus, ControlKind::static_text, "", 4, 100, 228, 10, cs::align_center},
  };
  return t;
}

}  // namespace vantrel
