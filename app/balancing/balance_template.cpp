// The "Bank Balance" window, in dialog units: the statement balance field
// with its label and the "Display" box on one row, the status line below
// them and "Process" centred at the bottom. The field holds a balance of up
// to 15 characters in view. The window opens to the right of where the
// summary is drawn on the main window, so it does not hide it.
#include "balancing/balance_dialog.h"

namespace vantrel {

plat::DialogTemplate BalanceTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace balance_dlg;
  plat::DialogTemplate t;
  t.caption = "Bank Balance";
  t.x = 128, t.y = 40, t.cx = 186, t.cy = 64;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing;
  t.controls = {
      {-1, ControlKind::static_text, "Balance:", 4, 10, 36, 10, cs::align_right},
      {kBalance, ControlKind::edit, "", 44, 8, 84, 12, cs::tab_stop | cs::border | cs::align_right},
      {kDisplay, ControlKind::check_box, "Display", 136, 9, 44, 10, cs::tab_stop},
      {kStatus, ControlKind::static_text, "", 6, 28, 174, 10, cs::align_center},
      {kProcess, ControlKind::push_button, "Process", 71, 44, 44, 14,
       cs::tab_stop | cs::default_button},
  };
  return t;
}

}  // namespace vantrel
