// The "Data Corrections" window: the item number with its list of every
// item, the payee shown, the fields that may be corrected, the two marks, the
// status line and the two buttons, in dialog units. The labels carry
// mnemonics so Alt+letter reaches each field. The window is wide enough for
// the number box to show an entry with an amount of nine characters (what
// the amount field reads) and for the date and amount fields to show nine
// characters; the category box is wide enough for a description of 15
// characters, and the payee and the two marks take the room up to their
// neighbours, so that a payee of 25 characters and the captions show whole.
#include "corrections/correction_dialog.h"

namespace vantrel {

plat::DialogTemplate CorrectionTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace correction_dlg;
  constexpr auto kEdit = cs::tab_stop | cs::border;
  plat::DialogTemplate t;
  t.caption = "Data Corrections";
  t.x = 52, t.y = 42, t.cx = 264, t.cy = 99;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing;
  t.controls = {
      {-1, ControlKind::static_text, "&Number:", 3, 10, 29, 10, 0},
      {kNumber, ControlKind::combo_box, "", 33, 7, 160, 90, cs::tab_stop | cs::sorted},
      {-1, ControlKind::static_text, "Payee:", 5, 23, 28, 10, 0},
      {kPayee, ControlKind::static_text, "", 34, 23, 134, 10, 0},
      {-1, ControlKind::static_text, "&Date:", 195, 9, 22, 10, 0},
      {kDate, ControlKind::edit, "", 218, 8, 42, 12, kEdit | cs::align_right},
      {-1, ControlKind::static_text, "&Amount:", 185, 24, 32, 10, 0},
      {kAmount, ControlKind::edit, "", 218, 23, 42, 12, kEdit | cs::align_right},
      {-1, ControlKind::static_text, "&Memo:", 4, 38, 28, 10, 0},
      {kMemo, ControlKind::edit, "", 33, 38, 125, 12, kEdit},
      {-1, ControlKind::static_text, "&Category:", 167, 39, 40, 10, 0},
      {kCategory, ControlKind::combo_box, "", 170, 49, 90, 48, cs::tab_stop | cs::sorted},
      {kUnclear, ControlKind::check_box, "&Un-clear", 33, 53, 48, 10, cs::tab_stop},
      {kTaxItem, ControlKind::check_box, "&Tax Item", 114, 53, 48, 10, cs::tab_stop},
      {kStatus, ControlKind::static_text, "", 0, 64, 264, 10, cs::align_center},
      {kAction, ControlKind::push_button, "Retrieve", 70, 78, 40, 15,
       cs::tab_stop | cs::default_button},
      {kCancel, ControlKind::push_button, "Cancel", 151, 78, 35, 15, cs::tab_stop},
  };
  return t;
}

}  // namespace vantrel
