// "AutoProcDlg": the pending automatic transactions, a dialog frame without
// caption.
#include "resources/resources.h"

namespace vantrel {

// Uses a modal frame with an empty caption, so the centered static text at the top serves as the
// title.
plat::DialogTemplate PendingTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  plat::DialogTemplate t;
  t.caption = "";
  t.x = 58;
  t.y = 34;
  t.cx = 250;
  t.cy = 140;
  t.style = plat::ds::modal_frame | plat::ds::visible;
  // The four buttons are stacked at x 195, 45 units wide, to the right of the list box. Process is
  // the default button, but AUTOPROC ends the dialog only for kStop and kCancel.
  t.controls = {
      {-1, ControlKind::static_text, "Pending Automatic Transactions", 42, 6, 118, 10,
       cs::align_center},
      {pending_dlg::kList, ControlKind::list_box, "", 13, 24, 170, 105, cs::tab_stop | cs::vscroll},
      {pending_dlg::kProcess, ControlKind::push_button, "Process", 195, 30, 45, 14,
       cs::default_button | cs::tab_stop},
      {pending_dlg::kProcessAll, ControlKind::push_button, "Process All", 195, 57, 45, 14,
       cs::tab_stop},
      {pending_dlg::kCancel, ControlKind::push_button, "Cancel", 195, 83, 45, 14, cs::tab_stop},
      {pending_dlg::kStop, ControlKind::push_button, "STOP!", 195, 109, 45, 14, cs::tab_stop},
  };
  return t;
}

}  // namespace vantrel
