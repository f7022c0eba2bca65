// The "Category Update" window, in dialog units.
#include "masters/category_dialog.h"

namespace vantrel {

// Returns a new template by value. Its ids come from category_dlg, which the category dialog
// procedure uses to address the controls.
plat::DialogTemplate CategoryTemplate() {
  using plat::ControlKind;
  namespace cs = plat::cs;
  using namespace category_dlg;
  plat::DialogTemplate t;
  t.caption = "Category Update";
  t.x = 92, t.y = 45, t.cx = 182, t.cy = 67;
  t.style = plat::ds::caption | plat::ds::sys_menu | plat::ds::sizing | plat::ds::visible;
  // A combo box's height includes its dropped-down list. The unlabeled status line sits between
  // the description and the buttons and starts empty. Labels take id -1 because nothing addresses
  // them.
  t.controls = {
      {-1, ControlKind::static_text, "Category:", 8, 8, 35, 9, cs::group},
      {kCategory, ControlKind::combo_box, "", 44, 7, 85, 60, cs::tab_stop | cs::sorted},
      {kDelete, ControlKind::check_box, "Delete?", 138, 6, 38, 12, cs::tab_stop},
      {-1, ControlKind::static_text, "Description:", 2, 23, 42, 9, 0},
      {kDescription, ControlKind::edit, "", 44, 22, 85, 12, cs::tab_stop | cs::border},
      {kStatus, ControlKind::static_text, "", 4, 37, 170, 10, cs::align_center},
      // The action button has id 1, so Enter performs the action.
      {kAction, ControlKind::push_button, "Retrieve", 30, 50, 39, 14,
       cs::tab_stop | cs::default_button},
      {kCancel, ControlKind::push_button, "Cancel", 132, 50, 28, 14, cs::tab_stop},
  };
  return t;
}

}  // namespace vantrel
