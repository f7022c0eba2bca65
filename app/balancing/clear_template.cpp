// The "Clear Records" window, in dialog units: the item's fields in three
// rows with their labels right-aligned before them (number and date, payee,
// amount and category, memo), the tax-item mark and the status line
// centred across the window, and Clear and Skip side by side at the bottom.
// The payee and memo columns are wide enough for their 25 and 30 characters.
#include "balancing/clear_dialog.h"

namespace vantrel {

plat::DialogTemplate ClearTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace clear_dlg;
  constexpr auto kLabel = cs::align_right;
  plat::DialogTemplate t;
  t.caption = "Clear Records";
  t.x = 40, t.y = 40, t.cx = 200, t.cy = 108;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing;
  t.controls = {
      {-1, ControlKind::static_text, "Number:", 4, 6, 38, 10, kLabel},
      {kNumber, ControlKind::static_text, "", 46, 6, 30, 10, 0},
      {-1, ControlKind::static_text, "Date:", 112, 6, 30, 10, kLabel},
      {kDate, ControlKind::static_text, "", 146, 6, 46, 10, 0},
      {-1, ControlKind::static_text, "Payee:", 4, 18, 38, 10, kLabel},
      {kPayee, ControlKind::static_text, "", 46, 18, 146, 10, 0},
      {-1, ControlKind::static_text, "Amount:", 4, 30, 38, 10, kLabel},
      {kAmount, ControlKind::static_text, "", 46, 30, 50, 10, 0},
      {-1, ControlKind::static_text, "Category:", 104, 30, 38, 10, kLabel},
      {kCategory, ControlKind::static_text, "", 146, 30, 12, 10, 0},
      {-1, ControlKind::static_text, "Memo:", 4, 42, 38, 10, kLabel},
      {kMemo, ControlKind::static_text, "", 46, 42, 146, 10, 0},
      {kTaxItem, ControlKind::static_text, "", 6, 56, 188, 10, cs::align_center},
      {kStatus, ControlKind::static_text, "", 6, 70, 188, 10, cs::align_center},
      {kClear, ControlKind::push_button, "Clear", 50, 86, 40, 14,
       cs::tab_stop | cs::default_button | cs::group},
      {kSkip, ControlKind::push_button, "Skip", 110, 86, 40, 14, cs::tab_stop},
  };
  return t;
}

}  // namespace vantrel
